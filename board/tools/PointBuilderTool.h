// The point tool: a click adds a named point at the magnetic snap (anchored to it) or at
// the pointer; the point name then advances (M → N → P → Q …).
#pragma once

#include "board/tools/SnapIndicator.h"
#include "board/tools/Tool.h"

namespace brivo::board {

struct ToolContext;

class PointBuilderTool : public Tool {
public:
    explicit PointBuilderTool(ToolContext& ctx) : m_ctx(ctx) {}

    QString id() const override { return QStringLiteral("point_builder"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent&) override {}
    void pointerUp(const PointerEvent& e) override;
    void cancel() override { m_pressed = false; }
    bool busy() const override { return m_pressed; }
    void hover(const PointerEvent& e) override;
    void leave() override;
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

private:
    ToolContext& m_ctx;
    SnapIndicator m_ring;
    bool m_pressed = false;
    QPointF m_press;
};

} // namespace brivo::board
