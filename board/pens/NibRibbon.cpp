// The fountain and calligraphy nib: a chisel dragged along the stroke, thick across the
// nib and thin along it, turned and lengthened by the tilt of a stylus (fountain only).
#include "board/pens/PenDrawers.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// A densified sample: position, pressure (0.5 when absent), tilt, and azimuth with a flag for
// whether either end had one.
struct NibPoint {
    double x, y, p, tl, ta;
    bool hasTa;
};

double wrapAngle(double a)
{
    // std::remainder lands in [−π, π]. The −π end is moved to π so that each angle has one form.
    a = std::remainder(a, 2 * M_PI); // (−π, π]
    return a <= -M_PI ? a + 2 * M_PI : a;
}

std::vector<NibPoint> densifyForNib(const std::vector<StrokePoint>& pts)
{
    std::vector<NibPoint> out;
    auto np = [](const StrokePoint& s) { return NibPoint{s.x, s.y, s.pressure(0.5), s.tl, s.ta, s.hasTa}; };
    out.reserve(std::min<size_t>(pts.size() * 8, size_t(kMaxStrokePoints) * 8));
    out.push_back(np(pts[0]));
    for (size_t i = 1; i < pts.size(); ++i) {
        const NibPoint a = np(pts[i - 1]), b = np(pts[i]);
        // One step per 3.2 units of gap, clamped to 1..8. For example, a 10-unit gap gives
        // ceil(3.125) = 4 steps, and a 100-unit gap stops at 8.
        const int steps = std::clamp(int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 3.2)), 1, 8);
        const bool anyTa = a.hasTa || b.hasTa;
        // When only one end has an azimuth, it is used at both ends. Wrapping the difference makes
        // the turn take the short way: from 3.0 to −3.0 rad the step is +0.283, not −6.0.
        const double ta0 = a.hasTa ? a.ta : b.ta, ta1 = b.hasTa ? b.ta : a.ta;
        const double dTa = wrapAngle(ta1 - ta0);
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            NibPoint q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.p + (b.p - a.p) * t, 0, 0, anyTa};
            const double tl = a.tl + (b.tl - a.tl) * t;
            // Interpolated tilt is kept at 0 or above.
            q.tl = tl > 0 ? tl : 0;
            if (anyTa)
                q.ta = wrapAngle(ta0 + dTa * t);
            out.push_back(q);
        }
    }
    return out;
}

} // namespace

QPainterPath buildNibRibbon(const StrokeData& s)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // A ribbon needs a segment, so fewer than two points yield an empty path.
    if (s.points.size() < 2)
        return path;
    const bool fountain = s.nib == u"pen_fountain";
    const double angle = (fountain ? -38.0 : -45.0) * M_PI / 180;
    const double half = fountain ? std::max(1.7, 0.92 * s.lw) : std::max(2.6, 1.9 * s.lw);
    auto nibAt = [&](const NibPoint& q) {
        double a = angle, h = half;
        // A tilted fountain nib turns 35% of the way toward the stylus azimuth. It also lengthens
        // by 45% of the tilt; tilt 0.5 gives ×1.225.
        if (fountain && q.tl > 0.15) {
            a = 0.65 * angle + 0.35 * q.ta;
            h *= 1 + 0.45 * q.tl;
        }
        return QPointF(h * std::cos(a), h * std::sin(a));
    };
    const std::vector<NibPoint> d = densifyForNib(s.points);
    for (size_t i = 1; i < d.size(); ++i) {
        const NibPoint& p0 = d[i - 1];
        const NibPoint& p1 = d[i];
        const QPointF n0 = nibAt(p0), n1 = nibAt(p1);
        // The cross product of the nib vector and the segment direction tells which side the
        // motion is on. Zero means the motion runs along the nib, which sweeps no area, so that
        // segment adds nothing.
        const double cross = n0.x() * (p1.y - p0.y) - n0.y() * (p1.x - p0.x);
        if (cross == 0)
            continue;
        // Pressure scales the nib from 0.62 at p = 0 to 1.34 at p = 1; the default 0.5 gives 0.98.
        const double sc0 = 0.62 + 0.72 * p0.p, sc1 = 0.62 + 0.72 * p1.p;
        const QPointF c0(p0.x, p0.y), c1(p1.x, p1.y);
        const QPointF A = c0 - n0 * sc0, B = c0 + n0 * sc0, C = c1 + n1 * sc1, D = c1 - n1 * sc1;
        path.moveTo(A);
        // The corners are visited in an order chosen by the sign of cross, so every quad winds the
        // same way. Under WindingFill, overlapping quads then add to each other instead of
        // cancelling into holes.
        if (cross > 0) {
            path.lineTo(B);
            path.lineTo(C);
            path.lineTo(D);
        } else {
            path.lineTo(D);
            path.lineTo(C);
            path.lineTo(B);
        }
        path.closeSubpath();
    }
    return path;
}

} // namespace brivo::board
