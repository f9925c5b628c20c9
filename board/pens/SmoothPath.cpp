/*
 * Turns point lists into painter paths through walkSmoothPath, and resamples strokes into evenly
 * spaced points with interpolated pressure. It also gives the unit normal and the taper factor
 * used when walking those resampled points. Both traceSmoothPath overloads share one template and
 * differ only in how a point's position is read.
 */
#include "board/pens/SmoothPath.h"

#include <algorithm>

namespace brivo::board {
namespace {

// The walk's callbacks ignore their start point and only append, so the path must be opened here
// at the first point. An empty list yields an empty path, and a single point yields a move plus a
// 0.1 diagonal line.
template <typename Pt> QPainterPath trace(const std::vector<Pt>& pts, QPointF (*at)(const Pt&))
{
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(at(pts.front()));
    walkSmoothPath(
        pts.size(), [&](size_t i) { return at(pts[i]); }, [&](QPointF, QPointF to) { path.lineTo(to); },
        [&](QPointF, QPointF c, QPointF to) { path.quadTo(c, to); });
    return path;
}

} // namespace

QPainterPath traceSmoothPath(const std::vector<StrokePoint>& pts)
{
    return trace<StrokePoint>(pts, [](const StrokePoint& p) { return p.pos(); });
}

QPainterPath traceSmoothPath(const std::vector<QPointF>& pts)
{
    return trace<QPointF>(pts, [](const QPointF& p) { return p; });
}

std::vector<DensePoint> densify(const std::vector<StrokePoint>& pts, double step, double absentP)
{
    std::vector<DensePoint> out;
    if (pts.empty())
        return out;
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // The floor of 1e-3 keeps the division by step finite. The total/kMaxDensePoints floor keeps
    // the count near the cap: for a total length of 100000 and a step of 1, the step becomes 2.
    // Rounding up per segment can add about one point per segment, hence the doubled cap in the
    // reserve.
    step = std::max({step, 1e-3, total / kMaxDensePoints});
    out.reserve(std::min<size_t>(size_t(total / step) + pts.size() + 1, size_t(kMaxDensePoints) * 2));
    out.push_back({pts[0].x, pts[0].y, pts[0].pressure(absentP)});
    for (size_t i = 1; i < pts.size(); ++i) {
        const StrokePoint& a = pts[i - 1];
        const StrokePoint& b = pts[i];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        // At least one point per segment, so even a zero-length segment emits its end point,
        // duplicating the previous one.
        const int m = std::max(1, int(std::ceil(d / step)));
        const double pa = a.pressure(absentP), pb = b.pressure(absentP);
        for (int k = 1; k <= m; ++k) {
            // t runs from 1/m to 1, so each segment adds its end point but not its start, which
            // the previous segment or the first push already added.
            const double t = double(k) / m;
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, pa + (pb - pa) * t});
        }
    }
    return out;
}

QPointF normalAt(const std::vector<DensePoint>& pts, size_t i)
{
    if (pts.empty())
        return {};
    const size_t prev = i == 0 ? 0 : i - 1;
    const size_t next = std::min(i + 1, pts.size() - 1);
    const double dx = pts[next].x - pts[prev].x, dy = pts[next].y - pts[prev].y;
    double len = std::hypot(dx, dy);
    // For coincident neighbours this gives a zero normal instead of dividing by zero.
    if (len == 0)
        len = 1;
    return {-dy / len, dx / len};
}

double taper(double i, double n, double k)
{
    if (n <= 0 || k <= 0)
        return 1;
    const double t = i / n;
    // For example, with n = 10 and k = 0.2, i = 1 gives t = 0.1 and a factor of 0.5, while i = 5
    // gives min(1, 2.5, 2.5) = 1. Positions outside 0..n clamp to 0.
    return std::max(0.0, std::min({1.0, t / k, (1 - t) / k}));
}

} // namespace brivo::board
