// The connecting-segment tool: press on a vertex or edge point, drag to another; both ends
// keep their anchors. Segments shorter than 6 units are dropped.
#pragma once

#include "board/tools/SnapIndicator.h"
#include "board/tools/Tool.h"

#include <optional>

namespace brivo::board {

struct ToolContext;

class SegmentBuilderTool : public Tool {
public:
    static constexpr double kMinLength = 6; // stored units

    explicit SegmentBuilderTool(ToolContext& ctx) : m_ctx(ctx) {}

    QString id() const override { return QStringLiteral("segment_builder"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_start.has_value(); }
    void hover(const PointerEvent& e) override;
    void leave() override;
    const BoardObject* draft() const override { return m_draft.isNull() ? nullptr : &m_draft; }
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

private:
    BoardObject segment(const QString& id) const;
    double radius() const;

    ToolContext& m_ctx;
    SnapIndicator m_ring;
    std::optional<SnappedStep> m_start;
    SnappedStep m_end;
    BoardObject m_draft;
};

} // namespace brivo::board
