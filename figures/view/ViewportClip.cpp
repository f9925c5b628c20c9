/*
 * Keeps huge or non-finite coordinates away from QPainter by cutting geometry to a rectangle
 * around the visible part. generousPaintArea() maps the device rectangle back into painter
 * coordinates and triples it in each direction. needsViewportClip() decides whether any cutting is
 * needed. clipPolyline() cuts each segment with Liang–Barsky and joins the pieces into runs.
 * clipPolygon() makes four Sutherland–Hodgman passes, one per edge of the area. Wherever a cut
 * lands on an edge, that coordinate is set to the edge value itself, so visible parts stay exact.
 */
#include "figures/view/ViewportClip.h"

#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <cmath>
#include <functional>

namespace brivo::figures {
namespace {

bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// The point of segment a–b where coordinate `axis` (0: x, 1: y) equals `bound`, that coordinate
// exact: on a segment 1e199 long, a + d·t would lose the area to rounding.
QPointF pointAt(const QPointF& a, const QPointF& d, int axis, double bound)
{
    if (axis == 0)
        return QPointF(bound, a.y() + d.y() * ((bound - a.x()) / d.x()));
    return QPointF(a.x() + d.x() * ((bound - a.y()) / d.y()), bound);
}

// Cuts segment a–b to the area (Liang–Barsky); false when nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& area)
{
    const QPointF d = b - a;
    // Edge i holds a + d·t inside when p[i]·t ≤ q[i]; a negative p enters and a positive p leaves.
    // For a = (−20, 0) and b = (20, 0) against −10..10: the left edge gives t = −10/−40 = 0.25
    // (enter), and the right edge gives t = 30/40 = 0.75 (leave). The result is (−10, 0)–(10, 0).
    const std::array<double, 4> p{-d.x(), d.x(), -d.y(), d.y()};
    const std::array<double, 4> q{a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
    const std::array<double, 4> bound{area.left(), area.right(), area.top(), area.bottom()};
    double t0 = 0, t1 = 1;
    int enter = -1, leave = -1;
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is outside for good when its start is beyond that edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0 && t > t0) {
            t0 = t;
            enter = i;
        } else if (p[i] > 0 && t < t1) {
            t1 = t;
            leave = i;
        }
        if (t0 > t1)
            return false;
    }
    // The start is saved because a is overwritten before b is computed from it.
    const QPointF start = a;
    // Index/2 gives the axis, and bound[index] gives the exact edge value; pointAt divides only by
    // a d component that was non-zero here.
    if (enter >= 0)
        a = pointAt(start, d, enter / 2, bound[enter]);
    if (leave >= 0)
        b = pointAt(start, d, leave / 2, bound[leave]);
    return true;
}

// One Sutherland–Hodgman pass against the half-plane where `inside` holds.
QPolygonF clipAgainst(const QPolygonF& poly, const std::function<bool(const QPointF&)>& inside,
                      const std::function<QPointF(const QPointF&, const QPointF&)>& cross)
{
    QPolygonF out;
    for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF cur = poly[i];
        // For i = 0 the previous vertex is the last one, so the polygon is treated as closed.
        const QPointF prev = poly[(i + poly.size() - 1) % poly.size()];
        if (inside(cur)) {
            if (!inside(prev))
                out << cross(prev, cur);
            out << cur;
        } else if (inside(prev)) {
            out << cross(prev, cur);
        }
    }
    return out;
}

QPointF atX(const QPointF& a, const QPointF& b, double x)
{
    // Called only when one end is inside and the other outside, so the two x values differ and the
    // division is defined.
    return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
}

QPointF atY(const QPointF& a, const QPointF& b, double y)
{
    return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
}

} // namespace

QRectF generousPaintArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return {};
    bool invertible = false;
    const QTransform back = painter.combinedTransform().inverted(&invertible);
    if (!invertible)
        return {};
    const QRectF seen = back.mapRect(QRectF(0, 0, device->width(), device->height()));
    // Widens by the seen width and height on each side: a 100×100 device under the identity gives
    // (−100, −100, 300, 300).
    return seen.adjusted(-seen.width(), -seen.height(), seen.width(), seen.height());
}

bool needsViewportClip(const QRectF& bounds, const QRectF& area)
{
    if (area.isEmpty())
        return false;
    // Any non-finite edge forces cutting, since such bounds cannot be tested for containment.
    if (!std::isfinite(bounds.left()) || !std::isfinite(bounds.top()) || !std::isfinite(bounds.right())
        || !std::isfinite(bounds.bottom()))
        return true;
    return !area.contains(bounds);
}

std::vector<QPolygonF> clipPolyline(const QPolygonF& line, const QRectF& area)
{
    std::vector<QPolygonF> runs;
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2)
            runs.push_back(run);
        run.clear();
    };
    // Lines with fewer than two points produce no runs.
    for (qsizetype i = 1; i < line.size(); ++i) {
        QPointF a = line[i - 1], b = line[i];
        if (!finitePoint(a) || !finitePoint(b) || !clipSegment(a, b, area)) {
            flush();
            continue;
        }
        // A new run starts unless this piece begins exactly where the current run ended.
        if (run.isEmpty() || run.back() != a) {
            flush();
            run << a;
        }
        run << b;
        // A clipped b means the line left the area here, so the run is closed and any re-entry
        // starts a new run.
        if (b != line[i]) // left the area
            flush();
    }
    flush();
    return runs;
}

QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& area)
{
    // Non-finite vertices are dropped before the passes; a polygon wholly outside comes back
    // empty.
    QPolygonF poly;
    for (const QPointF& p : polygon)
        if (finitePoint(p))
            poly << p;
    const double l = area.left(), r = area.right(), t = area.top(), b = area.bottom();
    poly = clipAgainst(
        poly, [l](const QPointF& p) { return p.x() >= l; }, [l](const QPointF& p, const QPointF& q) { return atX(p, q, l); });
    poly = clipAgainst(
        poly, [r](const QPointF& p) { return p.x() <= r; }, [r](const QPointF& p, const QPointF& q) { return atX(p, q, r); });
    poly = clipAgainst(
        poly, [t](const QPointF& p) { return p.y() >= t; }, [t](const QPointF& p, const QPointF& q) { return atY(p, q, t); });
    poly = clipAgainst(
        poly, [b](const QPointF& p) { return p.y() <= b; }, [b](const QPointF& p, const QPointF& q) { return atY(p, q, b); });
    return poly;
}

} // namespace brivo::figures
