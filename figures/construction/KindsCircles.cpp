// Circles: by centre and a point on it, by centre and radius, on a diameter, through three
// points, and the incircle and excircles of a triangle.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/construction/RecordWriting.h"

#include <algorithm>

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::CircleHandle;
using writing::RecordWriting;

bool allWritten(const RecordWriting& w, const QStringList& names)
{
    // This is true for an empty list.
    return std::all_of(names.begin(), names.end(), [&](const QString& n) { return w.written(n); });
}

// --- circleCP: centre and a point on the circle ------------------------------------------------

optional<CircleGeometry> centreAndPoint(const Inputs& in, const JsonObject& e)
{
    const auto o = in.P(e, "center"), s = in.P(e, "surfacePoint");
    // Coinciding points give radius 0, which centreAndPointSound rejects.
    return o && s ? optional<CircleGeometry>({*o, geo::dist(*o, *s)}) : nullopt;
}

optional<CircleHandle> writeCentreAndPoint(RecordWriting& w, const JsonObject& e, const CircleGeometry&)
{
    const QString c = RecordWriting::field(e, "center");
    if (!w.written(c) || !w.written(RecordWriting::field(e, "surfacePoint")))
        return nullopt;
    const QString p = w.N(e, "surfacePoint");
    // The radius is a distance expression, and p, which lies on the circle, is the drawn point.
    return CircleHandle{w.S(c), QStringLiteral("khoangcach(%1, %2)").arg(w.S(c), p), p};
}

bool centreAndPointSound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    return distinct(at, e, "center", "surfacePoint");
}

// --- circleCR: centre and radius ---------------------------------------------------------------

optional<CircleGeometry> centreAndRadius(const Inputs& in, const JsonObject& e)
{
    const auto o = in.P(e, "center");
    // A missing "radius" reads as 0.
    return o ? optional<CircleGeometry>({*o, Inputs::num(e, "radius")}) : nullopt;
}

optional<CircleHandle> writeCentreAndRadius(RecordWriting& w, const JsonObject& e, const CircleGeometry&)
{
    const QString c = RecordWriting::field(e, "center");
    if (!w.written(c))
        return nullopt;
    // No named point lies on this circle, so the radius text also fills the drawn slot.
    CircleHandle h{w.S(c), RecordCodeWriter::parameter(e.value(u"radius").toDouble()), {}};
    h.drawn = h.radius;
    return h;
}

bool centreAndRadiusSound(const Positions&, const PlaneRecord&, const JsonObject& e)
{
    // Radii of 0.001 or less count as degenerate.
    return e.value(u"radius").toDouble() > 0.001;
}

// --- circleDiameter ----------------------------------------------------------------------------

optional<CircleGeometry> onDiameter(const Inputs& in, const JsonObject& e)
{
    const auto a = in.P(e, "p1"), b = in.P(e, "p2");
    return a && b ? optional<CircleGeometry>({(*a + *b) / 2, geo::dist(*a, *b) / 2}) : nullopt;
}

optional<CircleHandle> writeOnDiameter(RecordWriting& w, const JsonObject& e, const CircleGeometry& g)
{
    if (!allWritten(w, {RecordWriting::field(e, "p1"), RecordWriting::field(e, "p2")}))
        return nullopt;
    const QString a = w.N(e, "p1"), b = w.N(e, "p2");
    // The centre becomes a helper placed at g.centre. Point a lies on the circle and fills both
    // the radius and drawn slots.
    const QString o = w.aux("c", QStringLiteral("trungdiem(%1, %2)").arg(a, b), g.centre);
    return CircleHandle{o, a, a};
}

bool onDiameterSound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    return distinct(at, e, "p1", "p2");
}

// --- circle3: through three points -------------------------------------------------------------

optional<CircleGeometry> throughThree(const Inputs& in, const JsonObject& e)
{
    const auto a = in.P(e, "p1"), b = in.P(e, "p2"), c = in.P(e, "p3");
    // Missing or collinear points have no circumcentre and give no circle.
    const auto o = a && b && c ? geo::circumcentre(*a, *b, *c) : nullopt;
    return o ? optional<CircleGeometry>({*o, geo::dist(*o, *a)}) : nullopt;
}

optional<CircleHandle> writeThroughThree(RecordWriting& w, const JsonObject& e, const CircleGeometry& g)
{
    const QStringList names{RecordWriting::field(e, "p1"), RecordWriting::field(e, "p2"), RecordWriting::field(e, "p3")};
    if (!allWritten(w, names))
        return nullopt;
    const QStringList p{w.S(names[0]), w.S(names[1]), w.S(names[2])};
    // A written circumcenter entry of the same three names is reused before a new helper is made.
    QString o = w.writtenCentre("circumcenter", names);
    if (o.isEmpty())
        o = w.aux("c", QStringLiteral("tamngoai(%1, %2, %3)").arg(p[0], p[1], p[2]), g.centre);
    return CircleHandle{o, p[0], p[0]};
}

bool throughThreeSound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    return triangle(at, {e.value(u"p1").toString(), e.value(u"p2").toString(), e.value(u"p3").toString()});
}

// --- incircle, excircle ------------------------------------------------------------------------

// Touching the side opposite the chosen vertex (the second side for the incircle).
optional<CircleGeometry> inscribed(const Inputs& in, const JsonObject& e, int opposite)
{
    const auto t = in.triangle(e);
    if (!t)
        return nullopt;
    const auto o = evaluation::inOrEx(*t, opposite);
    if (!o)
        return nullopt;
    // The touched side is the line through the two vertices other than `side`; the incircle uses
    // side 0. For example, opposite 1 gives the line t[2], t[0], and the radius is the centre's
    // distance to it.
    const int side = opposite < 0 ? 0 : opposite;
    return CircleGeometry{*o, geo::lineDistance(*o, (*t)[(side + 1) % 3], (*t)[(side + 2) % 3])};
}

optional<CircleGeometry> incircle(const Inputs& in, const JsonObject& e)
{
    return inscribed(in, e, -1);
}
optional<CircleGeometry> excircle(const Inputs& in, const JsonObject& e)
{
    return inscribed(in, e, in.oppositeIndex(e));
}

optional<CircleHandle> writeInscribed(RecordWriting& w, const JsonObject& e, const CircleGeometry& g, bool in)
{
    if (!allWritten(w, namesIn(e.value(u"vertices"))))
        return nullopt;
    QStringList v = namesIn(e.value(u"vertices"));
    // For an excircle the opposite vertex is moved first, so v[1] and v[2] are the side it
    // touches. The incircle keeps the original order, so v[1] and v[2] are the side opposite the
    // first vertex, as in inscribed.
    if (!in) {
        const QString opp = v.contains(e.value(u"opposite").toString()) ? e.value(u"opposite").toString() : v[0];
        v.removeAll(opp);
        v.prepend(opp);
    }
    // Only the incircle reuses a written incenter entry; an excircle always gets its own helper.
    QString o = in ? w.writtenCentre("incenter", namesIn(e.value(u"vertices"))) : QString();
    if (o.isEmpty())
        o = w.aux("c", QStringLiteral("%1(%2, %3, %4)").arg(in ? "tamnoi" : "tambangtiep", w.S(v[0]), w.S(v[1]), w.S(v[2])),
                  g.centre);
    // The contact point is the foot of the centre on that side, taken at solved positions. Its
    // helper "r" fills both the radius and drawn slots.
    const QPointF touch = geo::foot(g.centre, w.solved().points.value(v[1]), w.solved().points.value(v[2]));
    const QString r = w.aux("r", QStringLiteral("hinhchieu(%1, %2, %3)").arg(o, w.S(v[1]), w.S(v[2])), touch);
    return CircleHandle{o, r, r};
}

optional<CircleHandle> writeIncircle(RecordWriting& w, const JsonObject& e, const CircleGeometry& g)
{
    return writeInscribed(w, e, g, true);
}
optional<CircleHandle> writeExcircle(RecordWriting& w, const JsonObject& e, const CircleGeometry& g)
{
    return writeInscribed(w, e, g, false);
}

} // namespace

std::vector<KindInfo> circleKinds()
{
    const auto R = Role::Circle;
    const auto S = Stroke::Circle;
    return {
        shapeKind("circleCP", R, "circle", "c", {ref("center"), ref("surfacePoint"), flag("visible")},
                  {.circle = centreAndPoint, .writeCircle = writeCentreAndPoint, .stroke = S, .sound = centreAndPointSound}),
        shapeKind("circle3", R, "circle", "c", {ref("p1"), ref("p2"), ref("p3")},
                  {.circle = throughThree, .writeCircle = writeThroughThree, .stroke = S, .sound = throughThreeSound}),
        shapeKind("circleDiameter", R, "circle", "c", {ref("p1"), ref("p2"), flag("visible")},
                  {.circle = onDiameter, .writeCircle = writeOnDiameter, .stroke = S, .sound = onDiameterSound}),
        shapeKind("circleCR", R, "circle", "c", {ref("center"), number("radius", Range::Positive)},
                  {.circle = centreAndRadius, .writeCircle = writeCentreAndRadius, .stroke = S, .sound = centreAndRadiusSound}),
        shapeKind("incircle", R, "circle", "c", {refs("vertices", 3, 3)},
                  {.circle = incircle, .writeCircle = writeIncircle, .stroke = S, .sound = verticesMakeATriangle}),
        shapeKind("excircle", R, "circle", "c", {refs("vertices", 3, 3), ref("opposite")},
                  {.circle = excircle, .writeCircle = writeExcircle, .stroke = S, .sound = verticesMakeATriangle}),
    };
}

} // namespace brivo::figures::construction::kinds
