// Where two lines, a line and a circle, or two circles meet.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;

// --- intersection ------------------------------------------------------------------------------

optional<QPointF> intersection(const Inputs& in, const JsonObject& e)
{
    // Each ref is looked up among both lines and circles. A name in neither gives no point.
    const auto l1 = in.L(e, "ref1"), l2 = in.L(e, "ref2");
    const auto c1 = in.C(e, "ref1"), c2 = in.C(e, "ref2");
    // Any nonzero "branch" counts as 1, and a missing one as 0.
    const int branch = Inputs::num(e, "branch") == 0 ? 0 : 1;
    if (l1 && l2)
        return geo::lineLine(l1->a, l1->b, l2->a, l2->b);
    if ((l1 && c2) || (c1 && l2)) {
        const LineGeometry& l = l1 ? *l1 : *l2;
        const CircleGeometry& c = c1 ? *c1 : *c2;
        // lineCircle gives both meeting points or none, and the branch picks one of them.
        const auto both = geo::lineCircle(l.a, l.b, c.centre, c.radius);
        return both ? optional<QPointF>((*both)[branch]) : nullopt;
    }
    if (c1 && c2) {
        const auto both = geo::circleCircle(c1->centre, c1->radius, c2->centre, c2->radius);
        return both ? optional<QPointF>((*both)[branch]) : nullopt;
    }
    return nullopt;
}

QString writeIntersection(RecordWriting& w, const JsonObject& e, QPointF at)
{
    const QString r1 = e.value(u"ref1").toString(), r2 = e.value(u"ref2").toString();
    // A ref is treated as a line only when it is among the solved lines; otherwise it is taken as
    // a circle.
    const bool line1 = w.solved().lines.contains(r1), line2 = w.solved().lines.contains(r2);
    if (line1 && line2) {
        const auto a = w.line(r1), b = w.line(r2);
        const QPointF u = w.placeOf(a->b) - w.placeOf(a->a), v = w.placeOf(b->b) - w.placeOf(b->a);
        // cross² ≤ 1e-9·|u|²·|v|² means sin² of the angle is at most 1e-9, an angle under about
        // 3e-5 rad. Such lines count as parallel and nothing is written.
        if (geo::cross(u, v) * geo::cross(u, v) <= 1e-9 * geo::dot(u, u) * geo::dot(v, v))
            return {};
        return QStringLiteral("giaodiem(%1, %2, %3, %4)").arg(a->a, a->b, b->a, b->b);
    }
    if (line1 != line2) {
        const auto l = w.line(line1 ? r1 : r2);
        const auto c = w.circle(line1 ? r2 : r1);
        const CircleGeometry g = w.solved().circles.value(line1 ? r2 : r1);
        // i is the index of `at` among the meeting points at placed positions. −1 means `at`
        // matches neither, and nothing is written.
        const int i = w.indexAmong(geo::lineCircle(w.placeOf(l->a), w.placeOf(l->b), g.centre, g.radius), at);
        return i < 0 ? QString()
                     : QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius).arg(i);
    }
    const auto c1 = w.circle(r1), c2 = w.circle(r2);
    return QStringLiteral("giao_2_tron(%1, %2, %3, %4, %5)")
        .arg(c1->centre, c1->radius, c2->centre, c2->radius)
        .arg(int(e.value(u"branch").toDouble()));
}

// --- secondIntersection ------------------------------------------------------------------------

optional<QPointF> secondIntersection(const Inputs& in, const JsonObject& e)
{
    const auto l = in.L(e, "line");
    const auto c = in.C(e, "circle");
    const auto other = in.P(e, "other");
    if (!l || !c || !other)
        return nullopt;
    // When `other` is on the circle within 1e-6, the point wanted is the meeting farther from it.
    // Equal distances pick index 0.
    if (std::abs(geo::dist(*other, c->centre) - c->radius) < 1e-6) {
        const auto both = geo::lineCircle(l->a, l->b, c->centre, c->radius);
        if (!both)
            return nullopt;
        return geo::dist((*both)[1], *other) > geo::dist((*both)[0], *other) ? (*both)[1] : (*both)[0];
    }
    // `other` is off the circle: the second meeting along the line from it towards the
    // line end farther from it.
    const QPointF far = geo::dist(l->a, *other) > geo::dist(l->b, *other) ? l->a : l->b;
    // When both line ends sit on `other`, there is no direction to follow.
    if (geo::dist(far, *other) < 1e-9)
        return nullopt;
    const auto both = geo::lineCircle(*other, far, c->centre, c->radius);
    return both ? optional<QPointF>((*both)[1]) : nullopt;
}

QString writeSecondIntersection(RecordWriting& w, const JsonObject& e, QPointF at)
{
    const auto l = w.line(RecordWriting::field(e, "line"));
    const auto c = w.circle(RecordWriting::field(e, "circle"));
    if (!l || !c || !w.ready(e, {"other"}))
        return {};
    const CircleGeometry g = w.solved().circles.value(RecordWriting::field(e, "circle"));
    // The same on-circle test, at solved positions, picks the call that takes `other`. Otherwise
    // the point is written by its index among the meetings.
    if (std::abs(geo::dist(w.solved().points.value(RecordWriting::field(e, "other")), g.centre) - g.radius) < 1e-6)
        return QStringLiteral("giao_dt_tron2(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius, w.N(e, "other"));
    const int i = w.indexAmong(geo::lineCircle(w.placeOf(l->a), w.placeOf(l->b), g.centre, g.radius), at);
    return QStringLiteral("giao_dt_tron(%1, %2, %3, %4, %5)").arg(l->a, l->b, c->centre, c->radius).arg(i);
}

// --- circleIntersection, circleSecondIntersection ----------------------------------------------

optional<std::array<QPointF, 2>> circlesMeet(const Inputs& in, const JsonObject& e)
{
    const auto c1 = in.C(e, "c1"), c2 = in.C(e, "c2");
    return c1 && c2 ? geo::circleCircle(c1->centre, c1->radius, c2->centre, c2->radius) : nullopt;
}

optional<QPointF> circleIntersection(const Inputs& in, const JsonObject& e)
{
    const auto both = circlesMeet(in, e);
    // A "which" of 0 picks index 0; any other value picks 1.
    return both ? optional<QPointF>((*both)[Inputs::num(e, "which") == 0 ? 0 : 1]) : nullopt;
}

optional<QPointF> circleSecondIntersection(const Inputs& in, const JsonObject& e)
{
    const auto both = circlesMeet(in, e);
    if (!both)
        return nullopt;
    const auto ex = in.P(e, "exclude");
    if (!ex)
        return nullopt;
    // The result is the meeting farther from "exclude"; a tie picks index 0.
    return geo::dist((*both)[1], *ex) > geo::dist((*both)[0], *ex) ? (*both)[1] : (*both)[0];
}

QString writeCircleIntersection(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto c1 = w.circle(RecordWriting::field(e, "c1")), c2 = w.circle(RecordWriting::field(e, "c2"));
    if (!c1 || !c2)
        return {};
    return QStringLiteral("giao_2_tron(%1, %2, %3, %4, %5)")
        .arg(c1->centre, c1->radius, c2->centre, c2->radius)
        .arg(int(e.value(u"which").toDouble()));
}

QString writeCircleSecondIntersection(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto c1 = w.circle(RecordWriting::field(e, "c1")), c2 = w.circle(RecordWriting::field(e, "c2"));
    if (!c1 || !c2)
        return {};
    return w.ready(e, {"exclude"}) ? QStringLiteral("giao_2_tron2(%1, %2, %3, %4, %5)")
                                         .arg(c1->centre, c1->radius, c2->centre, c2->radius, w.N(e, "exclude"))
                                   : QString();
}

} // namespace

std::vector<KindInfo> intersectionKinds()
{
    const auto L = RefRole::LineLike;
    const auto C = RefRole::Circle;
    return {
        pointKind("intersection", "intersection",
                  {ref("ref1", RefRole::LineOrCircle), ref("ref2", RefRole::LineOrCircle), bit("branch", true)},
                  {.point = intersection, .writePoint = writeIntersection, .extendsSides = true}, "i"),
        pointKind("secondIntersection", "intersection", {ref("line", L), ref("circle", C), ref("other")},
                  {.point = secondIntersection, .writePoint = writeSecondIntersection, .extendsSides = true}, "i"),
        pointKind("circleIntersection", "intersection", {ref("c1", C), ref("c2", C), bit("which")},
                  {.point = circleIntersection, .writePoint = writeCircleIntersection}, "i"),
        pointKind("circleSecondIntersection", "intersection", {ref("c1", C), ref("c2", C), ref("exclude")},
                  {.point = circleSecondIntersection, .writePoint = writeCircleSecondIntersection}, "i"),
    };
}

} // namespace brivo::figures::construction::kinds
