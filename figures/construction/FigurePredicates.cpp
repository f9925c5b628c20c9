/*
 * Checks one corpus predicate against a compiled figure. The fault function reads the JSON array
 * as a kind, point names looked up in the figure, and an optional number. It checks the point
 * count against a per-kind table before evaluating. The planar vector helpers use tolerances that
 * grow with the lengths involved, so large figures are not judged more strictly than small ones.
 */
#include "figures/construction/FigurePredicates.h"

#include <QJsonDocument>

#include <cmath>
#include <numbers>
#include <optional>

namespace brivo::figures::construction {
namespace {

// Base tolerance; most tests below scale it by the lengths involved.
constexpr double kEps = 1e-6;

double dist(Vec3 a, Vec3 b)
{
    // Only x and y are used, so z never affects a predicate.
    return std::hypot(a.x - b.x, a.y - b.y);
}
// Dot product of the vectors ab and cd.
double dot2(Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    return (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y);
}
// z part of the cross product of ab and cd: zero when they are parallel, and its sign says which
// side cd turns to.
double cross2(Vec3 a, Vec3 b, Vec3 c, Vec3 d)
{
    return (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
}
bool close(double a, double b, double tol = kEps)
{
    // Mixed absolute and relative bound: for a = b + 1e-4 near 100, the bound is 1e-6 × 201 ≈
    // 2e-4, so they count as equal.
    return std::abs(a - b) <= tol * (1 + std::abs(a) + std::abs(b));
}
double angleAt(Vec3 a, Vec3 v, Vec3 b)
{
    // Unsigned angle at v between va and vb, in [0, π]; atan2 of |cross| and dot stays accurate
    // near 0 and π, where acos would lose precision.
    return std::atan2(std::abs(cross2(v, a, v, b)), dot2(v, a, v, b));
}

// The fourth point lies on the circle through the first three.
bool concyclic(const std::vector<Vec3>& p)
{
    const double ax = p[0].x, ay = p[0].y, bx = p[1].x, by = p[1].y, cx = p[2].x, cy = p[2].y;
    // d is zero when the first three points are collinear; no circle passes through them, so the
    // test fails.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::abs(d) <= kEps)
        return false;
    // (ux, uy) is the circumcentre of the first three points; the fourth must be as far from it as
    // the first.
    const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
    const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
    return close(dist({ux, uy, 0}, p[3]), dist({ux, uy, 0}, p[0]));
}

// Some drawn line (duong) passes through both points.
bool onDrawnLine(const CompiledFigure& f, Vec3 p, Vec3 q)
{
    for (const StraightLine& l : f.lines) {
        const auto a = f.point(l.a), b = f.point(l.b);
        // Lines with an unknown or coincident end define no direction and are skipped.
        if (!a || !b || dist(*a, *b) < kEps)
            continue;
        // |cross| / |ab| is the distance from x to the line, so the bound allows more for points
        // far from a.
        auto on = [&](Vec3 x) { return std::abs(cross2(*a, *b, *a, x)) <= kEps * dist(*a, *b) * (1 + dist(*a, x)); };
        if (on(p) && on(q))
            return true;
    }
    return false;
}

// A drawn circle centred at the first point passes through the second.
bool onDrawnCircle(const CompiledFigure& f, Vec3 centre, Vec3 rim)
{
    for (const Circle& c : f.circles) {
        const auto o = f.point(c.c);
        // The drawn circle must have this centre and a radius equal to the centre–rim distance.
        if (o && dist(*o, centre) < kEps && close(dist(*o, rim), c.r))
            return true;
    }
    return false;
}

struct Arity {
    const char* kind;
    size_t points;
};

// Whether the predicate holds; nothing for an unknown kind.
std::optional<bool> holds(const QString& kind, const std::vector<Vec3>& p, double number, const CompiledFigure& f)
{
    if (kind == u"midpoint")
        return dist(p[0], {(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, 0}) < kEps * (1 + dist(p[1], p[2]));
    if (kind == u"perp")
        return std::abs(dot2(p[0], p[1], p[2], p[3])) <= kEps * dist(p[0], p[1]) * dist(p[2], p[3]) && dist(p[0], p[1]) > kEps;
    if (kind == u"parallel")
        return std::abs(cross2(p[0], p[1], p[2], p[3])) <= kEps * dist(p[0], p[1]) * dist(p[2], p[3]);
    if (kind == u"collinear")
        return std::abs(cross2(p[0], p[1], p[0], p[2])) <= kEps * (1 + dist(p[0], p[1]) * dist(p[0], p[2]));
    if (kind == u"equal")
        return close(dist(p[0], p[1]), dist(p[2], p[3]));
    if (kind == u"ratio")
        return close(dist(p[0], p[1]) / dist(p[2], p[3]), number, 1e-4);
    if (kind == u"angle")
        return close(angleAt(p[0], p[1], p[2]) * 180 / std::numbers::pi, number, 1e-4);
    if (kind == u"concyclic")
        return concyclic(p);
    if (kind == u"tangent") // line p0p1 touches the circle centred p2 through p3
        return dist(p[0], p[1]) > kEps && close(std::abs(cross2(p[0], p[1], p[0], p[2])) / dist(p[0], p[1]), dist(p[2], p[3]));
    if (kind == u"between")
        return std::abs(cross2(p[1], p[2], p[1], p[0])) <= kEps * (1 + dist(p[1], p[2]) * dist(p[1], p[0]))
               && dot2(p[1], p[0], p[1], p[2]) > 0 && dot2(p[2], p[0], p[2], p[1]) > 0;
    if (kind == u"outsideSegment")
        return dot2(p[1], p[0], p[1], p[2]) < 0 || dot2(p[2], p[0], p[2], p[1]) < 0;
    if (kind == u"oppositeSides")
        return cross2(p[2], p[3], p[2], p[0]) * cross2(p[2], p[3], p[2], p[1]) < 0;
    if (kind == u"distinct")
        return dist(p[0], p[1]) > 1e-3;
    if (kind == u"outsideCircle")
        return dist(p[0], p[1]) > dist(p[2], p[1]) + 1e-3;
    if (kind == u"equalAngle")
        return close(angleAt(p[0], p[1], p[2]), angleAt(p[3], p[4], p[5]));
    if (kind == u"sameRatio") // |p0p1| / |p2p3| = |p4p5| / |p6p7|, as a product so that no length divides
        return close(dist(p[0], p[1]) * dist(p[6], p[7]), dist(p[2], p[3]) * dist(p[4], p[5]));
    if (kind == u"drawnLine")
        return onDrawnLine(f, p[0], p[1]);
    if (kind == u"onDrawnCircle")
        return onDrawnCircle(f, p[0], p[1]);
    return std::nullopt;
}

size_t arity(const QString& kind)
{
    // holds indexes p without bounds checks, so fault compares the point count against this table
    // first.
    static const Arity table[] = {
        {"midpoint", 3}, {"perp", 4},          {"parallel", 4},   {"collinear", 3}, {"equal", 4},          {"ratio", 4},
        {"angle", 3},    {"concyclic", 4},     {"tangent", 4},    {"between", 3},   {"outsideSegment", 3}, {"oppositeSides", 4},
        {"distinct", 2}, {"outsideCircle", 3}, {"equalAngle", 6}, {"sameRatio", 8}, {"drawnLine", 2},      {"onDrawnCircle", 2}};
    for (const Arity& a : table)
        if (kind == QLatin1String(a.kind))
            return a.points;
    // 0 stands for an unknown kind.
    return 0;
}

} // namespace

QString FigurePredicates::describe(const QJsonArray& predicate)
{
    return QString::fromUtf8(QJsonDocument(predicate).toJson(QJsonDocument::Compact));
}

QString FigurePredicates::fault(const QJsonArray& predicate, const CompiledFigure& f)
{
    const QString kind = predicate.at(0).toString();
    std::vector<Vec3> p;
    double number = 0;
    // A numeric element is taken as the number wherever it appears, and the last one wins; every
    // other element must name a point.
    for (qsizetype k = 1; k < predicate.size(); ++k) {
        if (predicate.at(k).isDouble()) {
            number = predicate.at(k).toDouble();
            continue;
        }
        const auto v = f.point(predicate.at(k).toString());
        // A missing point is reported before the kind or the count is checked.
        if (!v)
            return QStringLiteral("no point %1").arg(predicate.at(k).toString());
        p.push_back(*v);
    }
    if (arity(kind) == 0 || p.size() != arity(kind))
        return QStringLiteral("unknown predicate or wrong arity: %1").arg(kind);
    // Every kind in the table has a branch in holds, so the optional is always set once the arity
    // check passes.
    return *holds(kind, p, number, f) ? QString() : QStringLiteral("does not hold");
}

} // namespace brivo::figures::construction
