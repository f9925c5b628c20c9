// Points on an arc of a circle: the midpoint of an arc, and a point along the chosen arc.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/construction/RecordWriting.h"

#include <numbers>

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;
constexpr double kPi = std::numbers::pi;

// --- arcMidpoint -------------------------------------------------------------------------------

// The same choice as the figure language's arc midpoint, so that the code reproduces it.
optional<QPointF> arcMidpoint(const Inputs& in, const JsonObject& e)
{
    // The arc midpoints lie on the line from the centre through the chord midpoint m, one on each
    // side of the centre: c1 in direction u, c2 opposite it.
    const auto c = in.C(e, "circle");
    const auto a = in.P(e, "a"), b = in.P(e, "b");
    if (!c || !a || !b)
        return nullopt;
    const QPointF m = (*a + *b) / 2;
    auto u = geo::unit(m - c->centre);
    // When the chord is a diameter, m equals the centre and gives no direction, so the
    // perpendicular of AB is used instead. When a and b coincide there is still no direction, and
    // no point results.
    if (!u)
        u = geo::unit(geo::turn(*b - *a));
    if (!u)
        return nullopt;
    const QPointF c1 = c->centre + *u * c->radius, c2 = c->centre - *u * c->radius;
    const bool containing = e.contains(u"containing");
    const auto ref = containing ? in.P(e, "containing") : in.P(e, "notContaining");
    // A reference field that is present but does not compute gives no point. With no reference
    // field at all, the candidate with the larger y is taken.
    if (!ref) {
        if (e.contains(u"containing") || e.contains(u"notContaining"))
            return nullopt;
        return c2.y() > c1.y() ? c2 : c1;
    }
    // The sign of the cross product tells which side of line AB a point is on. "containing" takes
    // the candidate on the reference's side and "notContaining" takes the other. For example, a
    // reference on c1's side with "containing" gives c1.
    auto side = [&](QPointF q) { return geo::cross(*b - *a, q - *a); };
    const double sr = side(*ref);
    // A reference on the chord's own line has no side. The nearer candidate then stands for the
    // arc the reference belongs to.
    if (std::abs(sr) < 1e-9)
        return (geo::dist(c1, *ref) <= geo::dist(c2, *ref)) == containing ? c1 : c2;
    return ((side(c1) > 0) == (sr > 0)) == containing ? c1 : c2;
}

QString writeArcMidpoint(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto c = w.circle(RecordWriting::field(e, "circle"));
    // The result is empty while the circle, a or b is not yet written. With a reference, it also
    // stays empty until that reference is written.
    if (!c || !w.ready(e, {"a", "b"}))
        return {};
    const bool containing = e.contains(u"containing");
    const QString ref = containing ? RecordWriting::field(e, "containing") : RecordWriting::field(e, "notContaining");
    if (ref.isEmpty())
        return QStringLiteral("trungdiem_cung(%1, %2, %3)").arg(c->centre, w.N(e, "a"), w.N(e, "b"));
    // The last argument is 1 for "containing" and 0 for "notContaining".
    return w.written(ref) ? QStringLiteral("trungdiem_cung(%1, %2, %3, %4, %5)")
                                .arg(c->centre, w.N(e, "a"), w.N(e, "b"), w.S(ref))
                                .arg(containing ? 1 : 0)
                          : QString();
}

// --- onArc -------------------------------------------------------------------------------------

optional<QPointF> onArc(const Inputs& in, const JsonObject& e)
{
    const auto c = in.C(e, "circle");
    const auto a = in.P(e, "a"), b = in.P(e, "b");
    if (!c || !a || !b)
        return nullopt;
    auto angle = [&](QPointF p) { return std::atan2(p.y() - c->centre.y(), p.x() - c->centre.x()); };
    // This is the counterclockwise sweep from one angle to another, kept in [0, 2π). fmod keeps
    // the sign of to − from, so a difference of −340° becomes −340° + 360° = 20°.
    auto sweep = [](double from, double to) {
        double s = std::fmod(to - from, 2 * kPi);
        return s < 0 ? s + 2 * kPi : s;
    };
    // s is the counterclockwise sweep from a to b. fromA means the chosen arc is that one;
    // otherwise the arc runs counterclockwise from b around to a.
    const double aa = angle(*a), ab = angle(*b), s = sweep(aa, ab);
    const QString mode = e.value(u"mode").toString();
    bool fromA = false;
    if (mode == u"minor")
        fromA = s <= kPi;
    else if (mode == u"major")
        fromA = s > kPi;
    else {
        const auto ref = in.P(e, "ref");
        if (!ref)
            return nullopt;
        // The reference is on the counterclockwise arc from a to b when its own sweep from a is
        // shorter than s.
        const bool inside = sweep(aa, angle(*ref)) < s;
        fromA = mode == u"containing" ? inside : !inside;
    }
    const double t = Inputs::num(e, "t");
    // Both branches put t = 0 at a and t = 1 at b: in the second, t = 0 gives ab + 2π − s = aa +
    // 2π. A missing t reads as 0.
    const double theta = fromA ? aa + t * s : ab + (1 - t) * (2 * kPi - s);
    return c->centre + QPointF(std::cos(theta), std::sin(theta)) * c->radius;
}

// On its circle at the solved angle: the point stays on the circle when it moves.
QString writeOnArc(RecordWriting& w, const JsonObject& e, QPointF at)
{
    const auto c = w.circle(RecordWriting::field(e, "circle"));
    // The written parameter is the angle of `at` measured about the solved centre of the named
    // circle.
    const CircleGeometry g = w.solved().circles.value(RecordWriting::field(e, "circle"));
    return c ? QStringLiteral("tren_tron(%1, %2, %3)")
                   .arg(c->centre, c->radius,
                        RecordCodeWriter::parameter(std::atan2(at.y() - g.centre.y(), at.x() - g.centre.x())))
             : QString();
}

} // namespace

std::vector<KindInfo> arcKinds()
{
    const auto C = RefRole::Circle;
    // These are the values onArc reads from "mode". "ref" is optional in the schema, but the two
    // reference modes give no point without it.
    const QStringList arcModes{"minor", "major", "notContaining", "containing"};
    return {
        pointKind("arcMidpoint", "onObject",
                  {ref("circle", C), ref("a"), ref("b"), ref("notContaining", RefRole::Point, true),
                   ref("containing", RefRole::Point, true)},
                  {.point = arcMidpoint, .writePoint = writeArcMidpoint}),
        pointKind("onArc", "onObject",
                  {ref("circle", C), ref("a"), ref("b"), choice("mode", arcModes), ref("ref", RefRole::Point, true),
                   number("t", Range::OpenUnit)},
                  {.point = onArc, .writePoint = writeOnArc}),
    };
}

} // namespace brivo::figures::construction::kinds
