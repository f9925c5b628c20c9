/*
 * Wraps the select tool so that presses on the handles of a selected dynamic shape or figure, and
 * Alt-presses on solids and 3D figures, go to a ShapeGesture first. Once a gesture is active,
 * moves and releases go to it alone until it ends; otherwise every event goes to the inner select
 * tool.
 */
#include "board/tools/select/ShapeEditTool.h"

#include "board/dynamic/DynamicObjects.h"
#include "board/edit/ToolContext.h"
#include "board/edit/SelectionOps.h"

#include <cmath>

namespace brivo::board {

bool ShapeEditTool::pressAltOrbit(const PointerEvent& e)
{
    // Any press without Alt falls straight through to the plain select tool.
    if (!(e.modifiers & Qt::AltModifier))
        return false;
    const std::vector<BoardObject>& objects = m_ctx.doc.content().objects;
    // The list is walked from the end, so objects later in the list are found first; the first
    // unlocked solid or 3D figure whose box holds the point ends the search.
    for (size_t i = objects.size(); i-- > 0;) {
        const BoardObject& o = objects[i];
        if (o.locked() || !(isSolidShape(o) || is3dFigure(o)))
            continue;
        const auto h = ShapeHandles::of(o, m_ctx.zoom);
        if (!h || !h->box.contains(e.world))
            continue;
        // The orbit starts on a copy, not on the reference into the list.
        const BoardObject obj = o;
        setSelectionIds(m_ctx.doc, {obj.id()});
        // If the object cannot orbit, the selection has still been set, and pointerDown then
        // passes the press to the select tool.
        return m_gesture.pressOrbit(e, obj);
    }
    return false;
}

void ShapeEditTool::pointerDown(const PointerEvent& e)
{
    // With Shift held the handles are skipped, so Shift-clicks keep the select tool's
    // add-or-remove behaviour.
    if (!(e.modifiers & Qt::ShiftModifier) && m_gesture.pressHandles(e))
        return;
    if (pressAltOrbit(e))
        return;
    m_select.pointerDown(e);
}

void ShapeEditTool::pointerMove(const PointerEvent& e)
{
    if (m_gesture.active())
        m_gesture.move(e);
    else
        m_select.pointerMove(e);
}

void ShapeEditTool::pointerUp(const PointerEvent& e)
{
    if (m_gesture.active())
        m_gesture.release(e);
    else
        m_select.pointerUp(e);
}

void ShapeEditTool::cancel()
{
    m_gesture.cancel();
    m_select.cancel();
}

void ShapeEditTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    m_select.paintOverlay(p, view, geo);
    // Painted after the select overlay so the shape handles lie above the selection frame.
    m_gesture.paint(p, view, geo);
}

} // namespace brivo::board
