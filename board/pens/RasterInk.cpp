#include "board/pens/RasterInk.h"

#include "board/pens/SmoothPath.h"
#include "board/raster/CapsuleRaster.h"
#include "board/raster/RasterTarget.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brivo::board {
namespace {

constexpr double kRasterAbsentP = 0.55;
constexpr int kMaxQuadSteps = 64;

std::vector<Capsule>& capsuleBuffer()
{
    thread_local std::vector<Capsule> caps;
    caps.clear();
    return caps;
}

void addSegment(std::vector<Capsule>& out, QPointF a, QPointF b, double r)
{
    out.push_back({a.x(), a.y(), b.x(), b.y(), r});
}

// The quadratic from a through control c to b as chords. A chord of a step runs up to
// |d2| / (4n²) inside the arc (the curve's second derivative is 2·d2); each is moved half of that
// towards the arc, so the capsules stay within kRasterFlatness of the true line with half the
// steps. (The move is along d2: its part along a chord only slides the chord on itself.)
void addQuad(std::vector<Capsule>& out, QPointF a, QPointF c, QPointF b, double r)
{
    constexpr double kPerBend = 1 / (8 * kRasterFlatness);
    const QPointF d2 = a - 2 * c + b;
    const double need = (d2.x() * d2.x() + d2.y() * d2.y()) * kPerBend * kPerBend; // n⁴ at least
    int n = 1;
    if (need > 1) {
        const double root =
            std::sqrt(std::sqrt(std::min(need, double(kMaxQuadSteps) * kMaxQuadSteps * kMaxQuadSteps * kMaxQuadSteps)));
        n = int(root);
        n += n < root;
    }
    const QPointF shift = d2 * (-1.0 / (8.0 * n * n)); // half the sagitta of every chord
    const QPointF a1 = a + shift;
    if (n == 1) {
        addSegment(out, a1, b + shift, r);
        return;
    }
    // Forward differences: the points of the curve at equal steps without a product per point.
    const double h = 1.0 / n;
    QPointF p = a1;
    QPointF step = 2 * (c - a) * h + d2 * (h * h);
    const QPointF accel = 2 * d2 * (h * h);
    for (int i = 1; i < n; ++i) {
        const QPointF q = p + step;
        addSegment(out, p, q, r);
        p = q;
        step += accel;
    }
    addSegment(out, p, b + shift, r); // the last point exactly, whatever the rounding
}

QRgb rgbaOf(const QColor& c)
{
    return c.rgba();
}

} // namespace

bool rasterCentreLine(QPainter& p, const StrokeData& s, const QColor& c, double width)
{
    if (s.points.empty() || !(width > 0))
        return false;
    const auto target = RasterTarget::of(p);
    if (!target)
        return false;
    const double r = width * target->scale / 2;
    std::vector<Capsule>& caps = capsuleBuffer();
    caps.reserve(s.points.size() * 3);
    const auto at = [&](size_t i) { return target->toDevice(s.points[i].pos()); };
    // A curve lies inside the box of its three points: those wholly beyond the clip (the parts
    // of a stroke over a neighbouring tile) are not flattened at all.
    const QRectF reach = QRectF(target->clip).adjusted(-r - 1, -r - 1, r + 1, r + 1);
    const auto beside = [&](QPointF a, QPointF b, QPointF d) {
        return std::max({a.x(), b.x(), d.x()}) < reach.left() || std::min({a.x(), b.x(), d.x()}) > reach.right()
               || std::max({a.y(), b.y(), d.y()}) < reach.top() || std::min({a.y(), b.y(), d.y()}) > reach.bottom();
    };
    walkSmoothPath(
        s.points.size(), at, [&](QPointF a, QPointF b) { addSegment(caps, a, b, r); },
        [&](QPointF a, QPointF ctrl, QPointF b) {
            if (!beside(a, ctrl, b))
                addQuad(caps, a, ctrl, b, r);
        });
    CapsuleRaster::fill(*target, caps, rgbaOf(c));
    return true;
}

bool rasterSegments(QPainter& p, const StrokeData& s, const QColor& c, SegmentWidthFn segmentWidth)
{
    if (s.points.size() < 2)
        return false;
    const auto target = RasterTarget::of(p);
    if (!target)
        return false;
    std::vector<Capsule>& caps = capsuleBuffer();
    caps.reserve(s.points.size());
    for (size_t i = 1; i < s.points.size(); ++i) {
        const StrokePoint& a = s.points[i - 1];
        const StrokePoint& b = s.points[i];
        const double w = segmentWidth(s, (a.pressure(kRasterAbsentP) + b.pressure(kRasterAbsentP)) / 2);
        addSegment(caps, target->toDevice(a.pos()), target->toDevice(b.pos()), w * target->scale / 2);
    }
    CapsuleRaster::fill(*target, caps, rgbaOf(c));
    return true;
}

bool rasterDisc(QPainter& p, QPointF centre, double radius, const QColor& c)
{
    if (!(radius > 0))
        return false;
    const auto target = RasterTarget::of(p);
    if (!target)
        return false;
    const QPointF d = target->toDevice(centre);
    const Capsule cap{d.x(), d.y(), d.x(), d.y(), radius * target->scale};
    CapsuleRaster::fill(*target, {&cap, 1}, rgbaOf(c));
    return true;
}

} // namespace brivo::board
