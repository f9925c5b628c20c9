#include "board/tools/EraserTool.h"

#include "board/tools/StrokeCutter.h"
#include "board/tools/ToolContext.h"
#include "board/tools/select/HitTest.h"
#include "board/tools/select/ObjectBox.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
constexpr double kDefaultEraserPx = 14;
constexpr double kMaxStepsPerMove = 2000;
constexpr size_t kMaxLogged = 4096;

// Plain strokes (the smooth pen without pressure, solid) are drawn from their points alone, so
// cutting one changes its picture only near the cut: within the catch radius and a segment and a
// half of the smoothed path on each side. Other pens taper, texture or dash along the whole
// stroke, and the whole stroke is redrawn.
std::optional<QRectF> localCutArea(const BoardObject& o, QPointF at, double reach)
{
    if (!isPlainStroke(o))
        return std::nullopt;
    const JsonArray& pts = o.value(u"points").array();
    double longest = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const JsonObject& a = pts[i - 1].object();
        const JsonObject& b = pts[i].object();
        longest = std::max(longest, std::hypot(b.value(u"x").toDouble() - a.value(u"x").toDouble(),
                                               b.value(u"y").toDouble() - a.value(u"y").toDouble()));
    }
    const double lw = std::clamp(o.value(u"lineWidth").toDouble(2.5), 0.0, 200.0);
    const double m = reach + 2 * longest + lw + 4;
    if (!std::isfinite(m))
        return std::nullopt;
    return QRectF(at.x() - m, at.y() - m, 2 * m, 2 * m);
}

bool neverErased(const QString& type)
{
    return type == u"stroke" || type == u"image" || type == u"figure" || type == u"graph" || type == u"table";
}
} // namespace

bool isPlainStroke(const BoardObject& o)
{
    if (o.type() != u"stroke")
        return false;
    const QString nib = o.value(u"nib").toString();
    const QString dash = o.value(u"dashStyle").toString();
    return (nib.isEmpty() || nib == u"pen_smooth") && (dash.isEmpty() || dash == u"solid")
        && !o.value(u"penInput").truthy() && !o.data().contains(u"arrow");
}

EraserTool::EraserTool(ToolContext& ctx) : m_ctx(ctx) {}

double EraserTool::radius() const
{
    const double px = m_ctx.settings().eraserSize;
    const double size = std::isfinite(px) && px > 0 ? std::min(px, 500.0) : kDefaultEraserPx;
    return size / (m_ctx.zoom > 0 ? m_ctx.zoom : 1);
}

void EraserTool::pointerDown(const PointerEvent& e)
{
    m_state = State::Erasing;
    m_erased = false;
    m_last = e.world;
    m_ring = e.world;
    eraseAt(e.world);
    m_ctx.doc.requestViewRender();
}

void EraserTool::pointerMove(const PointerEvent& e)
{
    m_ring = e.world;
    if (m_state != State::Erasing) {
        m_ctx.doc.requestViewRender();
        return;
    }
    const double r = radius();
    const double d = std::hypot(e.world.x() - m_last.x(), e.world.y() - m_last.y());
    const int n = int(std::clamp(std::ceil(d / (0.5 * r)), 1.0, kMaxStepsPerMove));
    for (int i = 1; i <= n; ++i)
        eraseAt(m_last + (e.world - m_last) * (double(i) / n));
    m_last = e.world;
    m_ctx.doc.requestViewRender();
}

void EraserTool::pointerUp(const PointerEvent&)
{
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
    if (m_ring && m_state == State::Idle) {
        m_ring.reset();
        m_ctx.doc.requestViewRender();
    }
}

void EraserTool::beforeFirstChange()
{
    if (!m_erased)
        m_ctx.doc.pushUndoSnapshot();    // one entry per gesture, at its first real change
    m_erased = true;
}

void EraserTool::logged(const std::function<void()>& edit, const QString& id, std::optional<QRectF> area)
{
    auto& log = m_ctx.eraseLog;
    if (log.touched.size() + log.areas.size() >= kMaxLogged) {
        log.touched.clear();
        log.areas.clear();
        log.overflow = true;
    }
    if (area) {
        log.areas.push_back(*area);
        m_ctx.eraseLog.editing = true;
        edit();
        m_ctx.eraseLog.editing = false;
        return;
    }
    for (const BoardObject& o : m_ctx.doc.content().objects) {
        if (o.id() == id) {
            log.touched.push_back(o);
            break;
        }
    }
    m_ctx.eraseLog.editing = true;
    edit();
    m_ctx.eraseLog.editing = false;
}

bool EraserTool::eraseAt(QPointF p)
{
    const double r = radius();
    const bool strokes = eraseStrokes(p, r);
    const bool other = eraseSmallObject(p, r);
    return strokes || other;
}

bool EraserTool::eraseStrokes(QPointF p, double r)
{
    BoardDocument& doc = m_ctx.doc;
    ObjectBoxCache& boxes = m_ctx.boxes;
    const bool whole = m_ctx.settings().eraserWhole;
    struct Edit {
        QString id;
        std::vector<BoardObject> pieces;
        std::optional<QRectF> area;     // where the picture changes, when that is known locally
    };
    std::vector<Edit> edits;
    for (const BoardObject& o : doc.content().objects) {
        if (o.type() != u"stroke" || o.locked())
            continue;
        const auto box = boxes.get(o);
        if (!box || !box->adjusted(-r, -r, r, r).contains(p))
            continue;
        if (whole) {
            if (hitTestObject(o, p, r, boxes))
                edits.push_back({o.id(), {}});
            continue;
        }
        const double lw = std::clamp(o.value(u"lineWidth").toDouble(2.5), 0.0, 200.0);
        const double reach = r + lw * (o.value(u"nib").toString() == u"pen_highlighter" ? 2.5 : 0.5);
        CutResult cut = cutStrokePoints(o.value(u"points").array(), p, reach, std::max(1.0, 0.35 * r));
        if (!cut.touched)
            continue;
        Edit edit{o.id(), {}, localCutArea(o, p, reach)};
        for (size_t i = 0; i < cut.pieces.size(); ++i) {
            const bool keepId = i == 0 && cut.firstKept;
            JsonObject data = o.data();
            data.set(QStringLiteral("points"), JsonValue(std::move(cut.pieces[i])));
            if (!keepId)
                data.set(QStringLiteral("id"), BoardDocument::nextId(m_ctx.now()));
            edit.pieces.emplace_back(std::move(data));
        }
        edits.push_back(std::move(edit));
    }
    if (edits.empty())
        return false;
    beforeFirstChange();
    Selection& sel = doc.mutableState().selection;
    for (Edit& e : edits) {
        if (sel.selectedId == e.id)
            sel.selectedId.reset();
        sel.multi.removeAll(e.id);
        logged([&] { doc.spliceObject(e.id, std::move(e.pieces)); }, e.id, e.area);
    }
    return true;
}

bool EraserTool::eraseSmallObject(QPointF p, double r)
{
    BoardDocument& doc = m_ctx.doc;
    const auto& objects = doc.content().objects;
    const double tol = std::min(r, 10 / (m_ctx.zoom > 0 ? m_ctx.zoom : 1));
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->locked() || neverErased(it->type()) || !hitTestObject(*it, p, tol, m_ctx.boxes))
            continue;
        const QString id = it->id();
        beforeFirstChange();
        doc.mutableState().selection.multi.removeAll(id);
        logged([&] { doc.removeObjects({id}); }, id);
        return true;
    }
    return false;
}

void EraserTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    if (!m_ring)
        return;
    const QPointF c = view.toView(geo.toDisplay(*m_ring));
    const double rPx = radius() * m_ctx.zoom;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(255, 255, 255, 230), 3));
    p.drawEllipse(c, rPx, rPx);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(15, 23, 42, 200), 1.2));
    p.drawEllipse(c, rPx, rPx);
    p.restore();
}

} // namespace brivo::board
