#include "figures/construction/RecordVerifier.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PositionEvaluator.h"

namespace brivo::figures::construction {
namespace {

Positions evaluate(const PlaneRecord& r) { return PositionEvaluator::evaluate(r, DependencyOrder::of(r).names); }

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
        if (i.op != Intent::Op::DrawShape || i.kind != u"triangle" || !i.variant.startsWith(u"right-at-") || i.refs.size() != 3)
            continue;
        bool allFree = true;
        for (const QString& v : i.refs) {
            const JsonObject* e = record.find(v);
            allFree = allFree && e && PlaneRecord::kindOf(*e) == u"free" && at.points.contains(v);
        }
        if (!allFree)
            continue;
        const int x = int(QStringLiteral("ABC").indexOf(i.variant.back()));
        if (x < 0)
            continue;
        const QPointF X = at.points.value(i.refs[x]);
        const double d = geo::dot(at.points.value(i.refs[(x + 1) % 3]) - X, at.points.value(i.refs[(x + 2) % 3]) - X);
        if (std::abs(d) > 1e-6)
            return fail(QStringLiteral("%1 %2 không vuông (tích vô hướng %3)").arg(i.refs.join(QString()), i.variant).arg(d), i.refs);
    }
    return std::nullopt;
}

std::optional<Breach> RecordVerifier::geometry(const PlaneRecord& record)
{
    const Positions at = evaluate(record);
    auto P = [&](const JsonObject& e, const char* f) { return at.point(e.value(QString::fromLatin1(f)).toString()); };
    auto distinct = [&](const JsonObject& e, const char* f1, const char* f2) {
        const auto a = P(e, f1), b = P(e, f2);
        return !a || !b || geo::dist(*a, *b) > 1e-9;
    };
    auto triangle = [&](const QStringList& v) {
        if (v.size() != 3 || !at.points.contains(v[0]) || !at.points.contains(v[1]) || !at.points.contains(v[2]))
            return true;
        return !geo::collinear(at.points.value(v[0]), at.points.value(v[1]), at.points.value(v[2]));
    };
    for (const JsonObject* e : record.entries()) {
        const QString name = PlaneRecord::nameOf(*e), k = PlaneRecord::kindOf(*e);
        bool sound = true;
        if (k == u"free")
            sound = std::isfinite(e->value(u"x").toDouble(NAN)) && std::isfinite(e->value(u"y").toDouble(NAN));
        else if (k == u"onCircle") {
            const QString c = e->value(u"circleId").toString();
            sound = record.contains(c) && std::isfinite(e->value(u"theta").toDouble(NAN));
            if (sound && at.circles.contains(c) && at.points.contains(name))
                sound = std::abs(geo::dist(at.points.value(name), at.circles.value(c).centre) - at.circles.value(c).radius) <= 0.001;
        } else if (k == u"circumcenter" || k == u"incenter" || k == u"orthocenter" || k == u"excenter" || k == u"mixtilinearPoint"
                   || k == u"incircle" || k == u"excircle")
            sound = triangle(namesIn(e->value(u"vertices")));
        else if (k == u"circle3")
            sound = triangle({e->value(u"p1").toString(), e->value(u"p2").toString(), e->value(u"p3").toString()});
        else if (k == u"circleCR")
            sound = e->value(u"radius").toDouble() > 0.001;
        else if (k == u"circleCP")
            sound = distinct(*e, "center", "surfacePoint");
        else if (k == u"circleDiameter" || k == u"segment" || k == u"line" || k == u"perpBisector")
            sound = distinct(*e, "p1", "p2");
        else if (k == u"ray")
            sound = distinct(*e, "origin", "through");
        if (!sound)
            return fail(QStringLiteral("%1 (%2) suy biến").arg(name, k), {name});
    }
    return std::nullopt;
}

std::optional<Breach> RecordVerifier::verify(PlaneRecord& record, const std::vector<Intent>& intents, const QStringList& namedPoints,
                                             const QStringList& satisfied)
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
    QStringList missing = unresolved(record);
    const bool onlyIntersections = !missing.isEmpty()
                                   && std::all_of(missing.begin(), missing.end(), [&](const QString& n) { return isIntersection(record, n); });
    if (onlyIntersections) {
        PlaneRecord nudged = record;
        int i = 0;
        for (JsonObject& p : nudged.points)
            if (PlaneRecord::kindOf(p) == u"free") {
                p.set(QStringLiteral("x"), p.value(u"x").toDouble() + ((7 * i + 3) % 11) * 0.001);
                p.set(QStringLiteral("y"), p.value(u"y").toDouble() + ((5 * i + 2) % 13) * 0.001);
                ++i;
            }
        missing = unresolved(nudged);
        if (missing.isEmpty())
            record = std::move(nudged);
    }
    if (!missing.isEmpty())
        return fail(QStringLiteral("unresolved-points: ") + missing.join(QStringLiteral(", ")), missing);
    QStringList absent;
    for (const QString& n : namedPoints)
        if (!record.contains(n))
            absent << n;
    if (!absent.isEmpty())
        return Breach{QStringLiteral("named-missing"), absent.join(QStringLiteral(", ")), absent};
    QStringList dropped;
    for (const Intent& i : intents) {
        if (i.op != Intent::Op::AddPoint || i.kind == u"free" || i.kind == u"externalToCircle" || i.kind == u"offLine"
            || i.kind == u"inside" || satisfied.contains(IntentRecordBuilder::recordName(i.name)))
            continue;
        const JsonObject* e = record.find(IntentRecordBuilder::recordName(i.name));
        if ((!e || PlaneRecord::kindOf(*e) == u"free") && !dropped.contains(i.name))
            dropped << i.name;
    }
    if (!dropped.isEmpty())
        return Breach{QStringLiteral("intent-dropped"), dropped.join(QStringLiteral(", ")), dropped};
    return std::nullopt;
}

} // namespace brivo::figures::construction
