/*
 * Runs vertex drags, plane rotations and 3D orbits on one dynamic shape or figure. A press
 * (pressHandles or pressOrbit) calls start, which takes an undo snapshot and records the object
 * id, the handle and the object's data at the press; each move then looks the object up again by
 * id, computes new data and replaces it in the document; release applies the last move and clears
 * the kind. active() is simply kind != None, so cancel() is all it takes to end a gesture.
 */
#include "board/tools/select/ShapeGesture.h"

#include "board/edit/SelectionHandles.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "figures/dynamic/ShapeEdits.h"
#include "figures/dynamic/ShapeModel.h"

#include <cmath>

namespace brivo::board {
namespace {
constexpr double kDeleteHitPx = 15;
} // namespace

// A linear search by id each time, so a gesture notices when its object has left the document.
const BoardObject* ShapeGesture::current() const
{
    for (const BoardObject& o : m_ctx.doc.content().objects)
        if (o.id() == m_id)
            return &o;
    return nullptr;
}

std::optional<ShapeHandles> ShapeGesture::selectedHandles() const
{
    const std::vector<BoardObject> sel = selectedObjects(m_ctx.doc);
    // Nothing for an empty or multiple selection, or for a locked object.
    if (sel.size() != 1 || sel[0].locked())
        return std::nullopt;
    return ShapeHandles::of(sel[0], m_ctx.zoom);
}

bool ShapeGesture::pressHandles(const PointerEvent& e)
{
    const std::vector<BoardObject> sel = selectedObjects(m_ctx.doc);
    if (sel.size() != 1 || sel[0].locked())
        return false;
    const auto handles = ShapeHandles::of(sel[0], m_ctx.zoom);
    if (!handles)
        return false;
    // The delete button of a figure comes first in the hit order.
    if (const auto frame = singleFrameOf(m_ctx); frame && frame->deletable) {
        const QPointF d = e.world - frame->deletePos();
        // A press on the figure's delete button is left to the select tool; at zoom 2 this covers
        // 7.5 world units around the button.
        if (std::hypot(d.x(), d.y()) <= kDeleteHitPx / m_ctx.zoom)
            return false;
    }
    const ShapeHandlePick pick = handles->pick(e.world);
    if (pick.kind == ShapeHandleKind::None)
        return false;
    start(pick.kind, sel[0], e, pick.vertexKey);
    return true;
}

bool ShapeGesture::pressOrbit(const PointerEvent& e, const BoardObject& obj)
{
    const auto handles = ShapeHandles::of(obj, m_ctx.zoom);
    if (!handles || !handles->orbitable || obj.locked())
        return false;
    start(ShapeHandleKind::Orbit, obj, e);
    return true;
}

void ShapeGesture::start(ShapeHandleKind kind, const BoardObject& obj, const PointerEvent& e, const QString& key)
{
    // Taken once at the press, so one whole drag undoes as a single step.
    m_ctx.doc.pushUndoSnapshot();
    m_kind = kind;
    m_id = obj.id();
    m_key = key;
    m_atPress = obj.data();
    m_pressWorld = m_lastWorld = e.world;
    m_pressScreen = e.screen;
}

void ShapeGesture::move(const PointerEvent& e)
{
    const BoardObject* obj = active() ? current() : nullptr;
    // The object is gone or no gesture runs: the gesture ends without an edit.
    if (!obj) {
        cancel();
        return;
    }
    const JsonObject& now = obj->data();
    JsonObject next;
    if (m_kind == ShapeHandleKind::Vertex) {
        // Vertex drags move by the step since the last event; rotation and orbit are computed from
        // the state saved at the press, so they do not drift.
        next = figures::dragShapeVertex(now, m_key, e.world, m_lastWorld);
    } else if (m_kind == ShapeHandleKind::Rotate) {
        next = figures::rotateShape(now, figures::readCoord(m_atPress.value(u"rotation"), 0), m_pressWorld, e.world,
                                    e.modifiers & Qt::ShiftModifier);
    } else if (obj->type() == u"figure") {
        // Orbits use the screen offset from the press, so the turn per pixel of pointer travel
        // does not change with the zoom.
        const QPointF d = e.screen - m_pressScreen;
        next = figures::orbitFigure(now, m_atPress, d.x(), d.y());
    } else {
        const QPointF d = e.screen - m_pressScreen;
        // The start angles come from the press-time data, with the fallbacks passed to readCoord.
        next = figures::orbitSolid(now, figures::readCoord(m_atPress.value(u"yaw"), -0.42),
                                   figures::readCoord(m_atPress.value(u"pitch"), 0.32), d.x(), d.y());
    }
    m_lastWorld = e.world;
    // Unchanged data is not written back, so a move that alters nothing makes no document edit.
    if (next != now)
        m_ctx.doc.replaceObject(BoardObject(std::move(next)));
}

void ShapeGesture::release(const PointerEvent& e)
{
    // The release position is applied as a last move before the gesture is cleared.
    if (active())
        move(e);
    cancel();
}

void ShapeGesture::paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    if (const auto h = selectedHandles())
        h->paint(p, view, geo);
}

} // namespace brivo::board
