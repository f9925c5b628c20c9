// Snap candidates in strict priority.
#include "figures/dynamic/MagneticSnap.h"

#include <cmath>

namespace brivo::figures {
namespace {

constexpr double kMinEdgeLenSq = 100;   // edges shorter than 10 units offer nothing
constexpr double kEdgeEndMargin = 0.06; // no edge point this near an end (fraction)
// Within 0.075 of 1/2 snaps to the midpoint, and within 0.05 of 1/3 or 2/3 snaps to that third;
// the zones do not overlap, since 0.425 is greater than 0.383.
constexpr double kMidZone = 0.075, kThirdZone = 0.05;

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool isType(const JsonObject* o, QStringView type)
{
    return o && o->value(u"type").toString() == type;
}

// Scans from last to first, so the latest point within tol in paint order wins, even if another
// point is nearer.
std::optional<DynamicSnap> pointSnap(const ObjectRefs& objects, QPointF p, double tol)
{
    for (size_t i = objects.size(); i-- > 0;) {
        if (!isType(objects[i], u"point"))
            continue;
        const JsonObject& o = *objects[i];
        const QPointF q(readCoord(o.value(u"x"), NAN), readCoord(o.value(u"y"), NAN));
        // The negated <= also skips points whose missing coordinates make the distance NaN.
        if (!(dist(p, q) <= tol))
            continue;
        return DynamicSnap{q, QStringLiteral("Điểm ") + o.value(u"label").toString(),
                           JsonObject{{"kind", "point_obj"}, {"objId", o.value(u"id")}}};
    }
    return std::nullopt;
}

std::optional<DynamicSnap> vertexSnap(const ObjectRefs& objects, QPointF p, double tol)
{
    // Same back-to-front order across shapes; within one shape, the first vertex within tol in
    // projection order wins.
    for (size_t i = objects.size(); i-- > 0;) {
        if (!isType(objects[i], u"shape"))
            continue;
        for (const ProjectedVertex& v : getProjectedVertices(readShape(*objects[i]))) {
            if (dist(p, v.pos()) > tol)
                continue;
            const QString hint = v.label.isEmpty() ? QStringLiteral("Đỉnh") : QStringLiteral("Đỉnh ") + v.label;
            return DynamicSnap{v.pos(), hint,
                               JsonObject{{"kind", "shape_vertex"}, {"objId", objects[i]->value(u"id")}, {"key", v.key}}};
        }
    }
    return std::nullopt;
}

// The snapped fraction and its hint word for a free fraction t along k1k2.
std::pair<double, QString> snapFraction(double t, const QString& name)
{
    // The midpoint is tried first: t 0.45 becomes 0.5, and t 0.30 becomes 1/3.
    if (std::abs(t - 0.5) <= kMidZone)
        return {0.5, QStringLiteral("Trung điểm ") + name};
    if (std::abs(t - 1.0 / 3) <= kThirdZone)
        return {1.0 / 3, QStringLiteral("1/3 ") + name};
    if (std::abs(t - 2.0 / 3) <= kThirdZone)
        return {2.0 / 3, QStringLiteral("2/3 ") + name};
    return {t, QStringLiteral("Thuộc ") + name};
}

// Unlike the other two, this keeps the edge with the nearest perpendicular foot over all shapes;
// because only > is rejected, a later edge at an equal distance replaces an earlier one.
std::optional<DynamicSnap> edgeSnap(const ObjectRefs& objects, QPointF p, double tol)
{
    std::optional<DynamicSnap> best;
    double bestDist = tol;
    for (const JsonObject* o : objects) {
        if (!isType(o, u"shape"))
            continue;
        for (const ComputedEdge& e : getComputedEdges(readShape(*o))) {
            const QPointF d = e.p2 - e.p1;
            const double len2 = d.x() * d.x() + d.y() * d.y();
            if (len2 < kMinEdgeLenSq)
                continue;
            // The pointer's projection onto the edge line as a fraction of the edge: 0 at p1 and 1
            // at p2.
            const double t = ((p.x() - e.p1.x()) * d.x() + (p.y() - e.p1.y()) * d.y()) / len2;
            if (t < kEdgeEndMargin || t > 1 - kEdgeEndMargin)
                continue;
            // The distance is measured to the unsnapped foot, while the returned position uses the
            // snapped fraction.
            const double dd = dist(p, e.p1 + d * t);
            if (dd > bestDist)
                continue;
            bestDist = dd;
            // The hint name joins both keys, for example "CD".
            const auto [ts, hint] = snapFraction(t, e.k1 + e.k2);
            best = DynamicSnap{
                e.p1 + d * ts, hint,
                JsonObject{{"kind", "shape_edge"}, {"objId", o->value(u"id")}, {"k1", e.k1}, {"k2", e.k2}, {"t", ts}}};
        }
    }
    return best;
}

} // namespace

std::optional<DynamicSnap> findMagneticSnap(const ObjectRefs& objects, QPointF p, double radius)
{
    // A non-finite or non-positive radius falls back to 16.
    const double tol = std::isfinite(radius) && radius > 0 ? radius : kDefaultSnapRadius;
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return std::nullopt;
    // Strict order: any point within tol beats a nearer vertex, and any vertex beats every edge.
    if (auto s = pointSnap(objects, p, tol))
        return s;
    if (auto s = vertexSnap(objects, p, tol))
        return s;
    return edgeSnap(objects, p, tol);
}

} // namespace brivo::figures
