// What a click deletes: marks, points, segments, lines, arcs, measures, curves, fills.
#include "figures/view/FigurePicking.h"
#include "figures/view/FigureProjector.h"
#include "figures/view/SegmentVisibility.h"

#include <QPolygonF>

#include <cmath>

namespace brivo::figures {

// Callers pass tMin 0 for rays and -1e300 for full lines. A true result means a and b hold the
// piece that lies inside rect.
bool clipLine(QPointF p, QPointF d, const QRectF& rect, double tMin, QPointF* a, QPointF* b);

namespace {

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Projects p onto the line through a and b, then clamps to the segment; a zero-length segment
// measures to a. For p=(5,5), a=(0,0), b=(10,0): t=0.5, foot (5,0), result 5.
double distToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0;
    return dist(a + d * t, p);
}

// With fewer than two points the result stays 1e300, which no tolerance accepts.
double distToPolyline(QPointF p, const QPolygonF& poly)
{
    double best = 1e300;
    for (qsizetype i = 0; i + 1 < poly.size(); ++i)
        best = std::min(best, distToSegment(p, poly[i], poly[i + 1]));
    return best;
}

// Bundles the figure, the projector and the click in surface coordinates. has() guards names
// missing from pts before s() projects them.
struct Hitter {
    const CompiledFigure& fig;
    const FigureProjector& proj;
    QPointF p;

    bool has(const QString& n) const { return fig.pts.contains(n); }
    QPointF s(const QString& n) const { return proj.project(fig.pts.value(n)); }
    // Samples steps+1 points of the axis-aligned ellipse around c in the plane z = c.z. The last
    // sample repeats the first at t = 2π, so the ring is closed for both distance and containment
    // tests.
    QPolygonF sampled(Vec3 c, double a, double b, int steps) const
    {
        QPolygonF poly;
        for (int i = 0; i <= steps; ++i) {
            const double t = 2 * M_PI * i / steps;
            poly << proj.project(c + Vec3{a * std::cos(t), b * std::sin(t), 0});
        }
        return poly;
    }
};

// Reach radii are 20 for right-angle marks, 24 for angle marks and 14 for points, each measured at
// the vertex names[1]. Marks are tried first, so a click on a marked vertex deletes the mark
// rather than the point.
std::optional<DeleteHit> hitMarksAndPoints(const Hitter& h)
{
    for (const AngleMark& m : h.fig.rights)
        if (h.has(m.names[1]) && dist(h.s(m.names[1]), h.p) <= 20)
            return DeleteHit{m.line, QStringLiteral("góc vuông tại %1").arg(m.names[1]), {}};
    for (const AngleMark& m : h.fig.angles)
        if (h.has(m.names[1]) && dist(h.s(m.names[1]), h.p) <= 24)
            return DeleteHit{m.line, QStringLiteral("ký hiệu góc tại %1").arg(m.names[1]), {}};
    // Walks in reverse of order, so a later point drawn over an earlier one wins; hidden points
    // cannot be hit. A point hit reports its line from ptLine and sets pointName.
    for (auto it = h.fig.order.crbegin(); it != h.fig.order.crend(); ++it)
        if (!h.fig.hidden.contains(*it) && dist(h.s(*it), h.p) <= 14)
            return DeleteHit{h.fig.ptLine.value(*it), QStringLiteral("điểm %1").arg(*it), *it};
    return std::nullopt;
}

std::optional<DeleteHit> hitLines(const Hitter& h)
{
    // Segments flagged fromSolid are skipped, so edges that come from a solid are never offered
    // for deletion.
    for (const MergedSegment& m : getDeduplicatedSegments(h.fig))
        if (!m.fromSolid && h.has(m.a) && h.has(m.b) && distToSegment(h.p, h.s(m.a), h.s(m.b)) <= 10)
            return DeleteHit{m.line, QStringLiteral("đoạn %1%2").arg(m.a, m.b), {}};
    // The clipping rectangle reaches 20 units past the box, so a click just outside the box can
    // still hit the line's visible piece.
    const QRectF rect = h.proj.box().adjusted(-20, -20, 20, 20);
    auto straight = [&](const std::vector<StraightLine>& list, double tMin, const char* word) -> std::optional<DeleteHit> {
        for (const StraightLine& l : list) {
            if (!h.has(l.a) || !h.has(l.b))
                continue;
            QPointF a, b;
            const QPointF d = h.s(l.b) - h.s(l.a);
            // A zero-length direction cannot be clipped, so a ray or line through two coincident
            // screen points is skipped.
            if (std::hypot(d.x(), d.y()) > 1e-9 && clipLine(h.s(l.a), d, rect, tMin, &a, &b) && distToSegment(h.p, a, b) <= 10)
                return DeleteHit{l.line, QString::fromUtf8(word) + u' ' + l.a + l.b, {}};
        }
        return std::nullopt;
    };
    // The order is segments, then rays, lines and vectors; the first within 10 units wins.
    if (auto hit = straight(h.fig.rays, 0, "tia"))
        return hit;
    if (auto hit = straight(h.fig.lines, -1e300, "đường thẳng"))
        return hit;
    for (const StraightLine& v : h.fig.vecs)
        if (h.has(v.a) && h.has(v.b) && distToSegment(h.p, h.s(v.a), h.s(v.b)) <= 10)
            return DeleteHit{v.line, QStringLiteral("vectơ %1%2").arg(v.a, v.b), {}};
    return std::nullopt;
}

std::optional<DeleteHit> hitCurves(const Hitter& h)
{
    for (const Arc& a : h.fig.arcs) {
        if (!h.has(a.o) || !h.has(a.a) || !h.has(a.b))
            continue;
        const Vec3 O = h.fig.pts.value(a.o), A = h.fig.pts.value(a.a), B = h.fig.pts.value(a.b);
        // The radius comes from O to A; B only sets the end angle.
        const double r = distance(O, A);
        const double a0 = std::atan2(A.y - O.y, A.x - O.x);
        double a1 = std::atan2(B.y - O.y, B.x - O.x);
        // The sweep runs counterclockwise from A to B. Raising a1 above a0 keeps it positive: a0 =
        // 170° with B at -170° gives a1 = 190°, a 20° arc. When OB points the same way as OA, the
        // arc becomes a full turn.
        while (a1 <= a0)
            a1 += 2 * M_PI;
        QPolygonF poly;
        for (int i = 0; i <= 32; ++i) {
            const double t = a0 + (a1 - a0) * i / 32;
            poly << h.proj.project(O + Vec3{r * std::cos(t), r * std::sin(t), 0});
        }
        // pie closes through the centre, so for a sector a click anywhere inside counts, not only
        // one near the rim.
        QPolygonF pie = poly;
        pie << h.proj.project(O);
        const bool inside = a.sector && pie.containsPoint(h.p, Qt::OddEvenFill);
        if (distToPolyline(h.p, poly) <= 10 || inside)
            return DeleteHit{a.line, a.sector ? QStringLiteral("hình quạt") : QStringLiteral("cung tròn"), {}};
    }
    for (const Measure& m : h.fig.measures) {
        if (!std::all_of(m.names.begin(), m.names.end(), [&](const QString& n) { return h.has(n); }))
            continue;
        // The label anchor is the average of the projected named points.
        QPointF at;
        for (const QString& n : m.names)
            at += h.s(n);
        at /= double(m.names.size());
        if (m.kind == Measure::Kind::Length) {
            const QPointF a = h.s(m.names[0]), b = h.s(m.names[1]);
            const double len = std::max(1e-9, dist(a, b));
            // Length labels sit 15 units off the midpoint along the unit normal (dy, -dx)/len. The
            // 1e-9 floor avoids dividing by zero when both ends project to one spot.
            at = (a + b) / 2 + QPointF((b - a).y() / len, -(b - a).x() / len) * 15;
        }
        if (dist(at, h.p) <= 26)
            return DeleteHit{
                m.line, m.kind == Measure::Kind::Length ? QStringLiteral("số đo độ dài") : QStringLiteral("số đo diện tích"), {}};
    }
    // Circles use 96 samples and ellipses 72, with tolerance 8, tighter than the 10 used for
    // straight elements.
    for (const Circle& c : h.fig.circles)
        if (h.has(c.c) && distToPolyline(h.p, h.sampled(h.fig.pts.value(c.c), c.r, c.r, 96)) <= 8)
            return DeleteHit{c.line, QStringLiteral("đường tròn tâm %1").arg(c.c), {}};
    for (const Ellipse& e : h.fig.ellipses)
        if (h.has(e.c) && distToPolyline(h.p, h.sampled(h.fig.pts.value(e.c), e.a, e.b, 72)) <= 8)
            return DeleteHit{e.line, QStringLiteral("elip tâm %1").arg(e.c), {}};
    for (const Parabola& pb : h.fig.parabolas) {
        if (!h.has(pb.v))
            continue;
        const Vec3 v = h.fig.pts.value(pb.v);
        // The parabola is sampled only across the span of the box corners taken back to model
        // coordinates, widened by 0.5 on each side, in 81 points. Horizontal ones open along x as
        // x = v.x + a·(y − v.y)².
        const Vec3 c1 = h.proj.unproject(h.proj.box().topLeft()), c2 = h.proj.unproject(h.proj.box().bottomRight());
        const double lo = (pb.horizontal ? std::min(c1.y, c2.y) : std::min(c1.x, c2.x)) - 0.5;
        const double hi = (pb.horizontal ? std::max(c1.y, c2.y) : std::max(c1.x, c2.x)) + 0.5;
        QPolygonF poly;
        for (int i = 0; i <= 80; ++i) {
            const double s = lo + (hi - lo) * i / 80, t = s - (pb.horizontal ? v.y : v.x);
            poly << h.proj.project(pb.horizontal ? Vec3{v.x + pb.a * t * t, s, v.z} : Vec3{s, v.y + pb.a * t * t, v.z});
        }
        if (distToPolyline(h.p, poly) <= 8)
            return DeleteHit{pb.line, QStringLiteral("parabol đỉnh %1").arg(pb.v), {}};
    }
    return std::nullopt;
}

std::optional<DeleteHit> hitFills(const Hitter& h)
{
    // The latest fill is tried first, so the one painted on top wins.
    for (auto it = h.fig.fills.crbegin(); it != h.fig.fills.crend(); ++it) {
        if (!it->circle.isEmpty()) {
            // A circle fill uses the radius of the last circle with that centre. If there is none,
            // or the centre is unknown, the fill is passed over without the polygon test.
            const auto c =
                std::find_if(h.fig.circles.crbegin(), h.fig.circles.crend(), [&](const Circle& k) { return k.c == it->circle; });
            if (c != h.fig.circles.crend() && h.has(it->circle)
                && h.sampled(h.fig.pts.value(it->circle), c->r, c->r, 96).containsPoint(h.p, Qt::OddEvenFill))
                return DeleteHit{it->line, QStringLiteral("mặt tô hình tròn (%1)").arg(it->circle), {}};
            continue;
        }
        // Corners with unknown names are dropped; fewer than three left can never be hit.
        QPolygonF poly;
        for (const QString& n : it->names)
            if (h.has(n))
                poly << h.s(n);
        if (poly.size() >= 3 && poly.containsPoint(h.p, Qt::OddEvenFill))
            return DeleteHit{it->line, QStringLiteral("mặt tô (%1)").arg(it->names.join(QString())), {}};
    }
    return std::nullopt;
}

} // namespace

std::optional<DeleteHit> hitTestDeletableLine(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                              QPointF local)
{
    // The click is turned into surface coordinates by adding the box's top-left, matching what the
    // projector returns. The groups are then tried in order, and the first hit stops the search.
    const FigureProjector proj(fig, view, box);
    const Hitter h{fig, proj, box.topLeft() + local};
    if (auto hit = hitMarksAndPoints(h))
        return hit;
    if (auto hit = hitLines(h))
        return hit;
    if (auto hit = hitCurves(h))
        return hit;
    return hitFills(h);
}

} // namespace brivo::figures
