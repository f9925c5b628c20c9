/*
 * Implements the eraser. On press and along each move it tests points spaced about half a radius
 * apart, at most kMaxStepsPerMove of them per move. At each point it cuts or removes strokes and
 * removes another object. Candidates come from m_index, built over eraserReach boxes, and strokes
 * are tested on their cached StrokeTrace. The first real change of a gesture pushes one undo
 * snapshot. Every edit passes through logged, which records in the context's eraseLog either the
 * area a plain-stroke cut changes or the object as it was, and sets editing while the edit runs.
 */
#include "board/tools/EraserTool.h"

#include "board/edit/HitTest.h"
#include "board/edit/ObjectBox.h"
#include "board/edit/ToolContext.h"
#include "board/tools/StrokeCutter.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
// The ring size in screen pixels used when the setting is not finite or not positive.
constexpr double kDefaultEraserPx = 14;
// Caps the samples per move, so a long jump costs at most this many eraseAt calls.
constexpr double kMaxStepsPerMove = 2000;
// Past this many log entries, the log is emptied and marked overflowed.
constexpr size_t kMaxLogged = 4096;
constexpr double kQuerySlack = 1; // stored units around the eraser, beyond any rounding of the box tests

// Plain strokes (the smooth pen without pressure, solid) are drawn from their points alone, so
// cutting one changes its picture only near the cut: within the catch radius and a segment and a
// half of the smoothed path on each side. Other pens taper, texture or dash along the whole
// stroke, and the whole stroke is redrawn.
std::optional<QRectF> localCutArea(const BoardObject& o, const StrokeTrace& g, QPointF at, double reach)
{
    if (!isPlainStroke(o))
        return std::nullopt;
    // Catch radius, two longest steps, the line width and 4 units. With reach 10, longestStep 5
    // and lineWidth 2.5, m is 26.5, a 53-unit square around the point. A NaN width or step makes m
    // NaN, and the whole stroke is then logged.
    const double m = reach + 2 * g.longestStep + g.lineWidth + 4;
    if (!std::isfinite(m))
        return std::nullopt;
    return QRectF(at.x() - m, at.y() - m, 2 * m, 2 * m);
}

bool neverErased(const QString& type)
{
    // These types are never taken by the object path; strokes are cut or removed by eraseStrokes
    // instead.
    return type == u"stroke" || type == u"image" || type == u"figure" || type == u"graph" || type == u"table";
}

// Where the eraser can reach an object: its selection box, which holds every spot the hit test
// accepts, except for line and arrow shapes, which are tested along their first two vertices.
std::optional<QRectF> eraserReach(const BoardObject& o)
{
    if (o.type() == u"shape") {
        const QString sub = o.value(u"subtype").toString();
        if (sub == u"line" || sub == u"arrow")
            return std::nullopt;
    }
    return objectSelectionBox(o);
}

// The stroke hit test on points read once: within tolerance of a segment (a dot: of its point).
bool strokeHit(const StrokeTrace& g, QPointF p, double tol)
{
    const auto& pts = g.hitPoints;
    if (pts.empty())
        return false;
    // A lone point is a dot, hit within tol plus 3 units.
    if (pts.size() == 1)
        return QLineF(p, pts[0]).length() <= tol + 3;
    // A segment is hit within tol plus half the width: with tol 7 and width 4, within 9 units.
    const double reach = tol + g.hitWidth / 2;
    for (size_t i = 1; i < pts.size(); ++i) {
        if (distanceToSegment(p, pts[i - 1], pts[i]) <= reach)
            return true;
    }
    return false;
}
} // namespace

bool isPlainStroke(const BoardObject& o)
{
    if (o.type() != u"stroke")
        return false;
    const QString nib = o.value(u"nib").toString();
    const QString dash = o.value(u"dashStyle").toString();
    // An absent nib or dashStyle counts as the default. Any truthy penInput, or an arrow key with
    // any value, makes the stroke not plain.
    return (nib.isEmpty() || nib == u"pen_smooth") && (dash.isEmpty() || dash == u"solid") && !o.value(u"penInput").truthy()
           && !o.data().contains(u"arrow");
}

// The index is built over eraserReach boxes, so line and arrow shapes get no selection box from
// it.
EraserTool::EraserTool(ToolContext& ctx) : m_ctx(ctx), m_index(ctx.doc, eraserReach)
{
}

double EraserTool::radius() const
{
    const double px = m_ctx.settings().eraserSize;
    // A non-finite or non-positive setting falls back to the default, and the size is capped at
    // 500 pixels. It is then turned into world units: 14 pixels at zoom 2 give 7 units.
    const double size = std::isfinite(px) && px > 0 ? std::min(px, 500.0) : kDefaultEraserPx;
    return size / (m_ctx.zoom > 0 ? m_ctx.zoom : 1);
}

void EraserTool::pointerDown(const PointerEvent& e)
{
    // Clearing m_erased lets this gesture push its own undo snapshot at its first change.
    m_state = State::Erasing;
    m_erased = false;
    m_last = e.world;
    m_ring = e.world;
    // The press erases at once, before any move.
    eraseAt(e.world);
    m_ctx.doc.requestViewRender();
}

void EraserTool::pointerMove(const PointerEvent& e)
{
    m_ring = e.world;
    // Hovering with the button up only moves the ring.
    if (m_state != State::Erasing) {
        m_ctx.doc.requestViewRender();
        return;
    }
    const double r = radius();
    const double d = std::hypot(e.world.x() - m_last.x(), e.world.y() - m_last.y());
    // With r = 7 and a 20-unit move, ceil(20 / 3.5) = 6 samples. A zero move still gives 1 sample,
    // so the current point is tested.
    const int n = int(std::clamp(std::ceil(d / (0.5 * r)), 1.0, kMaxStepsPerMove));
    // Samples start at i = 1, so m_last, already erased, is not tested again; the last sample is
    // exactly e.world.
    for (int i = 1; i <= n; ++i)
        eraseAt(m_last + (e.world - m_last) * (double(i) / n));
    m_last = e.world;
    m_ctx.doc.requestViewRender();
}

void EraserTool::pointerUp(const PointerEvent&)
{
    // The ring stays after release; leave or cancel hides it.
    m_state = State::Idle;
}

void EraserTool::cancel()
{
    m_state = State::Idle;
    m_ring.reset();
    m_ctx.doc.requestViewRender();
}

void EraserTool::hover(const PointerEvent& e)
{
    m_ring = e.world;
    m_ctx.doc.requestViewRender();
}

void EraserTool::leave()
{
    // The ring is hidden only when idle, so it stays visible through a drag.
    if (m_ring && m_state == State::Idle) {
        m_ring.reset();
        m_ctx.doc.requestViewRender();
    }
}

void EraserTool::beforeFirstChange()
{
    if (!m_erased)
        m_ctx.doc.pushUndoSnapshot(); // one entry per gesture, at its first real change
    m_erased = true;
}

void EraserTool::logged(const std::function<void()>& edit, const BoardObject& before, std::optional<QRectF> area)
{
    auto& log = m_ctx.eraseLog;
    // When the cap is reached, earlier entries are dropped and overflow is set, so the log no
    // longer lists every change.
    if (log.touched.size() + log.areas.size() >= kMaxLogged) {
        log.touched.clear();
        log.areas.clear();
        log.overflow = true;
    }
    // A known local area is recorded instead of the object; otherwise the object as it was before
    // the edit is kept.
    if (area) {
        log.areas.push_back(*area);
        m_ctx.eraseLog.editing = true;
        edit();
        m_ctx.eraseLog.editing = false;
        return;
    }
    log.touched.push_back(before);
    m_ctx.eraseLog.editing = true;
    edit();
    m_ctx.eraseLog.editing = false;
}

bool EraserTool::eraseAt(QPointF p)
{
    const double r = radius();
    // Both calls always run, so one point can cut strokes and also remove an object.
    const bool strokes = eraseStrokes(p, r);
    const bool other = eraseSmallObject(p, r);
    return strokes || other;
}

std::vector<const SpatialIndex::Item*> EraserTool::nearby(QPointF p, double r,
                                                          const std::function<bool(const SpatialIndex::Item&)>& keep)
{
    const double m = r + kQuerySlack;
    // The query square is the radius plus kQuerySlack; the results come in the index's order and
    // are then filtered by keep.
    std::vector<const SpatialIndex::Item*> found = m_index.queryInOrder(QRectF(p.x() - m, p.y() - m, 2 * m, 2 * m));
    found.erase(std::remove_if(found.begin(), found.end(), [&](const SpatialIndex::Item* it) { return !keep(*it); }),
                found.end());
    return found;
}

bool EraserTool::eraseStrokes(QPointF p, double r)
{
    BoardDocument& doc = m_ctx.doc;
    const bool whole = m_ctx.settings().eraserWhole;
    struct Edit {
        BoardObject before;
        std::vector<BoardObject> pieces;
        std::optional<QRectF> area; // where the picture changes, when that is known locally
    };
    std::vector<Edit> edits;
    const auto strokes = nearby(p, r, [&](const SpatialIndex::Item& it) {
        // Only unlocked strokes whose box, widened by r, contains the point are candidates.
        return it.type == u"stroke" && !it.locked && it.box && it.box->adjusted(-r, -r, r, r).contains(p);
    });
    for (const SpatialIndex::Item* item : strokes) {
        const BoardObject& o = item->object;
        const StrokeTrace& g = m_index.strokeTrace(*item);
        // In whole-stroke mode a hit stroke gets no pieces, and so goes as a whole.
        if (whole) {
            if (strokeHit(g, p, r))
                edits.push_back({o, {}, std::nullopt});
            continue;
        }
        // The catch grows with the line width: half of it for a normal pen, 2.5 times it for a
        // highlighter. With r 7 and width 4, 9 and 17 units.
        const double reach = r + g.lineWidth * (g.highlighter ? 2.5 : 0.5);
        // The sampling step is 0.35 of the radius, never below 1 unit.
        const double step = std::max(1.0, 0.35 * r);
        if (!cutTouches(g, p, reach, step))
            continue;
        CutResult cut = cutStrokePoints(o.value(u"points").array(), g, p, reach, step);
        Edit edit{o, {}, localCutArea(o, g, p, reach)};
        for (size_t i = 0; i < cut.pieces.size(); ++i) {
            // Only the first piece, and only when the cut keeps the stroke's start, keeps the id.
            // Every other piece gets a fresh id.
            const bool keepId = i == 0 && cut.firstKept;
            JsonObject data = o.data();
            data.set(QStringLiteral("points"), JsonValue(std::move(cut.pieces[i])));
            if (!keepId)
                data.set(QStringLiteral("id"), BoardDocument::nextId(m_ctx.now()));
            edit.pieces.emplace_back(std::move(data));
        }
        edits.push_back(std::move(edit));
    }
    // No change means no undo snapshot.
    if (edits.empty())
        return false;
    // Every edit is worked out before any is applied, so the candidate loop above runs on an
    // unchanged document.
    beforeFirstChange();
    Selection& sel = doc.mutableState().selection;
    for (Edit& e : edits) {
        const QString id = e.before.id();
        // The erased id leaves both the single and the multi selection.
        if (sel.selectedId == id)
            sel.selectedId.reset();
        sel.multi.removeAll(id);
        logged([&] { doc.spliceObject(e.before, std::move(e.pieces)); }, e.before, e.area);
    }
    return true;
}

bool EraserTool::eraseSmallObject(QPointF p, double r)
{
    BoardDocument& doc = m_ctx.doc;
    // Tolerance is the smaller of the radius and 10 screen pixels in world units.
    const double tol = std::min(r, 10 / (m_ctx.zoom > 0 ? m_ctx.zoom : 1));
    auto found = nearby(p, r, [](const SpatialIndex::Item& it) { return !it.locked && !neverErased(it.type); });
    // Walks the candidates from last to first and stops at the first hit, so one point removes at
    // most one object.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        // Taken by value, so o and id stay usable while removeObjects changes the document.
        const BoardObject o = (*it)->object;
        if (!hitTestObject(o, p, tol, m_ctx.boxes))
            continue;
        const QString id = o.id();
        beforeFirstChange();
        doc.mutableState().selection.multi.removeAll(id);
        // No area is passed, so the whole object is logged.
        logged([&] { doc.removeObjects({id}); }, o);
        return true;
    }
    return false;
}

void EraserTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    if (!m_ring)
        return;
    const QPointF c = view.toView(geo.toDisplay(*m_ring));
    // The radius goes back to screen pixels for drawing.
    const double rPx = radius() * m_ctx.zoom;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A translucent fill with a wide light outline, then a thin dark outline on the same circle.
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(255, 255, 255, 230), 3));
    p.drawEllipse(c, rPx, rPx);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(15, 23, 42, 200), 1.2));
    p.drawEllipse(c, rPx, rPx);
    p.restore();
}

} // namespace brivo::board
