// Lines constructed from others: perpendiculars and parallels through a point, perpendicular
// and angle bisectors, radical axes and tangents to a circle.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using evaluation::through;
using std::nullopt;
using std::optional;
using writing::LineHandle;
using writing::RecordWriting;

// --- perpendicular, parallel -------------------------------------------------------------------

optional<LineGeometry> turnedFrom(const Inputs& in, const JsonObject& e, bool parallel)
{
    // Either reference can fail to resolve, and then no line is produced; the caller decides what
    // a missing line means.
    const auto p = in.P(e, "throughPoint");
    const auto l = in.L(e, "toLine");
    if (!p || !l)
        return nullopt;
    // The direction of the reference line taken from its two defining points, so its length is
    // that of the reference line.
    const QPointF d = l->b - l->a;
    // The second defining point is one reference-line direction away from the through point: `d`
    // itself for a parallel, `geo::turn(d)` otherwise.
    return through(p, *p + (parallel ? d : geo::turn(d)));
}

optional<LineGeometry> perpendicular(const Inputs& in, const JsonObject& e)
{
    // Passing false selects the turned direction in turnedFrom.
    return turnedFrom(in, e, false);
}
optional<LineGeometry> parallel(const Inputs& in, const JsonObject& e)
{
    // Passing true keeps the reference direction unchanged.
    return turnedFrom(in, e, true);
}

// The flag here means perpendicular, the opposite sense of turnedFrom's `parallel` flag, so the
// two wrappers below pass true and false the other way round.
optional<LineHandle> writeTurnedFrom(RecordWriting& w, const JsonObject& e, const LineGeometry& g, bool perp)
{
    // The reference line must already have a written handle whose two ends name it in the
    // expression.
    const auto to = w.line(RecordWriting::field(e, "toLine"));
    // Both inputs must be written before this line can be, otherwise nothing is emitted.
    if (!w.written(RecordWriting::field(e, "throughPoint")) || !to)
        return nullopt;
    const QString p = w.N(e, "throughPoint");
    // The handle runs from the through point to one auxiliary point, placed at `g.b`, the second
    // defining point of the solved line; the tag and function name both follow the flag.
    return LineHandle{
        p, w.aux(perp ? "vg" : "ss", QStringLiteral("%1(%2, %3, %4)").arg(perp ? "vuonggoc" : "songsong", p, to->a, to->b), g.b)};
}

optional<LineHandle> writePerpendicular(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    return writeTurnedFrom(w, e, g, true);
}
optional<LineHandle> writeParallel(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    return writeTurnedFrom(w, e, g, false);
}

// --- perpBisector ------------------------------------------------------------------------------

optional<LineGeometry> perpBisector(const Inputs& in, const JsonObject& e)
{
    // Both endpoints are needed; a missing one yields no line.
    const auto a = in.P(e, "p1"), b = in.P(e, "p2");
    if (!a || !b)
        return nullopt;
    // Midpoint of the two points, e.g. (0,0) and (2,0) give (1,0).
    const QPointF m = (*a + *b) / 2;
    // The bisector passes through the midpoint, in the turned direction of the segment.
    return through(m, m + geo::turn(*b - *a));
}

optional<LineHandle> writePerpBisector(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    // Both endpoints must be written, since the expressions below name them.
    if (!w.written(RecordWriting::field(e, "p1")) || !w.written(RecordWriting::field(e, "p2")))
        return nullopt;
    const QString a = w.N(e, "p1"), b = w.N(e, "p2");
    // The midpoint is written as its own auxiliary point at `g.a` so that the second expression
    // can refer to it by name.
    const QString m = w.aux("tt", QStringLiteral("trungdiem(%1, %2)").arg(a, b), g.a);
    // The second end is built from the midpoint and the two endpoints and placed at `g.b`.
    return LineHandle{m, w.aux("tt", QStringLiteral("vuonggoc(%1, %2, %3)").arg(m, a, b), g.b)};
}

bool perpBisectorSound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    // The construction is only sound when the two endpoints are distinct positions.
    return distinct(at, e, "p1", "p2");
}

// --- angleBisector -----------------------------------------------------------------------------

optional<LineGeometry> angleBisector(const Inputs& in, const JsonObject& e)
{
    const auto a = in.P(e, "p1"), v = in.P(e, "vertex"), b = in.P(e, "p2");
    // An arm of zero length (within 1e-9) has no direction, so such an angle has no bisector.
    if (!a || !v || !b || geo::dist(*a, *v) < 1e-9 || geo::dist(*b, *v) < 1e-9)
        return nullopt;
    // `c` and `d` are the arm lengths from the vertex to p1 and p2.
    const double c = geo::dist(*v, *a), d = geo::dist(*v, *b);
    // The foot on segment p1–p2 divides it in the ratio of the arm lengths, so that |p1 F| : |F
    // p2| = c : d; with v=(0,0), p1=(3,0), p2=(0,4) this gives F=(12/7,12/7) on the line y=x.
    const QPointF footPoint = (*b * c + *a * d) / (c + d);
    // The foot lands on the vertex when the angle is straight, e.g. p1=(-1,0), v=(0,0), p2=(1,0)
    // gives F=(0,0); the bisector then runs along the turned direction of p2−p1.
    if (geo::dist(footPoint, *v) < 1e-9)
        return through(v, *v + geo::turn(*b - *a));
    return through(v, footPoint);
}

optional<LineHandle> writeAngleBisector(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    // Reads the referenced name stored in field `f`.
    auto P = [&](const char* f) { return RecordWriting::field(e, f); };
    if (!w.written(P("p1")) || !w.written(P("vertex")) || !w.written(P("p2")))
        return nullopt;
    const QString v = w.S(P("vertex")), a = w.S(P("p1")), b = w.S(P("p2"));
    // Solved positions decide which written form is used, so the decision matches the geometry
    // computed above.
    const auto& at = w.solved().points;
    // A straight angle is one where the three points are collinear and p1 and p2 lie on opposite
    // sides of `g.a`; collinear points on the same side still take the foot form.
    const bool straight = geo::collinear(at.value(P("p1")), at.value(P("vertex")), at.value(P("p2")))
                          && geo::dot(at.value(P("p1")) - g.a, at.value(P("p2")) - g.a) < 0;
    // The handle starts at the vertex; its second end is placed at `g.b`, which is the foot point,
    // or the turned point in the straight case.
    return LineHandle{v,
                      w.aux("pg", QStringLiteral("%1(%2, %3, %4)").arg(straight ? "vuonggoc" : "chan_phangiac", v, a, b), g.b)};
}

// --- radicalAxis -------------------------------------------------------------------------------

optional<LineGeometry> radicalAxis(const Inputs& in, const JsonObject& e)
{
    // Both circles must resolve, otherwise no axis.
    const auto c1 = in.C(e, "circle1"), c2 = in.C(e, "circle2");
    if (!c1 || !c2)
        return nullopt;
    // `d2` is the squared distance between the centres.
    const double d2 = geo::dot(c2->centre - c1->centre, c2->centre - c1->centre);
    // Concentric circles have no radical axis, so nothing is produced.
    if (d2 < 1e-18)
        return nullopt;
    // The fraction along centre1→centre2 where the axis crosses: centres (0,0) and (4,0) with
    // radii 3 and 1 give (16+9−1)/32 = 0.75, so the base is (3,0), where both circles have power
    // 0.
    const double k2 = (d2 + c1->radius * c1->radius - c2->radius * c2->radius) / (2 * d2);
    const QPointF base = c1->centre + (c2->centre - c1->centre) * k2;
    // The axis passes through the base, in the turned direction of the line of centres.
    return through(base, base + geo::turn(c2->centre - c1->centre));
}

optional<LineHandle> writeRadicalAxis(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    // Both circles need written handles for their centre and radius expressions.
    const auto c1 = w.circle(RecordWriting::field(e, "circle1")), c2 = w.circle(RecordWriting::field(e, "circle2"));
    if (!c1 || !c2)
        return nullopt;
    // The written centre distance stands in for the square root of `d2`.
    const QString d = QStringLiteral("khoangcach(%1, %2)").arg(c1->centre, c2->centre);
    // Mirrors the `k2` formula above; QString::arg replaces every `%1` with the distance, and each
    // radius is parenthesised so compound radius expressions square correctly.
    const QString k2 = QStringLiteral("(%1 * %1 + (%2) * (%2) - (%3) * (%3)) / (2 * %1 * %1)")
                           .arg(d, RecordWriting::radiusValue(*c1), RecordWriting::radiusValue(*c2));
    // The base point is written as the centre1→centre2 division at `k2` and placed at `g.a`.
    const QString base = w.aux("dp", QStringLiteral("chia(%1, %2, %3)").arg(c1->centre, c2->centre, k2), g.a);
    // The second end is built from the base and the two centres and placed at `g.b`.
    return LineHandle{base, w.aux("dp", QStringLiteral("vuonggoc(%1, %2, %3)").arg(base, c1->centre, c2->centre), g.b)};
}

// --- tangent: through a point, touching a circle -----------------------------------------------

optional<LineGeometry> tangent(const Inputs& in, const JsonObject& e)
{
    const auto p = in.P(e, "throughPoint");
    const auto c = in.C(e, "toCircle");
    if (!p || !c)
        return nullopt;
    // `branch` may be the string "on", a number choosing one of two tangents, or absent.
    const JsonValue branch = e.value(u"branch");
    // An absent branch counts as "on" when the point lies on the circle within 1e-6.
    const bool on = branch.toString() == u"on" || (branch.isNull() && std::abs(geo::dist(*p, c->centre) - c->radius) < 1e-6);
    if (on)
        return through(p, *p + geo::turn(*p - c->centre));
    // Any non-zero branch selects the second tangent; an absent branch off the circle reads as 0.
    return through(p, evaluation::tangentPoint(*p, *c, branch.toDouble() == 0 ? 0 : 1));
}

optional<LineHandle> writeTangent(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    // The circle needs a written handle for its centre and radius.
    const auto c = w.circle(RecordWriting::field(e, "toCircle"));
    if (!w.written(RecordWriting::field(e, "throughPoint")) || !c)
        return nullopt;
    const QString p = w.N(e, "throughPoint");
    const JsonValue branch = e.value(u"branch");
    // Without the "on" string, the on-case is recognised from the solved line itself: its
    // direction equals the turned radius direction at `g.a`, exactly as tangent() builds it.
    const bool on =
        branch.toString() == u"on"
        || geo::dist(g.b - g.a, geo::turn(g.a - w.solved().circles.value(RecordWriting::field(e, "toCircle")).centre)) < 1e-9;
    const QString expr =
        on ? QStringLiteral("vuonggoc(%1, %2, %1)").arg(p, c->centre)
           : QStringLiteral("tieptuyen(%1, %2, %3, %4)").arg(p, c->centre, c->radius).arg(1 - int(branch.toDouble()));
    // The handle runs from the through point to an auxiliary point at `g.b`, the point of contact
    // when the point lies off the circle.
    return LineHandle{p, w.aux("tp", expr, g.b)};
}

} // namespace

// Each entry pairs a kind name and its fields with the function that computes its line, the
// function that writes it and how it is drawn.
std::vector<KindInfo> lineConstructionKinds()
{
    // Reference roles restrict what each field may point to: a line-like object or a circle.
    const auto L = RefRole::LineLike;
    const auto C = RefRole::Circle;
    const auto R = Role::LineConstruction;
    return {
        shapeKind("perpendicular", R, "line", "l", {ref("throughPoint"), ref("toLine", L), flag("visible")},
                  {.line = perpendicular, .writeLine = writePerpendicular, .stroke = Stroke::Line}),
        shapeKind("parallel", R, "line", "l", {ref("throughPoint"), ref("toLine", L)},
                  {.line = parallel, .writeLine = writeParallel, .stroke = Stroke::Line}),
        shapeKind(
            "perpBisector", R, "line", "l", {ref("p1"), ref("p2"), flag("visible")},
            {.line = perpBisector, .writeLine = writePerpBisector, .stroke = Stroke::DashedLine, .sound = perpBisectorSound}),
        shapeKind("angleBisector", R, "line", "l", {ref("p1"), ref("vertex"), ref("p2"), flag("visible")},
                  {.line = angleBisector, .writeLine = writeAngleBisector, .stroke = Stroke::Ray}),
        shapeKind("radicalAxis", R, "line", "l", {ref("circle1", C), ref("circle2", C)},
                  {.line = radicalAxis, .writeLine = writeRadicalAxis, .stroke = Stroke::Line}),
        shapeKind("tangent", R, "line", "l",
                  {ref("throughPoint"), ref("toCircle", C), {"branch", FieldType::BranchOrOn, true}, flag("visible")},
                  {.line = tangent, .writeLine = writeTangent, .stroke = Stroke::Line}),
    };
}

} // namespace brivo::figures::construction::kinds
