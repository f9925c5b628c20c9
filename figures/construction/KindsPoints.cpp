// Free points, midpoints, points on a segment, line or circle, feet of perpendiculars and
// points at a distance.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;

// --- free --------------------------------------------------------------------------------------

optional<QPointF> freePoint(const Inputs&, const JsonObject& e)
{
    // The position is read directly from the numeric "x" and "y" fields.
    return QPointF(Inputs::num(e, "x"), Inputs::num(e, "y"));
}

bool freeSound(const Positions&, const PlaneRecord&, const JsonObject& e)
{
    // The NAN default makes missing or non-numeric coordinates fail, as do infinite ones.
    return std::isfinite(e.value(u"x").toDouble(NAN)) && std::isfinite(e.value(u"y").toDouble(NAN));
}

// --- midpoint ----------------------------------------------------------------------------------

optional<QPointF> midpoint(const Inputs& in, const JsonObject& e)
{
    // The midpoint exists only when both points resolve.
    const auto a = in.P(e, "p1"), b = in.P(e, "p2");
    return a && b ? optional<QPointF>((*a + *b) / 2) : nullopt;
}

QString writeMidpoint(RecordWriting& w, const JsonObject& e, QPointF)
{
    // An empty string is this file's signal that nothing can be written yet.
    return w.ready(e, {"p1", "p2"}) ? QStringLiteral("trungdiem(%1, %2)").arg(w.N(e, "p1"), w.N(e, "p2")) : QString();
}

// --- onPerpBisector ----------------------------------------------------------------------------

optional<QPointF> onPerpBisector(const Inputs& in, const JsonObject& e)
{
    const auto a = in.P(e, "p1"), b = in.P(e, "p2");
    // A missing point or no direction from geo::unit leaves no position.
    const auto u = a && b ? geo::unit(*b - *a) : nullopt;
    // The point sits at the midpoint, offset by `t` (default 3) along the turned unit direction of
    // the segment.
    return u ? optional<QPointF>((*a + *b) / 2 + geo::turn(*u) * Inputs::num(e, "t", 3)) : nullopt;
}

QString writeOnPerpBisector(RecordWriting& w, const JsonObject& e, QPointF)
{
    if (!w.ready(e, {"p1", "p2"}))
        return {};
    // Solved positions place the two auxiliary points.
    const QPointF a = w.solved().points.value(RecordWriting::field(e, "p1")),
                  b = w.solved().points.value(RecordWriting::field(e, "p2"));
    // The midpoint is written first so the next expressions can refer to it by name.
    const QString m = w.aux("tt", QStringLiteral("trungdiem(%1, %2)").arg(w.N(e, "p1"), w.N(e, "p2")), (a + b) / 2);
    // The second auxiliary point lies on the bisector, at the midpoint plus the turned,
    // unnormalised segment direction.
    const QString up =
        w.aux("tt", QStringLiteral("vuonggoc(%1, %2, %3)").arg(m, w.N(e, "p1"), w.N(e, "p2")), (a + b) / 2 + geo::turn(b - a));
    // Uses the same default `t` of 3 as the geometry.
    return QStringLiteral("cach_tu(%1, %2, %3)").arg(m, up, RecordCodeWriter::parameter(e.value(u"t").toDouble(3)));
}

// --- onSegment ---------------------------------------------------------------------------------

optional<QPointF> onSegment(const Inputs& in, const JsonObject& e)
{
    const auto l = in.L(e, "segmentId");
    // Linear interpolation from the segment's first point: a=(0,0), b=(4,0), t=0.25 gives (1,0).
    return l ? optional<QPointF>(l->a + (l->b - l->a) * Inputs::num(e, "t")) : nullopt;
}

QString writeOnSegment(RecordWriting& w, const JsonObject& e, QPointF)
{
    // The segment's own record supplies its endpoint names, so those endpoints must be written.
    const JsonObject* s = w.record().find(RecordWriting::field(e, "segmentId"));
    if (!s || !w.ready(*s, {"p1", "p2"}))
        return {};
    const QString a = w.S(s->value(u"p1").toString()), b = w.S(s->value(u"p2").toString());
    const double t = e.value(u"t").toDouble();
    // Exactly t = 0.5 is written as a midpoint, any other value as a division at t.
    return t == 0.5 ? QStringLiteral("trungdiem(%1, %2)").arg(a, b)
                    : QStringLiteral("chia(%1, %2, %3)").arg(a, b, RecordCodeWriter::parameter(t));
}

// --- onLine ------------------------------------------------------------------------------------

// At parameter t along the line; a point that would fall inside `outsideCircle` goes beyond it.
optional<QPointF> onLine(const Inputs& in, const JsonObject& e)
{
    const auto l = in.L(e, "lineId");
    if (!l)
        return nullopt;
    // The unadjusted position at parameter t from the line's first point.
    QPointF p = l->a + (l->b - l->a) * Inputs::num(e, "t");
    const auto c = e.contains(u"outsideCircle") ? in.C(e, "outsideCircle") : nullopt;
    // A named but unresolved circle yields no point rather than an unadjusted one.
    if (e.contains(u"outsideCircle") && !c)
        return nullopt;
    // Points closer to the centre than the radius plus 0.5 are moved out.
    if (c && geo::dist(p, c->centre) < c->radius + 0.5) {
        // The foot of the centre on the line is the point the push is measured from.
        const QPointF f = geo::foot(c->centre, l->a, l->b);
        QPointF d = *geo::unit(l->b - l->a);
        const bool horizontal = std::abs(d.y()) < 1e-9;
        // The direction is made to point toward +x on horizontal lines and +y otherwise, so the
        // result does not depend on the order of the line's endpoints.
        if ((horizontal && d.x() < 0) || (!horizontal && d.y() < 0))
            d = -d;
        // The push distance is the larger of 1.35r and r+1.2: r=2 gives 3.2, r=10 gives 13.5; both
        // exceed r, so the point ends up outside the circle.
        p = f + d * std::max(1.35 * c->radius, c->radius + 1.2);
    }
    return p;
}

QString writeOnLine(RecordWriting& w, const JsonObject& e, QPointF at)
{
    const auto l = w.line(RecordWriting::field(e, "lineId"));
    if (!l)
        return {};
    // Positions of the handle's ends, which need not be the line's own defining points.
    const QPointF a = w.placeOf(l->a), b = w.placeOf(l->b);
    // `t` is recomputed from the actual position, so a point moved out of a circle is still
    // written where it really is.
    const double t = geo::parameter(at, a, b);
    // A position farther from the line than 0.1% of the handle length is not on it, e.g. 0.01 for
    // a handle of length 10, and nothing is written.
    if (geo::dist(a + (b - a) * t, at) > 0.001 * geo::dist(a, b))
        return {};
    return QStringLiteral("chia(%1, %2, %3)").arg(l->a, l->b, RecordCodeWriter::parameter(t));
}

// --- onCircle ----------------------------------------------------------------------------------

optional<QPointF> onCircle(const Inputs& in, const JsonObject& e)
{
    const auto c = in.C(e, "circleId");
    const double t = Inputs::num(e, "theta");
    // `theta` is an angle in radians measured from the +x axis about the centre.
    return c ? optional<QPointF>(c->centre + QPointF(std::cos(t), std::sin(t)) * c->radius) : nullopt;
}

QString writeOnCircle(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto c = w.circle(RecordWriting::field(e, "circleId"));
    // Centre and radius come from the circle's written handle, the angle from the record.
    return c ? QStringLiteral("tren_tron(%1, %2, %3)")
                   .arg(c->centre, c->radius, RecordCodeWriter::parameter(e.value(u"theta").toDouble()))
             : QString();
}

bool onCircleSound(const Positions& at, const PlaneRecord& record, const JsonObject& e)
{
    const QString name = PlaneRecord::nameOf(e);
    const QString c = e.value(u"circleId").toString();
    // The circle must exist in the record and theta must be a finite number.
    bool sound = record.contains(c) && std::isfinite(e.value(u"theta").toDouble(NAN));
    // When both positions are solved, the point must also lie within 0.001 of the circle.
    if (sound && at.circles.contains(c) && at.points.contains(name))
        sound = std::abs(geo::dist(at.points.value(name), at.circles.value(c).centre) - at.circles.value(c).radius) <= 0.001;
    return sound;
}

// --- perpFoot ----------------------------------------------------------------------------------

optional<QPointF> perpFoot(const Inputs& in, const JsonObject& e)
{
    const auto from = in.P(e, "from");
    const auto l = in.L(e, "onLine");
    // The foot of the perpendicular from `from` onto the line through the line's two defining
    // points.
    return from && l ? optional<QPointF>(geo::foot(*from, l->a, l->b)) : nullopt;
}

QString writePerpFoot(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto l = w.line(RecordWriting::field(e, "onLine"));
    // An unwritten `from` leaves the name empty, which blocks writing below.
    const QString from = w.written(RecordWriting::field(e, "from")) ? w.N(e, "from") : QString();
    return l && !from.isEmpty() ? QStringLiteral("hinhchieu(%1, %2, %3)").arg(from, l->a, l->b) : QString();
}

void markPerpFoot(RecordWriting& w, const JsonObject& e, const QString& name)
{
    // Without a written handle for the line no right angle is marked.
    const auto l = w.lineHandles().constFind(e.value(u"onLine").toString());
    const QString from = w.N(e, "from");
    if (l != w.lineHandles().constEnd())
        w.mark(from, name, w.fartherEnd(*l, name));
}

// --- pointAtDistance ---------------------------------------------------------------------------

optional<QPointF> atDistance(const Inputs& in, const JsonObject& e)
{
    const auto from = in.P(e, "from"), through = in.P(e, "through");
    // The distance is evaluated from its own sub-object against the current positions.
    const auto d = PositionEvaluator::distance(e.value(u"distance").object(), in.at);
    // The direction from `from` toward `through`, unavailable when either point is missing.
    const auto u = from && through ? geo::unit(*through - *from) : nullopt;
    if (!u || !d)
        return nullopt;
    // With origin "from" the point is measured from `from`, otherwise from `through`: from=(0,0),
    // through=(3,4), distance 5 gives (3,4) or (6,8).
    return (e.value(u"origin").toString() == u"from" ? *from : *through) + *u * *d;
}

QString writeAtDistance(RecordWriting& w, const JsonObject& e, QPointF)
{
    if (!w.ready(e, {"from", "through"}))
        return {};
    const JsonObject d = e.value(u"distance").object();
    // Three distance kinds are writable: a literal, a segment length with both endpoints written,
    // and a circle radius; any other leaves nothing written.
    const QString dk = d.value(u"kind").toString();
    QString base;
    if (dk == u"literal")
        base = RecordCodeWriter::parameter(d.value(u"value").toDouble());
    else if (dk == u"segmentLength" && w.written(d.value(u"p1").toString()) && w.written(d.value(u"p2").toString()))
        base = QStringLiteral("khoangcach(%1, %2)").arg(w.S(d.value(u"p1").toString()), w.S(d.value(u"p2").toString()));
    else if (dk == u"circleRadius") {
        const auto c = w.circle(d.value(u"circle").toString());
        if (!c)
            return {};
        base = RecordWriting::radiusValue(*c);
    } else
        return {};
    // Scale defaults to 1 and offset to 0, and each is written only when it differs from its
    // default.
    const double scale = d.value(u"scale").toDouble(1), offset = d.value(u"offset").toDouble(0);
    // The scale multiplies the base before the offset is added, so the form is scale * base ±
    // |offset|.
    if (scale != 1)
        base = QStringLiteral("%1 * %2").arg(RecordCodeWriter::parameter(scale), base);
    if (offset != 0)
        base += (offset < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + RecordCodeWriter::parameter(std::abs(offset));
    const bool fromOrigin = e.value(u"origin").toString() == u"from";
    // The function name follows the origin choice, matching the geometry above.
    return QStringLiteral("%1(%2, %3, %4)").arg(fromOrigin ? "cach_tu" : "cach", w.N(e, "from"), w.N(e, "through"), base);
}

} // namespace

// Each entry pairs a point kind and its fields with the function that computes the point and the
// one that writes it, plus helper tags and right-angle marking where present.
std::vector<KindInfo> pointKinds()
{
    const auto L = RefRole::LineLike;
    const auto C = RefRole::Circle;
    return {
        pointKind("free", "free", {number("x"), number("y")}, {.point = freePoint, .sound = freeSound}),
        pointKind("midpoint", "derived", {ref("p1"), ref("p2"), flag("visible")},
                  {.point = midpoint, .writePoint = writeMidpoint}),
        pointKind("onPerpBisector", "derived", {ref("p1"), ref("p2"), number("t", Range::Finite, true)},
                  {.point = onPerpBisector, .writePoint = writeOnPerpBisector}),
        pointKind("onSegment", "onObject", {ref("segmentId", RefRole::Segment), number("t", Range::Unit)},
                  {.point = onSegment, .writePoint = writeOnSegment, .helperTag = "ln"}),
        pointKind("onLine", "onObject", {ref("lineId", L), number("t"), ref("outsideCircle", C, true)},
                  {.point = onLine, .writePoint = writeOnLine, .helperTag = "ln"}),
        pointKind("onCircle", "onObject", {ref("circleId", C), number("theta")},
                  {.point = onCircle, .writePoint = writeOnCircle, .helperTag = "r", .sound = onCircleSound}),
        pointKind("perpFoot", "derived", {ref("from"), ref("onLine", L)},
                  {.point = perpFoot,
                   .writePoint = writePerpFoot,
                   .helperTag = "h",
                   .extendsSides = true,
                   .markRightAngle = markPerpFoot}),
        pointKind("pointAtDistance", "derived",
                  {ref("from"), ref("through"), {"distance", FieldType::Distance}, choice("origin", {"from"}, true)},
                  {.point = atDistance, .writePoint = writeAtDistance}),
    };
}

} // namespace brivo::figures::construction::kinds
