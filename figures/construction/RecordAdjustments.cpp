/*
 * Post-processes a plane record by editing free-point coordinates and one entry field,
 * re-evaluating the whole record after each change so later checks see the changed figure. apply
 * runs three passes in a fixed order. First, pairs of circleCR circles behind intersection points
 * are pulled until they cross. Next, a tangentPointExt that lands on another point switches to its
 * other tangent. Last, groups of entries that share no references are shifted along x so their
 * extents do not overlap. Derived entries follow these edits only through re-evaluation.
 */
#include "figures/construction/RecordAdjustments.h"

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PositionEvaluator.h"

#include <QHash>

#include <functional>

namespace brivo::figures::construction {
namespace {

Positions evaluate(const PlaneRecord& r)
{
    return PositionEvaluator::evaluate(r, DependencyOrder::of(r).names);
}

// Linear search over points, then shapes. The returned pointer points into the record's vectors
// and is valid only while those vectors keep their size.
JsonObject* entry(PlaneRecord& r, const QString& name)
{
    for (std::vector<JsonObject>* list : {&r.points, &r.shapes})
        for (JsonObject& e : *list)
            if (PlaneRecord::nameOf(e) == name)
                return &e;
    return nullptr;
}

bool isFreePoint(PlaneRecord& r, const QString& name)
{
    const JsonObject* e = entry(r, name);
    return e && PlaneRecord::kindOf(*e) == u"free";
}

void moveFree(PlaneRecord& r, const QString& name, QPointF at)
{
    JsonObject* e = entry(r, name);
    e->set(QStringLiteral("x"), at.x());
    e->set(QStringLiteral("y"), at.y());
}

} // namespace

void RecordAdjustments::apply(PlaneRecord& record)
{
    moveCirclesToMeet(record);
    avoidCoincidentTangents(record);
    layOutSideBySide(record);
}

void RecordAdjustments::moveCirclesToMeet(PlaneRecord& record)
{
    // Iterates over a copy, so the loop stays independent of moveFree writing into record.points.
    const std::vector<JsonObject> points = record.points;
    for (const JsonObject& p : points) {
        const QString k = PlaneRecord::kindOf(p);
        QString n1, n2;
        if (k == u"circleIntersection" || k == u"circleSecondIntersection")
            n1 = p.value(u"c1").toString(), n2 = p.value(u"c2").toString();
        else if (k == u"intersection")
            n1 = p.value(u"ref1").toString(), n2 = p.value(u"ref2").toString();
        else
            continue;
        const JsonObject *c1 = record.find(n1), *c2 = record.find(n2);
        if (!c1 || !c2 || PlaneRecord::kindOf(*c1) != u"circleCR" || PlaneRecord::kindOf(*c2) != u"circleCR")
            continue;
        const QString o1 = c1->value(u"center").toString(), o2 = c2->value(u"center").toString();
        const double r1 = c1->value(u"radius").toDouble(), r2 = c2->value(u"radius").toDouble();
        // The record is re-evaluated for each intersection point, so a move made for one pair is
        // seen when checking the next.
        const Positions at = evaluate(record);
        if (!at.points.contains(o1) || !at.points.contains(o2))
            continue;
        const double d = geo::dist(at.points.value(o1), at.points.value(o2));
        // Circles already cross well when d lies strictly between 1.05·|r1 - r2| and 0.95·(r1 +
        // r2); a centre is moved only otherwise.
        if (d > 1.05 * std::abs(r1 - r2) && d < 0.95 * (r1 + r2))
            continue;
        // The second centre is preferred. The first moves only when the second is not free, and
        // nothing moves when neither is free.
        const bool moveSecond = isFreePoint(record, o2);
        if (!moveSecond && !isFreePoint(record, o1))
            continue;
        const QString fixed = moveSecond ? o1 : o2, moved = moveSecond ? o2 : o1;
        const QPointF from = at.points.value(fixed);
        const QPointF dir = geo::unit(at.points.value(moved) - from).value_or(QPointF(1, 0));
        // The moved centre goes to the middle of the crossing range. For r1 = 3 and r2 = 1 the
        // range is 2 to 4, so it lands 3 from the fixed centre along the old direction, or along
        // +x if the centres coincided.
        moveFree(record, moved, from + dir * ((std::abs(r1 - r2) + r1 + r2) / 2));
    }
}

void RecordAdjustments::avoidCoincidentTangents(PlaneRecord& record)
{
    for (JsonObject& p : record.points) {
        if (PlaneRecord::kindOf(p) != u"tangentPointExt")
            continue;
        const QString name = PlaneRecord::nameOf(p);
        // True when this point computes and any other point lies within 0.01 of it.
        auto clash = [&](const Positions& at) {
            const auto q = at.point(name);
            if (!q)
                return false;
            for (auto it = at.points.begin(); it != at.points.end(); ++it)
                if (it.key() != name && geo::dist(*it, *q) < 0.01)
                    return true;
            return false;
        };
        if (!clash(evaluate(record)))
            continue;
        // which 0 becomes 1 and any other value becomes 0. The old value is restored if the other
        // tangent clashes too.
        const double which = p.value(u"which").toDouble();
        p.set(QStringLiteral("which"), which == 0 ? 1 : 0);
        if (clash(evaluate(record)))
            p.set(QStringLiteral("which"), which);
    }
}

void RecordAdjustments::layOutSideBySide(PlaneRecord& record)
{
    QHash<QString, QString> parent;
    // Union-find over entry names with path compression; a name absent from parent is its own
    // root.
    std::function<QString(const QString&)> root = [&](const QString& n) {
        const QString p = parent.value(n, n);
        if (p == n)
            return n;
        const QString r = root(p);
        parent.insert(n, r);
        return r;
    };
    // Each reference to an entry in the record merges the two groups, so entries connected by
    // references share one root.
    for (const JsonObject* e : record.entries()) {
        const QString a = root(PlaneRecord::nameOf(*e));
        for (const Reference& ref : PlaneRecord::references(*e))
            if (record.contains(ref.name)) {
                const QString b = root(ref.name);
                if (a != b)
                    parent.insert(b, root(a));
            }
    }
    // Only groups holding a free point count, in the order of record.points; with fewer than two
    // there is nothing to lay out.
    QStringList groups;
    for (const JsonObject& p : record.points)
        if (PlaneRecord::kindOf(p) == u"free" && !groups.contains(root(PlaneRecord::nameOf(p))))
            groups << root(PlaneRecord::nameOf(p));
    if (groups.size() < 2)
        return;
    double previousRight = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const Positions at = evaluate(record);
        // The group's x extent: each computed point's x, and each circleCP or circleCR circle
        // widened by its radius on both sides.
        double left = 1e300, right = -1e300;
        auto add = [&](double x, double r) { left = std::min(left, x - r), right = std::max(right, x + r); };
        for (auto it = at.points.begin(); it != at.points.end(); ++it)
            if (root(it.key()) == groups[g])
                add(it->x(), 0);
        for (const JsonObject& s : record.shapes) {
            const QString k = PlaneRecord::kindOf(s);
            if ((k == u"circleCP" || k == u"circleCR") && root(PlaneRecord::nameOf(s)) == groups[g]
                && at.circles.contains(PlaneRecord::nameOf(s))) {
                const CircleGeometry c = at.circles.value(PlaneRecord::nameOf(s));
                add(c.centre.x(), c.radius);
            }
        }
        // A group with nothing computed is skipped and leaves previousRight unchanged.
        if (left > right)
            continue;
        if (g > 0) {
            // The group is shifted so its left edge sits 2 past the previous right edge; a
            // previous right of 5 and a left of -3 give dx = 10. Only free x values change, and
            // dependants follow on the next evaluation.
            const double dx = previousRight + 2 - left;
            for (JsonObject& p : record.points)
                if (PlaneRecord::kindOf(p) == u"free" && root(PlaneRecord::nameOf(p)) == groups[g])
                    p.set(QStringLiteral("x"), p.value(u"x").toDouble() + dx);
            right += dx;
        }
        previousRight = g == 0 ? right : right;
    }
}

} // namespace brivo::figures::construction
