/*
 * Turns a plane record into numbers. evaluate walks the names in the given order and looks up each
 * entry's kind in ConstructionKinds. It then computes the entry from the positions already stored,
 * so an entry's inputs must come earlier in the order. A result goes into the points, lines or
 * circles table of one Positions. An entry whose kind is unknown, which yields nothing, or which
 * yields a non-finite or degenerate shape is listed in failed instead. distance reads a distance
 * object against such a Positions: it takes a base value and applies scale and offset to it.
 */
#include "figures/construction/PositionEvaluator.h"

#include "figures/construction/KindFamilies.h"

#include <algorithm>

namespace brivo::figures::construction {
namespace {

// One entry, by the evaluator of its kind; polygons compute when their vertices do.
void evaluateEntry(Positions& at, const JsonObject& e)
{
    const QString name = PlaneRecord::nameOf(e);
    const KindInfo* info = ConstructionKinds::find(PlaneRecord::kindOf(e));
    // An unknown kind fails at once; the void cast lets this void function record the name and
    // return in one statement.
    if (!info)
        return (void)(at.failed << name);
    const evaluation::Inputs in(at);
    const KindAspects& does = info->aspects;
    bool ok = false;
    if (info->point) {
        if (const auto p = does.point(in, e); p && geo::finite(*p)) {
            at.points.insert(name, *p);
            ok = true;
        }
    } else if (info->role == Role::Circle) {
        // A circle needs a finite centre and a finite radius above 1e-9, so a zero-radius circle
        // lands in failed.
        if (const auto c = does.circle(in, e); c && geo::finite(c->centre) && c->radius > 1e-9 && std::isfinite(c->radius)) {
            at.circles.insert(name, *c);
            ok = true;
        }
    } else if (info->role == Role::Polygon) {
        // A polygon stores no geometry of its own. It computes only if every vertex is already a
        // point, and an empty vertex list counts as computed because all_of is true on an empty
        // range.
        const QStringList vertices = namesIn(e.value(u"vertices"));
        ok = std::all_of(vertices.begin(), vertices.end(), [&](const QString& v) { return at.points.contains(v); });
    } else if (auto l = does.line(in, e); l && geo::finite(l->a) && geo::finite(l->b) && geo::dist(l->a, l->b) > 1e-9) {
        // The kind's role is copied onto the geometry, so segments and rays stay distinguishable
        // from full lines in the lines table.
        l->role = info->role;
        at.lines.insert(name, *l);
        ok = true;
    }
    if (!ok)
        at.failed << name;
}

} // namespace

std::optional<double> PositionEvaluator::distance(const JsonObject& d, const Positions& at)
{
    const QString kind = d.value(u"kind").toString();
    double base = 0;
    if (kind == u"circleRadius") {
        const auto it = at.circles.constFind(d.value(u"circle").toString());
        if (it == at.circles.constEnd())
            return std::nullopt;
        base = it->radius;
    } else if (kind == u"segmentLength") {
        const auto a = at.point(d.value(u"p1").toString()), b = at.point(d.value(u"p2").toString());
        if (!a || !b)
            return std::nullopt;
        base = geo::dist(*a, *b);
    } else if (kind == u"literal") {
        base = d.value(u"value").toDouble();
    } else {
        return std::nullopt;
    }
    // Scale defaults to 1 and offset to 0. A segmentLength of 3 with scale 2 and offset -1 gives
    // 5, while an offset of -7 would give -1 and so nothing.
    const double v = d.value(u"scale").toDouble(1) * base + d.value(u"offset").toDouble(0);
    if (!std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

Positions PositionEvaluator::evaluate(const PlaneRecord& record, const QStringList& order)
{
    Positions at;
    // Names in the order but not in the record are skipped without being listed in failed.
    for (const QString& name : order)
        if (const JsonObject* e = record.find(name))
            evaluateEntry(at, *e);
    return at;
}

} // namespace brivo::figures::construction
