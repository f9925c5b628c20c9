/*
 * Builds a dyn_segment between two snapped positions. A press snaps the start and sets the end
 * equal to it; each move re-snaps the end and rebuilds a draft with the id "draft". The release
 * repeats the last move step, adds the segment with a fresh id if it is at least kMinLength long,
 * and then cancel clears all state. Hover uses the same snap ring, so the ring stays visible from
 * hovering through to the drag.
 */
#include "board/tools/SegmentBuilderTool.h"

#include "board/edit/ToolContext.h"

#include <cmath>

namespace brivo::board {

double SegmentBuilderTool::radius() const
{
    // A non-positive zoom counts as 1; at zoom 2 the snap radius is 9 stored units.
    return kSnapRadiusPx / (m_ctx.zoom > 0 ? m_ctx.zoom : 1);
}

// Dereferences m_start, so it is called only while a start has been set.
BoardObject SegmentBuilderTool::segment(const QString& id) const
{
    const ToolSettings& s = m_ctx.settings();
    return BoardObject(JsonObject{{"id", id},
                                  {"type", "dyn_segment"},
                                  {"x1", m_start->pos.x()},
                                  {"y1", m_start->pos.y()},
                                  {"x2", m_end.pos.x()},
                                  {"y2", m_end.pos.y()},
                                  {"anchor1", m_start->anchor},
                                  {"anchor2", m_end.anchor},
                                  {"color", s.color},
                                  {"lineWidth", s.lineWidth},
                                  {"dashStyle", s.dashStyle}});
}

void SegmentBuilderTool::pointerDown(const PointerEvent& e)
{
    // Snapping the press through m_ring also moves the ring to the start.
    m_start = snappedStep(m_ring.update(m_ctx.doc, e.world, radius()), e.world);
    m_end = *m_start;
    // The draft stays null until the first move, so a click shows no preview.
    m_draft = {};
}

void SegmentBuilderTool::pointerMove(const PointerEvent& e)
{
    if (!m_start)
        return;
    m_end = snappedStep(m_ring.update(m_ctx.doc, e.world, radius()), e.world);
    m_draft = segment(QStringLiteral("draft"));
    m_ctx.doc.requestViewRender();
}

void SegmentBuilderTool::pointerUp(const PointerEvent& e)
{
    if (!m_start)
        return;
    // Runs the move step once more so the end matches the release position.
    pointerMove(e);
    const QPointF d = m_end.pos - m_start->pos;
    // For example, ends that differ by 3 and 4 units are 5 apart, under 6, so nothing is added and
    // no undo entry is taken.
    if (std::hypot(d.x(), d.y()) >= kMinLength) {
        m_ctx.doc.pushUndoSnapshot();
        m_ctx.doc.addObject(segment(BoardDocument::nextId(m_ctx.now())));
    }
    // cancel runs whether or not a segment was added, ending the gesture and hiding the ring.
    cancel();
}

void SegmentBuilderTool::cancel()
{
    m_start.reset();
    m_draft = {};
    m_ring.clear();
    m_ctx.doc.requestViewRender();
}

void SegmentBuilderTool::hover(const PointerEvent& e)
{
    m_ring.update(m_ctx.doc, e.world, radius());
    m_ctx.doc.requestViewRender();
}

void SegmentBuilderTool::leave()
{
    m_ring.clear();
    m_ctx.doc.requestViewRender();
}

void SegmentBuilderTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    m_ring.paint(p, view, geo);
}

} // namespace brivo::board
