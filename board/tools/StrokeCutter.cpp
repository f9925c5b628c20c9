/*
 * Splits a stroke's recorded points into the pieces that stay after an eraser disc of `radius`
 * around `at` passes over them. Each segment between consecutive finite points is sampled at about
 * `step` spacing. Each sample reaches PieceBuilder in one of three ways: as a kept recorded point,
 * as a kept spot between two points, or as an erased spot that closes the current piece. The
 * trace's finiteIndex maps each finite point back to its entry in `points`, so kept pieces reuse
 * the recorded JSON values. cutTouches runs the same sampling but only answers yes or no, and
 * skips segments that stay out of reach.
 */
#include "board/tools/StrokeCutter.h"

#include "board/spatial/StrokeTrace.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// Caps the samples of one segment, so a segment 1000000 long at step 1 is sampled 100000 times,
// not a million.
constexpr double kMaxSamplesPerSegment = 100000;

// A point between two recorded points, carrying what the renderer needs.
JsonValue interpolate(const JsonValue& a, const JsonValue& b, double t)
{
    // x, y and p are blended linearly; a missing pressure counts as 0.55. The time is copied whole
    // from the later point b. Tilt comes from the nearer end, and only when that end has both tl
    // and ta; at t = 0.25 it comes from a.
    const JsonObject& oa = a.object();
    const JsonObject& ob = b.object();
    JsonObject o;
    o.append(QStringLiteral("x"), oa.value(u"x").toDouble() * (1 - t) + ob.value(u"x").toDouble() * t);
    o.append(QStringLiteral("y"), oa.value(u"y").toDouble() * (1 - t) + ob.value(u"y").toDouble() * t);
    const JsonValue pa = oa.value(u"p"), pb = ob.value(u"p");
    if (pa.isNumber() || pb.isNumber())
        o.append(QStringLiteral("p"), pa.toDouble(0.55) * (1 - t) + pb.toDouble(0.55) * t);
    if (const JsonValue* time = ob.find(u"t"))
        o.append(QStringLiteral("t"), *time);
    const JsonObject& near = t < 0.5 ? oa : ob;
    if (near.contains(u"tl") && near.contains(u"ta")) {
        o.append(QStringLiteral("tl"), near.value(u"tl"));
        o.append(QStringLiteral("ta"), near.value(u"ta"));
    }
    return JsonValue(std::move(o));
}

// A sample that may end a piece: made into a point only when a cut follows it.
struct Sample {
    // Points into the caller's `points` array and must not outlive it.
    const JsonValue* a;
    const JsonValue* b;
    double t;
};

// Builds pieces in m_current. m_pendingEnd holds the latest in-between sample since the last
// recorded point, so a piece cut by the eraser ends at the last kept spot before the disc instead
// of at an earlier recorded point.
class PieceBuilder {
public:
    explicit PieceBuilder(CutResult& out) : m_out(out) {}
    void recorded(const JsonValue& p)
    {
        m_current.push_back(p);
        m_pendingEnd.reset();
    }
    void between(const Sample& s)
    {
        // Right after a cut, the first kept sample becomes the new piece's starting point.
        if (m_current.empty())
            m_current.push_back(interpolate(*s.a, *s.b, s.t));
        else
            m_pendingEnd = s; // the last kept spot before a cut, kept only if a cut follows
    }
    void inside()
    {
        // Each erased sample marks the stroke as touched; a run of erased samples only closes
        // empty pieces, and those are dropped.
        m_out.touched = true;
        if (m_pendingEnd)
            m_current.push_back(interpolate(*m_pendingEnd->a, *m_pendingEnd->b, m_pendingEnd->t));
        close();
    }
    void close()
    {
        // A remnant of a single point is discarded, not returned as a piece.
        if (m_current.size() >= 2)
            m_out.pieces.push_back(std::move(m_current));
        m_current.clear();
        m_pendingEnd.reset();
    }

private:
    CutResult& m_out;
    JsonArray m_current;
    std::optional<Sample> m_pendingEnd;
};

int samplesOn(QPointF a, QPointF b, double step)
{
    // With length 10 and step 3 this gives ceil(3.33) = 4 samples, at t = 0.25, 0.5, 0.75 and 1. A
    // zero-length segment gives 0 samples, so its repeated end point is not added again.
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    return int(std::min(kMaxSamplesPerSegment, std::ceil(len / step)));
}

QPointF sampleAt(QPointF a, QPointF b, double t)
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t};
}

bool within(QPointF p, QPointF at, double radius)
{
    return std::hypot(p.x() - at.x(), p.y() - at.y()) <= radius;
}

// True when no sample of the segment can lie within the radius: its distance to the point,
// with room for the rounding of the samples, is larger.
bool segmentFar(QPointF a, QPointF b, QPointF at, double radius)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    // Projects `at` onto the segment and clamps the result to [0, 1] to find the nearest point; a
    // zero-length segment uses a.
    double t = len2 > 0 ? ((at.x() - a.x()) * dx + (at.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double d = std::hypot(a.x() + dx * t - at.x(), a.y() + dy * t - at.y());
    // The tolerance grows with the size of the coordinates, so rounding in sampleAt and hypot
    // cannot make a segment count as far while one of its samples would still test within the
    // radius.
    const double slack = 1e-9
                         * (1 + std::abs(a.x()) + std::abs(a.y()) + std::abs(b.x()) + std::abs(b.y()) + std::abs(at.x())
                            + std::abs(at.y()) + radius);
    return d > radius + slack; // false for NaN: such a segment is sampled
}

} // namespace

bool cutTouches(const StrokeTrace& g, QPointF at, double radius, double step)
{
    const auto& pts = g.finitePoints;
    if (pts.empty())
        return false;
    // The first point is tested on its own because the samples of each segment start after t = 0.
    if (within(pts[0], at, radius))
        return true;
    // A step of zero or less falls back to 1.
    const double s = step > 0 ? step : 1;
    for (size_t k = 1; k < pts.size(); ++k) {
        if (segmentFar(pts[k - 1], pts[k], at, radius))
            continue;
        const int n = samplesOn(pts[k - 1], pts[k], s);
        for (int i = 1; i <= n; ++i) {
            if (within(sampleAt(pts[k - 1], pts[k], double(i) / n), at, radius))
                return true;
        }
    }
    return false;
}

CutResult cutStrokePoints(const JsonArray& points, QPointF at, double radius, double step)
{
    // Wraps the points in a stroke object so the trace can be read from them.
    return cutStrokePoints(points, readStrokeTrace(BoardObject(JsonObject{{"points", points}})), at, radius, step);
}

CutResult cutStrokePoints(const JsonArray& points, const StrokeTrace& g, QPointF at, double radius, double step)
{
    CutResult out;
    const auto& pts = g.finitePoints;
    const auto& index = g.finiteIndex;
    if (pts.empty())
        return out;
    const JsonValue& firstRecorded = points[index[0]];
    // With one finite point the stroke is either erased whole or kept as a one-point piece; this
    // is the only case that returns a one-point piece.
    if (pts.size() == 1) {
        out.touched = within(pts[0], at, radius);
        if (!out.touched) {
            out.pieces.push_back({firstRecorded});
            out.firstKept = true;
        }
        return out;
    }
    const double s = step > 0 ? step : 1;
    PieceBuilder build(out);
    const bool firstInside = within(pts[0], at, radius);
    // An erased first point only marks the stroke as touched and closes the still-empty piece.
    if (firstInside)
        build.inside();
    else
        build.recorded(firstRecorded);
    for (size_t k = 1; k < pts.size(); ++k) {
        const JsonValue& a = points[index[k - 1]];
        const JsonValue& b = points[index[k]];
        const int n = samplesOn(pts[k - 1], pts[k], s);
        for (int i = 1; i <= n; ++i) {
            // The last sample (t = 1) lies on the recorded point b, so when it is kept it is added
            // as b itself rather than interpolated.
            const double t = double(i) / n;
            if (within(sampleAt(pts[k - 1], pts[k], t), at, radius))
                build.inside();
            else if (i == n)
                build.recorded(b);
            else
                build.between({&a, &b, t});
        }
    }
    build.close();
    // When nothing was erased, the whole original array is returned as one piece, with its
    // non-finite entries still in place.
    if (!out.touched) {
        out.pieces.clear();
        out.pieces.push_back(points);
    }
    // The first piece must begin with the stroke's first recorded point, and that point must not
    // have been erased.
    out.firstKept = !out.pieces.empty() && !out.pieces[0].empty() && out.pieces[0][0] == firstRecorded && !firstInside;
    return out;
}

} // namespace brivo::board
