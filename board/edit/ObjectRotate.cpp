/*
 * Turns board objects about a point in the page plane. rotateObjectAbout builds one Turn (a centre
 * with a precomputed cosine and sine) and applies it by object type to the coordinate fields in a
 * copy of the object's data. Text also adds the turn to its degree angle `trot`, and shapes add it
 * to their radian `rotation` while their own centre is moved with moveObjectBy. carriedAngleDeg
 * and snappedTurn work as a pair: the first reads the angle an object already has, and the second
 * adjusts a drag turn so the sum lands on a 15° step.
 */
#include "board/edit/ObjectRotate.h"

#include "board/edit/ObjectTransform.h"

#include <cmath>

namespace brivo::board {
namespace {
// Snap step in degrees: snappedTurn rounds the carried angle plus the turn to a multiple of this.
constexpr double kSnapDeg = 15;
constexpr double kDegPerRad = 180 / M_PI;

// Rotation about `c` by the angle whose cosine and sine are `cs` and `sn`. In y-down page
// coordinates a positive angle turns clockwise: with c = (0,0) and 90°, (1,0) goes to (0,1), below
// the centre.
struct Turn {
    QPointF c;
    double cs, sn;
    QPointF operator()(QPointF p) const
    {
        const QPointF d = p - c;
        return c + QPointF(d.x() * cs - d.y() * sn, d.x() * sn + d.y() * cs);
    }
};

bool finitePoint(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Turns the x/y pair of a record when both are numbers.
void turnPair(JsonObject& o, const QString& kx, const QString& ky, const Turn& t)
{
    // The NAN fallback makes a missing or non-numeric coordinate fail the finite check, so that
    // record keeps its values and is not turned as if it were 0.
    const double x = o.value(kx).toDouble(NAN), y = o.value(ky).toDouble(NAN);
    if (!finitePoint(x, y))
        return;
    const QPointF p = t(QPointF(x, y));
    o.set(kx, p.x());
    o.set(ky, p.y());
}

JsonValue turnRecord(const JsonValue& v, const Turn& t)
{
    // Entries that are not records are returned as they are, so the list keeps its length and
    // order.
    if (!v.isObject())
        return v;
    JsonObject o = v.object();
    turnPair(o, QStringLiteral("x"), QStringLiteral("y"), t);
    return JsonValue(std::move(o));
}

JsonValue turnList(const JsonValue& list, const Turn& t)
{
    JsonArray out;
    out.reserve(list.array().size());
    for (const JsonValue& v : list.array())
        out.push_back(turnRecord(v, t));
    return JsonValue(std::move(out));
}

// Degrees into [0, 360); a turn that lands on a whole turn is 0.
double normalDeg(double d)
{
    // fmod keeps the sign of d, so -30 stays -30 here and then becomes 330. The tolerance maps
    // values a rounding error away from 0 or 360, such as 359.9999999999, to exactly 0.
    double r = std::fmod(d, 360.0);
    if (r < 0)
        r += 360;
    if (std::abs(r) < 1e-9 || std::abs(r - 360) < 1e-9)
        r = 0;
    return r;
}

bool lineLike(const BoardObject& o)
{
    // Lines and arrows get no rotation handle in hasRotateHandle.
    const QString sub = o.value(u"subtype").toString();
    return sub == u"line" || sub == u"arrow";
}

BoardObject turnShape(const BoardObject& obj, const Turn& t, double radians)
{
    // turnShape is only reached for shapes, so no centre here means a solid, circle or ellipse
    // without finite cx/cy; that object is returned unturned.
    const std::optional<QPointF> own = ownTurnCentre(obj);
    if (!own)
        return obj;
    // The shape turns about its own centre; that centre itself turns about the given one.
    const QPointF shift = t(*own) - *own;
    // `rotation` is in radians. A non-finite stored value is replaced by the turn alone.
    const double rot = obj.value(u"rotation").toDouble(0);
    BoardObject turned = obj.with(QStringLiteral("rotation"), std::isfinite(rot) ? rot + radians : radians);
    return moveObjectBy(turned, shift.x(), shift.y());
}

} // namespace

bool turnsInGroup(const BoardObject& obj)
{
    const QString t = obj.type();
    // Kinds not listed here (images, graphs, figures, tables, simple shapes) also fall through to
    // the unchanged branch of rotateObjectAbout.
    return t == u"stroke" || t == u"text" || t == u"shape" || t == u"point" || t == u"dyn_segment" || t == u"angle_mark";
}

bool hasRotateHandle(const BoardObject& obj)
{
    const QString t = obj.type();
    return t == u"stroke" || t == u"text" || (t == u"shape" && !lineLike(obj));
}

std::optional<QPointF> ownTurnCentre(const BoardObject& obj)
{
    if (obj.type() != u"shape")
        return std::nullopt;
    const QString sub = obj.value(u"subtype").toString();
    // Solids, circles and ellipses turn about their stored centre; every other shape turns about
    // the mean of its vertices.
    if (obj.value(u"category").toString() == u"3d" || sub == u"circle" || sub == u"ellipse") {
        const double x = obj.value(u"cx").toDouble(NAN), y = obj.value(u"cy").toDouble(NAN);
        return finitePoint(x, y) ? std::optional<QPointF>(QPointF(x, y)) : std::nullopt;
    }
    const JsonArray& verts = obj.value(u"vertices").array();
    QPointF sum;
    int n = 0;
    for (const JsonValue& v : verts) {
        const double x = v.object().value(u"x").toDouble(NAN), y = v.object().value(u"y").toDouble(NAN);
        if (!finitePoint(x, y))
            continue;
        sum += QPointF(x, y);
        ++n;
    }
    // Only finite vertices count toward the mean. A shape with none of them yields (0,0) rather
    // than no centre.
    return n ? sum / n : QPointF(0, 0);
}

double carriedAngleDeg(const BoardObject& obj)
{
    const QString t = obj.type();
    double d = 0;
    // Text keeps its angle in degrees and shapes keep theirs in radians, so both are returned here
    // in degrees.
    if (t == u"text")
        d = obj.value(u"trot").toDouble(0);
    else if (t == u"shape")
        d = obj.value(u"rotation").toDouble(0) * kDegPerRad;
    return std::isfinite(d) ? d : 0;
}

double snappedTurn(double carriedDeg, double turnRad, bool snap)
{
    // Without snapping the turn passes through unchanged. A non-finite turn becomes 0 in both
    // branches, so callers never receive NaN.
    if (!snap || !std::isfinite(turnRad))
        return std::isfinite(turnRad) ? turnRad : 0;
    // Example: carried 10°, drag 0.3 rad ≈ 17.19°. The sum 27.19 is divided by 15 (1.81), rounded
    // to 2 and multiplied back to 30°. The result is (30 − 10)° ≈ 0.349 rad, so the carried angle
    // plus the turn is exactly 30°.
    const double target = std::round((carriedDeg + turnRad * kDegPerRad) / kSnapDeg) * kSnapDeg;
    return (target - carriedDeg) / kDegPerRad;
}

BoardObject rotateObjectAbout(const BoardObject& obj, QPointF centre, double radians)
{
    // A zero or non-finite turn, or a non-finite centre, returns the same object and produces no
    // new revision.
    if (!std::isfinite(radians) || radians == 0 || !finitePoint(centre.x(), centre.y()))
        return obj;
    const Turn t{centre, std::cos(radians), std::sin(radians)};
    const QString type = obj.type();
    JsonObject o = obj.data();
    if (type == u"stroke") {
        o.set(QStringLiteral("points"), turnList(o.value(u"points"), t));
    } else if (type == u"text") {
        turnPair(o, QStringLiteral("x"), QStringLiteral("y"), t);
        // The new angle is the old `trot` plus the turn, normalised to [0, 360). A total of 0
        // removes the key, so a text turned back round is stored as if never turned.
        const double trot = normalDeg(carriedAngleDeg(obj) + radians * kDegPerRad);
        if (trot == 0)
            o.remove(u"trot");
        else
            o.set(QStringLiteral("trot"), trot);
    } else if (type == u"shape") {
        return turnShape(obj, t, radians);
    } else if (type == u"point") {
        if (o.value(u"anchor").isObject())
            return obj; // it stays on what it is anchored to
        turnPair(o, QStringLiteral("x"), QStringLiteral("y"), t);
    } else if (type == u"dyn_segment") {
        // Anchored ends follow their anchor object; only free ends are turned.
        if (!o.value(u"anchor1").isObject())
            turnPair(o, QStringLiteral("x1"), QStringLiteral("y1"), t);
        if (!o.value(u"anchor2").isObject())
            turnPair(o, QStringLiteral("x2"), QStringLiteral("y2"), t);
    } else if (type == u"angle_mark") {
        // Each of the three steps that is a record has its x/y turned by turnRecord.
        for (const QString& k : {QStringLiteral("p1"), QStringLiteral("v"), QStringLiteral("p2")}) {
            if (o.value(k).isObject())
                o.set(k, turnRecord(o.value(k), t));
        }
    } else {
        return obj;
    }
    return BoardObject(std::move(o));
}

} // namespace brivo::board
