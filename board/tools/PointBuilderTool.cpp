/*
 * Places one named point per click. The press only records its stored position. The release snaps
 * that position within 18 screen pixels divided by the zoom, adds a point object that carries the
 * snap's anchor or null, and advances the current point name. Hover keeps a snap ring under the
 * pointer, and leave clears it.
 */
#include "board/tools/PointBuilderTool.h"

#include "board/edit/ToolContext.h"
#include "board/model/DynamicObjects.h"
#include "figures/dynamic/ShapeEdits.h"

namespace brivo::board {

void PointBuilderTool::pointerDown(const PointerEvent& e)
{
    m_pressed = true;
    m_press = e.world;
}

void PointBuilderTool::pointerUp(const PointerEvent&)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // The snap uses the press position, not the release position, so dragging before the release
    // does not move the point.
    const SnappedStep at = snappedStep(snapOnBoard(m_ctx.doc, m_press, kSnapRadiusPx / m_ctx.zoom), m_press);
    ToolSettings& s = m_ctx.doc.mutableState().tools;
    const QString name = s.currentPointName;
    JsonObject o{{"id", BoardDocument::nextId(m_ctx.now())},
                 {"type", "point"},
                 {"x", at.pos.x()},
                 {"y", at.pos.y()},
                 {"label", name},
                 {"color", s.color},
                 {"fontSize", 19},
                 {"ldx", 10},
                 {"ldy", -11},
                 {"anchor", at.anchor}};
    // The snapshot is taken before the add, so a single undo removes the new point.
    m_ctx.doc.pushUndoSnapshot();
    m_ctx.doc.addObject(BoardObject(std::move(o)));
    // The name advances only after the point has been added with the previous name.
    s.currentPointName = figures::nextPointName(name);
    m_ring.clear();
}

void PointBuilderTool::hover(const PointerEvent& e)
{
    m_ring.update(m_ctx.doc, e.world, kSnapRadiusPx / m_ctx.zoom);
    m_ctx.doc.requestViewRender();
}

void PointBuilderTool::leave()
{
    m_ring.clear();
    m_ctx.doc.requestViewRender();
}

void PointBuilderTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    m_ring.paint(p, view, geo);
}

} // namespace brivo::board
