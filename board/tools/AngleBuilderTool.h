// The angle-mark tool: three clicks (a point on one arm, the vertex, a point on the other
// arm), each snapped and anchored; Shift on the third forces the right-angle symbol.
#pragma once

#include "board/tools/SnapIndicator.h"
#include "board/tools/Tool.h"

#include <vector>

namespace brivo::board {

struct ToolContext;

class AngleBuilderTool : public Tool {
public:
    explicit AngleBuilderTool(ToolContext& ctx) : m_ctx(ctx) {}

    QString id() const override { return QStringLiteral("angle_builder"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent&) override {}
    void pointerUp(const PointerEvent& e) override;
    // A tool switch or Esc forgets the pending clicks.
    void cancel() override;
    bool busy() const override { return m_pressed; }
    void hover(const PointerEvent& e) override;
    void leave() override;
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

    int pendingSteps() const { return int(m_steps.size()); }

private:
    double radius() const;

    ToolContext& m_ctx;
    SnapIndicator m_ring;
    std::vector<SnappedStep> m_steps;
    bool m_pressed = false;
    QPointF m_press;
};

// A double click on an angle mark: auto_deg → arc_only → right_square → auto_deg, with the
// toast "Đã đổi sang: …" (one undo step). False when the id is not an angle mark.
bool cycleAngleMarkMode(BoardDocument& doc, const QString& id);

} // namespace brivo::board
