/*
 * Turns stroke centre lines into filled outlines. flattenPath breaks a path into runs of points
 * with cubics cut into chords, and runOutline offsets one run into a closed polygon with
 * RunOutliner, or gives a disc for a single point. The callers below gather these polygons into a
 * winding-fill path or into separate pieces.
 */
#include "board/pens/StrokeOutline.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace brivo::board {
namespace {

// Bounds the chords per cubic, however sharp the curve or small the tolerance.
constexpr int kMaxCurveSteps = 256;
constexpr double kSamePoint = 1e-6;

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}
double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}
bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Non-finite points are dropped, and so is a point within 1e-6 of the previous one on both axes.
// This keeps segment lengths above zero for the direction division.
void push(std::vector<QPointF>& run, QPointF p)
{
    if (!finite(p))
        return;
    if (run.empty() || std::abs(p.x() - run.back().x()) > kSamePoint || std::abs(p.y() - run.back().y()) > kSamePoint)
        run.push_back(p);
}

void flattenCubic(std::vector<QPointF>& run, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tol)
{
    // Wang's bound: this many equal steps keep every chord within tol of the curve.
    const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
    const double m = std::sqrt(std::max(d1.x() * d1.x() + d1.y() * d1.y(), d2.x() * d2.x() + d2.y() * d2.y()));
    // Example: a second difference of length 8 at tol 0.25 gives ceil(√24) = 5 chords. p0 itself
    // is not pushed, because the previous element already put it in the run.
    const double steps = std::ceil(std::sqrt(0.75 * m / tol));
    const int n = std::isfinite(steps) ? std::clamp(int(steps), 1, kMaxCurveSteps) : 1;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        push(run, u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
}

// Builds the closed outline of one run: left side forward, end cap, right side backward, start cap.
class RunOutliner {
public:
    RunOutliner(std::span<const QPointF> run, double half, OutlineCap cap, double tol)
        : m_run(run), m_h(half), m_cap(cap), m_tol(tol)
    {
        // The angle one arc step may turn so that its chord stays within tol of the circle.
        const double c = std::clamp(1 - tol / std::max(half, 1e-9), -1.0, 1.0);
        // Example: half 5 and tol 0.25 give c = 0.95 and a step of about 0.64 rad, so a
        // half-circle cap takes 5 steps. The 0.05 floor bounds the count for huge radii.
        m_arcStep = std::max(2 * std::acos(c), 0.05);
    }

    void build(QPolygonF& poly)
    {
        // Needs at least two points, which runOutline ensures.
        const size_t n = m_run.size();
        m_dir.resize(n - 1);
        m_len.resize(n - 1);
        for (size_t i = 0; i + 1 < n; ++i) {
            const QPointF d = m_run[i + 1] - m_run[i];
            m_len[i] = std::sqrt(d.x() * d.x() + d.y() * d.y());
            m_dir[i] = d / m_len[i];
        }
        m_out = &poly;
        poly.reserve(qsizetype(4 * n + 32));
        // The outline runs along the normal(0) side to the end, turns round the end cap to the
        // other side, and comes back with negated normals. The start cap then closes it, and the
        // first point is repeated.
        poly.push_back(m_run[0] + normal(0) * m_h);
        for (size_t i = 1; i + 1 < n; ++i)
            join(i, normal(i - 1), normal(i));
        cap(m_run[n - 1], normal(n - 2));
        for (size_t i = n - 2; i >= 1; --i)
            join(i, -normal(i), -normal(i - 1));
        cap(m_run[0], -normal(0));
        poly.push_back(poly.front());
    }

private:
    QPointF normal(size_t seg) const { return {-m_dir[seg].y(), m_dir[seg].x()}; }

    // From the offset of the segment before vertex i (normal u) to the one after it (normal v).
    void join(size_t i, QPointF u, QPointF v)
    {
        const QPointF p = m_run[i];
        const double c = std::clamp(dot(u, v), -1.0, 1.0);
        const double s = cross(u, v);
        // A near-straight vertex needs only one offset point.
        if (c > 1 - 1e-12) {
            m_out->push_back(p + u * m_h);
            return;
        }
        const double halfCos = std::sqrt((1 + c) / 2); // cos of half the turn
        const QPointF sum = u + v;
        const QPointF mid = sum / std::max(std::sqrt(sum.x() * sum.x() + sum.y() * sum.y()), 1e-12);
        // A single miter point is used while its overshoot h·(1/cos(θ/2) − 1) stays within tol.
        // With h 5 and tol 0.25 that covers turns up to about 35°; sharper turns get an arc swept
        // from u.
        if (s < 0) { // the outer side
            if (m_h * (1 / std::max(halfCos, 1e-12) - 1) <= m_tol)
                m_out->push_back(p + mid * (m_h / halfCos));
            else
                arc(p, u, -std::acos(c));
            return;
        }
        // The inner side: a miter point while it lies within both segments, else through the centre.
        const double sinTurn = std::sqrt(std::max(0.0, 1 - c * c));
        // The inner miter point is used only for turns up to 90° where h·sin(turn) fits the
        // shorter adjoining segment. Otherwise the edge passes offset, centre, offset, and the
        // winding fill covers the overlap this makes.
        if (c >= 0 && m_h * sinTurn <= std::min(m_len[i - 1], m_len[i])) {
            m_out->push_back(p + mid * (m_h / halfCos));
            return;
        }
        m_out->push_back(p + u * m_h);
        m_out->push_back(p);
        m_out->push_back(p + v * m_h);
    }

    void cap(QPointF p, QPointF u)
    {
        // A flat cap goes straight across through the end point.
        if (m_cap == OutlineCap::Flat) {
            m_out->push_back(p + u * m_h);
            m_out->push_back(p - u * m_h);
            return;
        }
        arc(p, u, -std::numbers::pi);
    }

    // Points on the circle of radius h about p, from direction u (a unit vector) turning by
    // sweep (≤ 0), both ends. The direction turns by one rotation per step, no angle per point.
    void arc(QPointF p, QPointF u, double sweep)
    {
        // Each step rotates the previous offset by the same sine and cosine. This computes no
        // angle per point.
        const int steps = std::max(1, int(std::ceil(std::abs(sweep) / m_arcStep)));
        const double c = std::cos(sweep / steps), s = std::sin(sweep / steps);
        QPointF d = u * m_h;
        m_out->push_back(p + d);
        for (int k = 1; k <= steps; ++k) {
            d = QPointF(d.x() * c - d.y() * s, d.x() * s + d.y() * c);
            m_out->push_back(p + d);
        }
    }

    std::span<const QPointF> m_run;
    double m_h;
    OutlineCap m_cap;
    double m_tol;
    double m_arcStep = 0.3;
    std::vector<QPointF> m_dir;
    std::vector<double> m_len;
    QPolygonF* m_out = nullptr;
};

QPolygonF disc(QPointF c, double r, double tol)
{
    // Uses the same step rule as the run arcs, with at least 8 sides. The last vertex repeats the
    // first, which closes the polygon.
    const double step = std::max(2 * std::acos(std::clamp(1 - tol / std::max(r, 1e-9), -1.0, 1.0)), 0.05);
    const int n = std::max(8, int(std::ceil(2 * std::numbers::pi / step)));
    QPolygonF poly;
    poly.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
        const double a = 2 * std::numbers::pi * k / n; // the same turning sense as the runs
        poly.push_back(c + QPointF(std::cos(a), std::sin(a)) * r);
    }
    return poly;
}

} // namespace

std::vector<std::vector<QPointF>> flattenPath(const QPainterPath& path, double tolerance)
{
    std::vector<std::vector<QPointF>> runs;
    // The floor keeps a zero or negative tolerance out of the step formulas.
    tolerance = std::max(tolerance, 1e-4);
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            runs.emplace_back();
            // Each move starts a new run. A line or curve before any move opens one.
            push(runs.back(), e);
            break;
        case QPainterPath::LineToElement:
            if (runs.empty())
                runs.emplace_back();
            push(runs.back(), e);
            break;
        case QPainterPath::CurveToElement:
            if (runs.empty())
                runs.emplace_back();
            // A curve element is followed by its second control point and end point. These are
            // skipped with i += 2, and a curve cut short by the end of the path adds nothing.
            if (i + 2 < path.elementCount())
                flattenCubic(runs.back(), last, e, path.elementAt(i + 1), path.elementAt(i + 2), tolerance);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
        // `last` is the current point that the next cubic starts from. The min keeps the index in
        // range after i += 2.
        last = path.elementAt(std::min(i, path.elementCount() - 1));
    }
    return runs;
}

QPolygonF runOutline(std::span<const QPointF> run, double width, OutlineCap cap, double tolerance)
{
    // An empty run, or a width that is zero, negative, NaN or infinite, gives no outline.
    if (run.empty() || !(width > 0) || !std::isfinite(width))
        return {};
    const double half = width / 2;
    tolerance = std::max(tolerance, 1e-4);
    if (run.size() == 1)
        return cap == OutlineCap::Round ? disc(run[0], half, tolerance) : QPolygonF();
    QPolygonF poly;
    RunOutliner(run, half, cap, tolerance).build(poly);
    std::reverse(poly.begin(), poly.end()); // positive area, as the nib ribbon's quads
    return poly;
}

void addRunOutline(QPainterPath& out, const std::vector<QPointF>& run, double width, OutlineCap cap, double tolerance)
{
    const QPolygonF poly = runOutline(run, width, cap, tolerance);
    if (poly.isEmpty())
        return;
    out.addPolygon(poly);
    out.closeSubpath();
}

void addRunOutlinePieces(std::vector<QPolygonF>& out, const std::vector<QPointF>& run, double width, double tolerance,
                         size_t piecePoints)
{
    // Example: 65 points in pieces of 32 give [0, 33) and [32, 65). Each piece shares its cut
    // point with the next, so their round caps overlap there. At start 64 only one point is left,
    // which the second piece already covers, so the loop stops.
    if (piecePoints == 0)
        piecePoints = run.size();
    for (size_t start = 0; start < run.size(); start += piecePoints) {
        const size_t end = std::min(run.size(), start + piecePoints + 1);
        if (start > 0 && end - start < 2)
            break;
        QPolygonF poly =
            runOutline(std::span<const QPointF>(run).subspan(start, end - start), width, OutlineCap::Round, tolerance);
        if (!poly.isEmpty())
            out.push_back(std::move(poly));
    }
}

QPainterPath strokeOutline(const QPainterPath& path, double width, OutlineCap cap, double tolerance)
{
    QPainterPath out;
    // Winding fill unites overlapping runs instead of cutting holes where they cross.
    out.setFillRule(Qt::WindingFill);
    for (const auto& run : flattenPath(path, tolerance))
        addRunOutline(out, run, width, cap, tolerance);
    return out;
}

} // namespace brivo::board
