/*
 * Handles presses, drags and release for selecting objects. A press is tried in a fixed order:
 * shape handles (unless Shift is held), then the Alt orbit of a solid or 3D shape, a lock badge,
 * the group frame, the single frame's handles, the object under the pointer, and finally a
 * marquee. Moves go to the shape drag while it is active, otherwise to GroupDrag or to a marquee
 * repaint. Release finishes whatever the press started. The marquee lives in display coordinates
 * and is mapped back page by page to stored rectangles. paintSelection is shared with the lasso.
 */
#include "board/tools/select/SelectTool.h"

#include "board/edit/HitTest.h"
#include "board/edit/ObjectRotate.h"
#include "board/edit/SelectionHandles.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/model/DynamicObjects.h"

#include <QLineF>
#include <QPainter>

namespace brivo::board {
namespace {
// Both distances are in screen pixels and are divided by zoom where used.
constexpr double kLockBadgeHitPx = 13;
constexpr double kMarqueeMinPx = 4;

// The marquee is dragged on the pages as shown. On each page it crosses, its part maps back
// to a rectangle of stored coordinates (pages turn by quarter turns), tested against that
// page's objects only, so a marquee never reaches objects of a page it does not cover.
std::vector<QRectF> storedRectsOf(const QRectF& shown, const PageGeometry& geo)
{
    if (!geo.anyRotated())
        return {shown};
    std::vector<QRectF> out;
    for (int i = 0; i < geo.pageCount(); ++i) {
        // Pages whose display band misses the marquee are skipped; a page that only touches its
        // edge is still included.
        const double top = geo.dispTop(i), bottom = top + geo.dispH(i);
        if (bottom < shown.top() || top > shown.bottom())
            continue;
        // The marquee is clipped to this page's display band before mapping, so the mapped
        // rectangle stays on that page.
        const QRectF part(QPointF(shown.left(), std::max(top, shown.top())),
                          QPointF(shown.right(), std::min(bottom, shown.bottom())));
        out.push_back(QRectF(geo.fromDisplay(part.topLeft()), geo.fromDisplay(part.bottomRight())).normalized());
    }
    return out;
}

} // namespace

bool SelectTool::pressAltOrbit(const PointerEvent& e)
{
    if (!(e.modifiers & Qt::AltModifier))
        return false;
    const std::vector<BoardObject>& objects = m_ctx.doc.content().objects;
    // Walks the object list from its end, so the object latest in the list wins.
    for (size_t i = objects.size(); i-- > 0;) {
        const BoardObject& o = objects[i];
        if (o.locked() || !(isSolidShape(o) || is3dFigure(o)))
            continue;
        const auto h = ShapeHandles::of(o, m_ctx.zoom);
        if (!h || !h->box.contains(e.world))
            continue;
        // A copy is taken before the selection changes, and that copy is handed to pressOrbit.
        const BoardObject obj = o;
        setSelectionIds(m_ctx.doc, {obj.id()});
        return m_shapeDrag.pressOrbit(e, obj);
    }
    return false;
}

bool SelectTool::pressLockBadge(QPointF p)
{
    for (const BoardObject& o : m_ctx.doc.content().objects) {
        if (!o.locked())
            continue;
        const auto box = m_ctx.boxes.get(o);
        // A badge within 13 screen pixels is hit; the press succeeds when unlockObject does.
        if (box && QLineF(lockBadgePos(*box, m_ctx.zoom), p).length() <= kLockBadgeHitPx / m_ctx.zoom)
            return unlockObject(m_ctx, o.id());
    }
    return false;
}

bool SelectTool::pressGroup(const PointerEvent& e)
{
    const auto frame = groupFrameOf(m_ctx);
    if (!frame)
        return false;
    const HandlePick pick = frame->pick(e.world);
    switch (pick.hit) {
    case HandleHit::None:
        return false;
    case HandleHit::Delete:
        deleteSelection(m_ctx);
        return true;
    case HandleHit::Duplicate:
        duplicateSelection(m_ctx);
        return true;
    case HandleHit::Rotate:
        // Rotate and scale set m_groupMove false, so a click on those handles does not change the
        // selection on release.
        m_groupMove = false;
        m_drag.startRotate(e.world, frame->box.center(), 0);
        m_state = State::GroupDragging;
        return true;
    case HandleHit::Corner:
        m_groupMove = false;
        m_drag.startScale(e.world, frame->corners()[size_t((pick.corner + 2) % 4)]);
        m_state = State::GroupDragging;
        return true;
    case HandleHit::Inside:
        m_groupMove = true;
        // Remembers the object under the press, in case the release turns out to be a plain click.
        m_clickIndex = findTopObjectAt(m_ctx.doc.content().objects, e.world, m_ctx.zoom, false, m_ctx.boxes);
        m_drag.startMove(e.world, e.modifiers & Qt::AltModifier);
        m_state = State::GroupDragging;
        return true;
    }
    return false;
}

bool SelectTool::pressSingleHandles(const PointerEvent& e)
{
    BoardObject obj;
    const auto frame = singleFrameOf(m_ctx, &obj);
    if (!frame)
        return false;
    const HandlePick pick = frame->pick(e.world);
    switch (pick.hit) {
    case HandleHit::Delete:
        deleteSelection(m_ctx);
        return true;
    case HandleHit::Rotate:
        // Turns about the object's own centre when it has one, otherwise about the frame's centre.
        // The object's current angle is passed along so snapping rounds the total.
        m_drag.startRotate(e.world, ownTurnCentre(obj).value_or(frame->box.center()), carriedAngleDeg(obj));
        m_state = State::Dragging;
        return true;
    case HandleHit::Corner:
        m_drag.startCorner(obj.id(), pick.corner, frame->box, e.world);
        m_state = State::Dragging;
        return true;
    // Any other hit falls through to the object hit test.
    default:
        return false;
    }
}

void SelectTool::pressObject(const PointerEvent& e, int index)
{
    const QString id = m_ctx.doc.content().objects[size_t(index)].id();
    // Shift toggles the object in the selection and starts no drag.
    if (e.modifiers & Qt::ShiftModifier) {
        QStringList ids = selectedIds(m_ctx.doc);
        if (ids.contains(id))
            ids.removeAll(id);
        else
            ids << id;
        setSelectionIds(m_ctx.doc, ids);
        return;
    }
    setSelectionIds(m_ctx.doc, {id});
    // A plain press selects only this object and arms a move; with Alt the move copies first.
    m_drag.startMove(e.world, e.modifiers & Qt::AltModifier);
    m_state = State::Dragging;
}

void SelectTool::pointerDown(const PointerEvent& e)
{
    // Shape handles come before everything else unless Shift is held.
    if (!(e.modifiers & Qt::ShiftModifier) && m_shapeDrag.pressHandles(e))
        return;
    if (pressAltOrbit(e))
        return;
    m_press = m_current = e.world;
    m_pressDisplay = m_currentDisplay = e.display;
    m_clickIndex = -1;
    const bool shift = e.modifiers & Qt::ShiftModifier;
    // The lock badge is tried even with Shift held.
    if (pressLockBadge(e.world))
        return;
    if (!shift && (pressGroup(e) || pressSingleHandles(e)))
        return;
    const int hit = findTopObjectAt(m_ctx.doc.content().objects, e.world, m_ctx.zoom, false, m_ctx.boxes);
    if (hit >= 0) {
        pressObject(e, hit);
        return;
    }
    // A Shift marquee adds to the selection kept at the press; a plain one starts from an empty
    // selection.
    m_additive = shift;
    m_marqueeBase = shift ? selectedIds(m_ctx.doc) : QStringList{};
    if (!shift)
        clearSelection(m_ctx.doc);
    m_state = State::Marquee;
}

void SelectTool::pointerMove(const PointerEvent& e)
{
    // While a shape drag is active it receives every move.
    if (m_shapeDrag.active()) {
        m_shapeDrag.move(e);
        return;
    }
    m_current = e.world;
    m_currentDisplay = e.display;
    switch (m_state) {
    case State::Idle:
        return;
    case State::Dragging:
    case State::GroupDragging:
        m_drag.move(e.world, e.modifiers & Qt::ShiftModifier);
        return;
    case State::Marquee:
        m_ctx.doc.requestViewRender();
        return;
    }
}

void SelectTool::finishMarquee()
{
    const QRectF r = QRectF(m_pressDisplay, m_currentDisplay).normalized();
    const double min = kMarqueeMinPx / m_ctx.zoom;
    // A marquee no larger than 4 screen pixels both ways is a click on empty space. The selection
    // stays cleared, or the kept selection is restored when Shift was held.
    if (r.width() <= min && r.height() <= min) {
        if (m_additive)
            setSelectionIds(m_ctx.doc, m_marqueeBase);
        return;
    }
    QStringList ids = m_marqueeBase;
    // Ids already listed are skipped, so an object reached from two pages is added once.
    for (const QRectF& part : storedRectsOf(r, m_ctx.doc.geometry())) {
        for (const BoardObject& o : m_ctx.doc.content().objects) {
            if (!o.locked() && !ids.contains(o.id()) && rectIntersectsObject(part, o, m_ctx.boxes))
                ids << o.id();
        }
    }
    setSelectionIds(m_ctx.doc, ids);
}

void SelectTool::pointerUp(const PointerEvent& e)
{
    if (m_shapeDrag.active()) {
        m_shapeDrag.release(e);
        return;
    }
    const State state = m_state;
    m_state = State::Idle;
    switch (state) {
    case State::Idle:
        return;
    case State::Dragging:
        m_drag.finish();
        return;
    case State::GroupDragging:
        // A click inside the group frame that moved nothing narrows the selection to the object
        // under the press, or clears it when there is none.
        if (!m_drag.finish() && m_groupMove) {
            // A click inside the group frame: the object under it alone, or nothing.
            if (m_clickIndex >= 0)
                setSelectionIds(m_ctx.doc, {m_ctx.doc.content().objects[size_t(m_clickIndex)].id()});
            else
                clearSelection(m_ctx.doc);
        }
        return;
    case State::Marquee:
        // The marquee ends where the release happens.
        m_currentDisplay = e.display;
        finishMarquee();
        m_ctx.doc.requestViewRender();
        return;
    }
}

void SelectTool::cancel()
{
    m_shapeDrag.cancel();
    if (m_state == State::Dragging || m_state == State::GroupDragging)
        m_drag.finish();
    m_state = State::Idle;
    m_ctx.doc.requestViewRender();
}

// Paints the group frame when the multi list is not empty, otherwise the single object's frame;
// lock badges are added only when `badges` is set.
void paintSelection(QPainter& p, ToolContext& ctx, const ViewTransform& view, const PageGeometry& geo, bool badges)
{
    const Selection& sel = ctx.doc.state().selection;
    if (!sel.multi.isEmpty()) {
        if (const auto frame = groupFrameOf(ctx))
            frame->paint(p, view, geo);
    } else if (const auto frame = singleFrameOf(ctx)) {
        frame->paint(p, view, geo);
    }
    if (!badges)
        return;
    for (const BoardObject& o : ctx.doc.content().objects) {
        if (!o.locked())
            continue;
        if (const auto box = ctx.boxes.get(o))
            paintLockBadge(p, toView(view, geo, lockBadgePos(*box, ctx.zoom)));
    }
}

void SelectTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    paintSelection(p, m_ctx, view, geo, true);
    paintMarquee(p, view);
    m_shapeDrag.paint(p, view, geo);
}

void SelectTool::paintMarquee(QPainter& p, const ViewTransform& view) const
{
    if (m_state != State::Marquee)
        return;
    const QRectF r = QRectF(m_pressDisplay, m_currentDisplay).normalized();
    // A marquee under one pixel in both directions is not drawn.
    if (r.width() * view.zoom <= 1 && r.height() * view.zoom <= 1)
        return;
    p.save();
    QPen pen(QColor(0x17, 0x62, 0x4f), 1.4);
    // Dash lengths are in pen-width units: 5-pixel dashes and 4-pixel gaps at width 1.4.
    pen.setDashPattern({5 / 1.4, 4 / 1.4});
    p.setPen(pen);
    p.setBrush(QColor(23, 98, 79, 20));
    p.drawRect(QRectF(view.toView(r.topLeft()), view.toView(r.bottomRight())));
    p.restore();
}

} // namespace brivo::board
