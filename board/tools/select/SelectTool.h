// The select tool: click to select, Shift to add or remove, a marquee on empty paper, drags
// on objects, corners, the rotation handle and the buttons of a selection; lock badges unlock
// with one click. Presses on the handles of a selected dynamic shape or 3D figure (vertex
// dots, ↻, 3D↻) and Alt-presses on solids and 3D figures go to the shape drag.
#pragma once

#include "board/tools/Tool.h"
#include "board/tools/select/GroupDrag.h"
#include "board/tools/select/ShapeGesture.h"

#include <QStringList>

#include <optional>

namespace brivo::board {

struct ToolContext;

class SelectTool : public Tool {
public:
    explicit SelectTool(ToolContext& ctx) : m_ctx(ctx), m_drag(ctx), m_shapeDrag(ctx) {}

    QString id() const override { return QStringLiteral("select"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_shapeDrag.active() || m_state != State::Idle; }
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

private:
    enum class State { Idle, Dragging, GroupDragging, Marquee };

    bool pressAltOrbit(const PointerEvent& e);
    bool pressLockBadge(QPointF p);
    bool pressGroup(const PointerEvent& e);
    bool pressSingleHandles(const PointerEvent& e);
    void pressObject(const PointerEvent& e, int index);
    void finishMarquee();
    void paintMarquee(QPainter& p, const ViewTransform& view) const;

    ToolContext& m_ctx;
    GroupDrag m_drag;
    ShapeGesture m_shapeDrag;
    State m_state = State::Idle;
    QPointF m_press, m_current;
    QPointF m_pressDisplay, m_currentDisplay; // the marquee as dragged on turned pages
    QStringList m_marqueeBase;
    bool m_additive = false;
    int m_clickIndex = -1; // the object under a press inside a group frame
    bool m_groupMove = false;
};

// Paints the selection frames and the lock badges (shared with the lasso).
void paintSelection(QPainter& p, ToolContext& ctx, const ViewTransform& view, const PageGeometry& geo, bool badges);

} // namespace brivo::board
