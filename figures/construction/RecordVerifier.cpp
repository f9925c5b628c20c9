/*
 * Checks a record built from a problem before it is drawn, and reports the first check that fails
 * as a Breach. verify() runs the checks in a fixed order: right angles of free right triangles,
 * per-kind soundness, then whether every point solves, whether each named point exists, and
 * whether any defining intent was dropped. Each check solves positions again from the record's
 * dependency order, through evaluate(). verify() may replace the caller's record with a copy whose
 * free points are nudged, and the later checks see that copy.
 */
#include "figures/construction/RecordVerifier.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PositionEvaluator.h"

namespace brivo::figures::construction {
namespace {

Positions evaluate(const PlaneRecord& r)
{
    // The dependency order is recomputed on each call, so a nudged record is solved in its own
    // order.
    return PositionEvaluator::evaluate(r, DependencyOrder::of(r).names);
}

Breach fail(const QString& detail, const QStringList& names)
{
    return {QStringLiteral("verify-fail"), detail, names};
}

bool isIntersection(const PlaneRecord& r, const QString& name)
{
    const JsonObject* e = r.find(name);
    const KindInfo* k = e ? ConstructionKinds::find(PlaneRecord::kindOf(*e)) : nullptr;
    return k && k->category == u"intersection";
}

} // namespace

std::optional<Breach> RecordVerifier::rightTriangles(const PlaneRecord& record, const std::vector<Intent>& intents)
{
    const Positions at = evaluate(record);
    for (const Intent& i : intents) {
        // Only triangle-drawing intents with a "right-at-" variant and exactly three vertices are
        // checked; every vertex must be free and solved.
        if (i.op != Intent::Op::DrawShape || i.kind != u"triangle" || !i.variant.startsWith(u"right-at-") || i.refs.size() != 3)
            continue;
        bool allFree = true;
        for (const QString& v : i.refs) {
            const JsonObject* e = record.find(v);
            allFree = allFree && e && PlaneRecord::kindOf(*e) == u"free" && at.points.contains(v);
        }
        if (!allFree)
            continue;
        // The variant's last letter picks the vertex: "right-at-B" gives x = 1, and the dot
        // product of refs[2] − refs[1] and refs[0] − refs[1] must be within 1e-6 of zero; letters
        // other than A, B and C skip the intent.
        const int x = int(QStringLiteral("ABC").indexOf(i.variant.back()));
        if (x < 0)
            continue;
        const QPointF X = at.points.value(i.refs[x]);
        const double d = geo::dot(at.points.value(i.refs[(x + 1) % 3]) - X, at.points.value(i.refs[(x + 2) % 3]) - X);
        if (std::abs(d) > 1e-6)
            return fail(QStringLiteral("%1 %2 không vuông (tích vô hướng %3)").arg(i.refs.join(QString()), i.variant).arg(d),
                        i.refs);
    }
    return std::nullopt;
}

std::optional<Breach> RecordVerifier::geometry(const PlaneRecord& record)
{
    const Positions at = evaluate(record);
    for (const JsonObject* e : record.entries()) {
        const QString name = PlaneRecord::nameOf(*e), k = PlaneRecord::kindOf(*e);
        const KindInfo* info = ConstructionKinds::find(k);
        // Kinds that are unknown or that have no soundness test pass; the first entry failing its
        // test ends the check.
        const bool sound = !info || !info->aspects.sound || info->aspects.sound(at, record, *e);
        if (!sound)
            return fail(QStringLiteral("%1 (%2) suy biến").arg(name, k), {name});
    }
    return std::nullopt;
}

std::optional<Breach> RecordVerifier::verify(PlaneRecord& record, const std::vector<Intent>& intents,
                                             const QStringList& namedPoints, const QStringList& satisfied)
{
    if (auto b = rightTriangles(record, intents))
        return b;
    if (auto b = geometry(record))
        return b;
    auto unresolved = [&](const PlaneRecord& r) {
        const Positions at = evaluate(r);
        QStringList out;
        for (const JsonObject& p : r.points)
            if (!at.points.contains(PlaneRecord::nameOf(p)))
                out << PlaneRecord::nameOf(p);
        return out;
    };
    // Point entries the evaluator could not place; shapes are not counted here.
    QStringList missing = unresolved(record);
    const bool onlyIntersections = !missing.isEmpty() && std::all_of(missing.begin(), missing.end(), [&](const QString& n) {
        return isIntersection(record, n);
    });
    // The nudge is tried only when every unsolved point is an intersection, such as two curves
    // that do not meet at the current positions.
    if (onlyIntersections) {
        PlaneRecord nudged = record;
        int i = 0;
        for (JsonObject& p : nudged.points)
            if (PlaneRecord::kindOf(p) == u"free") {
                // Free points are shifted by a few thousandths each, in their order: the first by
                // (0.003, 0.002), the second by (0.010, 0.007), the third by (0.006, 0.012).
                p.set(QStringLiteral("x"), p.value(u"x").toDouble() + ((7 * i + 3) % 11) * 0.001);
                p.set(QStringLiteral("y"), p.value(u"y").toDouble() + ((5 * i + 2) % 13) * 0.001);
                ++i;
            }
        missing = unresolved(nudged);
        // The nudged copy replaces the record only if it solves every point; otherwise the record
        // is kept and the original missing list is replaced by the nudged one.
        if (missing.isEmpty())
            record = std::move(nudged);
    }
    if (!missing.isEmpty())
        return fail(QStringLiteral("unresolved-points: ") + missing.join(QStringLiteral(", ")), missing);
    QStringList absent;
    // A named point counts as absent only when the record has no entry of that name at all.
    for (const QString& n : namedPoints)
        if (!record.contains(n))
            absent << n;
    if (!absent.isEmpty())
        return Breach{QStringLiteral("named-missing"), absent.join(QStringLiteral(", ")), absent};
    QStringList dropped;
    for (const Intent& i : intents) {
        // Intents of these kinds only place a point freely, so they cannot be dropped; points
        // listed in satisfied held their intent already.
        if (i.op != Intent::Op::AddPoint || i.kind == u"free" || i.kind == u"externalToCircle" || i.kind == u"offLine"
            || i.kind == u"inside" || satisfied.contains(IntentRecordBuilder::recordName(i.name)))
            continue;
        const JsonObject* e = record.find(IntentRecordBuilder::recordName(i.name));
        // An intent counts as dropped when its point is missing or ended up free, and each intent
        // name is listed once.
        if ((!e || PlaneRecord::kindOf(*e) == u"free") && !dropped.contains(i.name))
            dropped << i.name;
    }
    if (!dropped.isEmpty())
        return Breach{QStringLiteral("intent-dropped"), dropped.join(QStringLiteral(", ")), dropped};
    return std::nullopt;
}

} // namespace brivo::figures::construction
