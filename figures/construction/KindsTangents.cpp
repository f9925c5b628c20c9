// Points of contact: of a line touching a circle, of the tangents from a point, and of the
// common tangents of two circles.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordWriting.h"

#include <algorithm>

namespace brivo::figures::construction {

namespace evaluation {

optional<QPointF> tangentPoint(QPointF p, const CircleGeometry& c, int which)
{
    // Distance from the point to the centre.
    const double d = geo::dist(p, c.centre);
    // Points strictly inside the circle (beyond 1e-9) and points at the centre have no tangent.
    if (d < c.radius - 1e-9 || d < 1e-9)
        return nullopt;
    // The contact point is acos(r/d) from the direction toward the point, on one side or the other
    // by `which`; the clamp covers points just inside within tolerance, where r/d slightly exceeds
    // 1. With r=1, d=2 the offset is 60°.
    const double a = std::acos(std::clamp(c.radius / d, -1.0, 1.0)) * (which == 0 ? 1 : -1);
    // Angle of the centre→point direction, turned by the offset.
    const double base = std::atan2(p.y() - c.centre.y(), p.x() - c.centre.x()) + a;
    return c.centre + QPointF(std::cos(base), std::sin(base)) * c.radius;
}

} // namespace evaluation

namespace kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;

// --- tangencyPoint: where a line touching the circle touches it --------------------------------

optional<QPointF> tangencyPoint(const Inputs& in, const JsonObject& e)
{
    // The circle's centre plays the part of the point dropped onto the line.
    const auto from = in.C(e, "circle") ? optional<QPointF>(in.C(e, "circle")->centre) : nullopt;
    const auto l = in.L(e, "onLine");
    // The foot of the centre on the line, which is the contact point when the line touches the
    // circle.
    return from && l ? optional<QPointF>(geo::foot(*from, l->a, l->b)) : nullopt;
}

QString writeTangencyPoint(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto l = w.line(RecordWriting::field(e, "onLine"));
    QString from;
    // The circle's written centre is needed; without it nothing is written.
    if (const auto c = w.circle(RecordWriting::field(e, "circle")))
        from = c->centre;
    return l && !from.isEmpty() ? QStringLiteral("hinhchieu(%1, %2, %3)").arg(from, l->a, l->b) : QString();
}

void markTangencyPoint(RecordWriting& w, const JsonObject& e, const QString& name)
{
    const auto l = w.lineHandles().constFind(e.value(u"onLine").toString());
    // The centre name comes from the circle's handle; the right angle is marked at the contact
    // point against the farther end of the line handle.
    const QString from = w.circleHandles().value(e.value(u"circle").toString()).centre;
    if (l != w.lineHandles().constEnd())
        w.mark(from, name, w.fartherEnd(*l, name));
}

// --- tangentPointExt: a tangent from a point outside -------------------------------------------

optional<QPointF> tangentPointExt(const Inputs& in, const JsonObject& e)
{
    const auto p = in.P(e, "from");
    const auto c = in.C(e, "circle");
    // `which` is truncated to an int; tangentPoint treats anything but 0 as the second tangent.
    return p && c ? evaluation::tangentPoint(*p, *c, int(Inputs::num(e, "which"))) : nullopt;
}

QString writeTangentPointExt(RecordWriting& w, const JsonObject& e, QPointF)
{
    const auto c = w.circle(RecordWriting::field(e, "circle"));
    // The written index is 1 − which, so geometry index 0 is written as 1 and 1 as 0.
    return c && w.ready(e, {"from"}) ? QStringLiteral("tieptuyen(%1, %2, %3, %4)")
                                           .arg(w.N(e, "from"), c->centre, c->radius)
                                           .arg(1 - int(e.value(u"which").toDouble()))
                                     : QString();
}

void markTangentPointExt(RecordWriting& w, const JsonObject& e, const QString& name)
{
    // The radius to the contact point is perpendicular to the tangent, so the right angle at the
    // contact lies between `from` and the centre.
    w.mark(w.N(e, "from"), name, w.circleHandles().value(e.value(u"circle").toString()).centre);
}

// --- commonTangentPoint ------------------------------------------------------------------------

optional<QPointF> commonTangent(const Inputs& in, const JsonObject& e)
{
    // The first two listed circles are used, in order.
    const QStringList names = namesIn(e.value(u"circles"));
    const auto c1 = in.C(names.value(0)), c2 = in.C(names.value(1));
    if (!c1 || !c2)
        return nullopt;
    // Coincident centres give no defined direction between them, so no point.
    const double D = geo::dist(c1->centre, c2->centre);
    if (D < 1e-9)
        return nullopt;
    const bool external = e.value(u"variant").toString() == u"external";
    // `g` is the cosine of the angle between the common normal and the line of centres; external
    // uses r1−r2, internal r1+r2.
    const double g = (external ? c1->radius - c2->radius : c1->radius + c2->radius) / D;
    // |g| > 1 means no tangent of that variant exists: nested circles for external, overlapping
    // ones for internal.
    if (std::abs(g) > 1)
        return nullopt;
    const double phi = std::atan2(c2->centre.y() - c1->centre.y(), c2->centre.x() - c1->centre.x());
    // `side` picks which of the two tangents of the variant, turning the normal by ±acos(g).
    const double p = phi + (Inputs::num(e, "side") == 0 ? 1 : -1) * std::acos(g);
    const QPointF n(std::cos(p), std::sin(p));
    // `on` = 0 gives the contact point on the first circle.
    if (Inputs::num(e, "on") == 0)
        return c1->centre + n * c1->radius;
    // External tangents touch both circles on the same side of the normal, internal ones on
    // opposite sides: centres (0,0) and (4,0), both of radius 1, external, side 0 give n=(0,1) and
    // contacts (0,1) and (4,1).
    return external ? c2->centre + n * c2->radius : c2->centre - n * c2->radius;
}

QString writeCommonTangent(RecordWriting& w, const JsonObject& e, QPointF)
{
    const QStringList names = namesIn(e.value(u"circles"));
    const auto c1 = w.circle(names.value(0)), c2 = w.circle(names.value(1));
    if (!c1 || !c2)
        return {};
    // Packs the choices into one integer: bit 0 is `on`, bit 1 is side 1, bit 2 is internal; on=1,
    // side=1, internal gives 7.
    const int bits = int(e.value(u"on").toDouble()) | (e.value(u"side").toDouble() == 1 ? 2 : 0)
                     | (RecordWriting::field(e, "variant") == u"internal" ? 4 : 0);
    return QStringLiteral("tiepdiem_chung(%1, %2, %3, %4, %5)").arg(c1->centre, c1->radius, c2->centre, c2->radius).arg(bits);
}

// The written contact point of the same common tangent on the other circle.
QString tangentPartner(const RecordWriting& w, const JsonObject& e)
{
    // The partner lists the same circles in the same order, has the same variant and side and the
    // other `on`, and must be written; the first such match is returned.
    for (const JsonObject& o : w.record().points)
        if (PlaneRecord::kindOf(o) == u"commonTangentPoint" && namesIn(o.value(u"circles")) == namesIn(e.value(u"circles"))
            && o.value(u"variant").toString() == e.value(u"variant").toString()
            && o.value(u"side").toDouble() == e.value(u"side").toDouble()
            && o.value(u"on").toDouble() != e.value(u"on").toDouble() && w.written(PlaneRecord::nameOf(o)))
            return w.S(PlaneRecord::nameOf(o));
    return {};
}

void markCommonTangent(RecordWriting& w, const JsonObject& e, const QString& name)
{
    // Until the partner contact is written, nothing is marked.
    const QString other = tangentPartner(w, e);
    // The circle this contact lies on is the one indexed by `on`.
    const QString circle = namesIn(e.value(u"circles")).value(int(e.value(u"on").toDouble()));
    if (!other.isEmpty() && w.circleHandles().contains(circle))
        w.mark(w.circleHandles().value(circle).centre, name, other);
}

} // namespace

// `bit` fields take 0 or 1; "circles" takes exactly two circle references.
std::vector<KindInfo> tangentKinds()
{
    const auto L = RefRole::LineLike;
    const auto C = RefRole::Circle;
    return {
        pointKind(
            "tangencyPoint", "tangent", {ref("circle", C), ref("onLine", L)},
            {.point = tangencyPoint, .writePoint = writeTangencyPoint, .helperTag = "h", .markRightAngle = markTangencyPoint}),
        pointKind("tangentPointExt", "tangent", {ref("from"), ref("circle", C), bit("which")},
                  {.point = tangentPointExt, .writePoint = writeTangentPointExt, .markRightAngle = markTangentPointExt}),
        pointKind("commonTangentPoint", "tangent",
                  {refs("circles", 2, 2, C), bit("on"), choice("variant", {"external", "internal"}), bit("side")},
                  {.point = commonTangent, .writePoint = writeCommonTangent, .markRightAngle = markCommonTangent}),
    };
}

} // namespace kinds
} // namespace brivo::figures::construction
