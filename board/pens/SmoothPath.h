// Path building blocks shared by the pens: the smooth centre path, densified point lists,
// normals, tapering and the deterministic texture noise of the art brushes.
#pragma once

#include "board/pens/StrokeData.h"

#include <QPainterPath>

#include <cmath>
#include <vector>

namespace brivo::board {

// The pieces of the smooth centre path of n points (at(i) gives point i): a straight line to
// the last point after quadratic curves through the midpoints between the inner points, each
// piece given as line(from, to) or quad(from, control, to). One point becomes a tiny segment so
// round caps show a dot.
template <typename At, typename Line, typename Quad> void walkSmoothPath(size_t n, At at, Line line, Quad quad)
{
    if (n == 0)
        return;
    QPointF start = at(0);
    if (n == 1) {
        line(start, start + QPointF(0.1, 0.1));
        return;
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        const QPointF c = at(i);
        const QPointF end = (c + at(i + 1)) / 2;
        quad(start, c, end);
        start = end;
    }
    line(start, at(n - 1));
}

// The smooth centre path as a painter path.
QPainterPath traceSmoothPath(const std::vector<StrokePoint>& pts);
QPainterPath traceSmoothPath(const std::vector<QPointF>& pts);

struct DensePoint {
    double x, y, p;
    QPointF pos() const { return {x, y}; }
};

constexpr int kMaxDensePoints = 50000; // a longer densification takes a coarser step

// The first point, then for each segment of length d, max(1, ⌈d/step⌉) evenly spaced points;
// pressure interpolated, absent pressure read as absentP.
std::vector<DensePoint> densify(const std::vector<StrokePoint>& pts, double step, double absentP);

// The unit perpendicular of (next − previous) at i, ends clamped; zero for a zero vector.
QPointF normalAt(const std::vector<DensePoint>& pts, size_t i);

// min(1, (i/n)/k, (1 − i/n)/k); 1 when n is 0.
double taper(double i, double n, double k);

// The texture noise: frac(sin(12.9898·i + 78.233·k) × 43758.5453).
inline double rnd(double i, double k)
{
    const double v = std::sin(12.9898 * i + 78.233 * k) * 43758.5453;
    return v - std::floor(v);
}

} // namespace brivo::board
