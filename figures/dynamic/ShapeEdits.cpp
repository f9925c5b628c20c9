// Vertex drags, orbit, rotation, pose reset and toggles.
#include "figures/dynamic/ShapeEdits.h"

#include "figures/dynamic/ShapeFactory.h"
#include "figures/dynamic/ShapeModel.h"
#include "figures/dynamic/ShapeProjection.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Both coordinates must be finite (NaN fails) and no further than kMaxCoordinate from zero.
bool finitePoint(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) <= ShapeModel::kMaxCoordinate
           && std::abs(p.y()) <= ShapeModel::kMaxCoordinate;
}

// The stored vertices with the shape's turn applied, and rotation 0.
JsonObject bakeRotation(const JsonObject& shape, const ShapeModel& s)
{
    // Each stored vertex is turned about the raw centre by the current rotation. Rotation is then
    // set to 0, so the picture is unchanged but the turn lives in the coordinates.
    const QPointF c = get2DRawCenter(s);
    JsonArray verts;
    for (const JsonValue& v : shape.value(u"vertices").array()) {
        JsonObject o = v.object();
        // A missing or non-numeric coordinate reads as NaN, so that vertex fails finitePoint and
        // is copied through unturned.
        const QPointF p(readCoord(o.value(u"x"), NAN), readCoord(o.value(u"y"), NAN));
        if (finitePoint(p)) {
            const QPointF q = rotatePointAround(p, c, s.rotation);
            o.set(QStringLiteral("x"), q.x());
            o.set(QStringLiteral("y"), q.y());
        }
        verts.emplace_back(JsonValue(std::move(o)));
    }
    JsonObject out = shape;
    out.set(QStringLiteral("vertices"), JsonValue(std::move(verts)));
    out.set(QStringLiteral("rotation"), 0);
    return out;
}

// Every vertex whose key matches gets the point, so duplicate keys all move. An unknown key
// returns a copy with the vertices unchanged.
JsonObject setVertex(const JsonObject& shape, const QString& key, QPointF p)
{
    JsonArray verts = shape.value(u"vertices").array();
    for (JsonValue& v : verts) {
        if (v.object().value(u"key").toString() != key)
            continue;
        JsonObject o = v.object();
        o.set(QStringLiteral("x"), p.x());
        o.set(QStringLiteral("y"), p.y());
        v = JsonValue(std::move(o));
    }
    JsonObject out = shape;
    out.set(QStringLiteral("vertices"), JsonValue(std::move(verts)));
    return out;
}

// Dragging O moves the centre and shifts R by the same delta. For example, centre (130,130), R
// (160,130) and pointer (200,200) give d = (70,70) and put R at (230,200).
JsonObject dragRound(const JsonObject& shape, const ShapeModel& s, const QString& key, QPointF pointer)
{
    const QPointF c(s.cx, s.cy);
    if (key == u"O") {
        const QPointF d = pointer - c;
        QPointF r(s.cx + s.rx, s.cy);
        // With no R vertex stored, R is assumed to lie at (cx + rx, cy).
        for (const Vertex2D& v : s.vertices)
            if (v.key == u"R")
                r = QPointF(v.x, v.y);
        JsonObject out = setVertex(setVertex(shape, QStringLiteral("O"), pointer), QStringLiteral("R"), r + d);
        out.set(QStringLiteral("cx"), pointer.x());
        out.set(QStringLiteral("cy"), pointer.y());
        return out;
    }
    // Any other key is treated as the rim handle. The pointer is unturned into the shape's frame
    // and stored there, and the radius is its distance to the centre, floored at 8. A circle also
    // copies it to ry; an ellipse changes only rx.
    const QPointF r = rotatePointAround(pointer, c, -s.rotation);
    const double rx = std::max(8.0, std::hypot(r.x() - c.x(), r.y() - c.y()));
    JsonObject out = setVertex(shape, key, r);
    out.set(QStringLiteral("rx"), rx);
    if (s.subtype == u"circle")
        out.set(QStringLiteral("ry"), rx);
    return out;
}

JsonObject dragSolidVertex(const JsonObject& shape, const ShapeModel& s, const QString& key, QPointF pointer, QPointF last)
{
    const QPointF c(s.cx, s.cy);
    // Both pointers are unturned about the centre, so their difference is the movement in the
    // shape's own frame. With rotation π/2, a page move of (10,0) becomes (0,-10).
    const QPointF d = rotatePointAround(pointer, c, -s.rotation) - rotatePointAround(last, c, -s.rotation);
    const QPointF now = s.offsets.value(key) + d;
    // A result outside the finite range leaves the record as it was.
    if (!finitePoint(now))
        return shape;
    JsonObject offsets = shape.value(u"vertexOffsets2D").object();
    // Only this key's {dx, dy} entry is replaced; the offsets of other vertices are kept.
    offsets.set(key, JsonValue(JsonObject{{"dx", now.x()}, {"dy", now.y()}}));
    JsonObject out = shape;
    out.set(QStringLiteral("vertexOffsets2D"), JsonValue(std::move(offsets)));
    return out;
}

// Only a finite JSON number is used; strings, booleans, missing values and non-finite numbers give
// the fallback.
double finiteOr(const JsonValue& v, double fallback)
{
    const double d = v.toDouble(NAN);
    return v.isNumber() && std::isfinite(d) ? d : fallback;
}

} // namespace

JsonObject dragShapeVertex(const JsonObject& shape, const QString& key, QPointF pointer, QPointF lastPointer)
{
    // A non-finite or out-of-range pointer leaves the record untouched. Solids are checked before
    // round shapes, and both before the rotation bake.
    if (!finitePoint(pointer) || !finitePoint(lastPointer))
        return shape;
    const ShapeModel s = readShape(shape);
    if (s.solid)
        return dragSolidVertex(shape, s, key, pointer, lastPointer);
    if (s.isRound())
        return dragRound(shape, s, key, pointer);
    // The turn is baked in first so the other vertices keep their page positions. After that the
    // rotation is 0 and the pointer can be stored directly.
    if (s.rotation != 0)
        return setVertex(bakeRotation(shape, s), key, pointer);
    return setVertex(shape, key, pointer);
}

JsonObject orbitSolid(const JsonObject& shape, double yaw0, double pitch0, double dx, double dy)
{
    // Yaw is unbounded, while pitch is clamped to ±kMaxOrbitPitch. For example, -0.52 + 0.012·100
    // = 0.68, and 0.30 + 0.010·200 = 2.30 clamps to 1.25.
    const double yaw = yaw0 + kOrbitYawPerPx * dx;
    const double pitch = std::clamp(pitch0 + kOrbitPitchPerPx * dy, -kMaxOrbitPitch, kMaxOrbitPitch);
    if (!std::isfinite(yaw) || !std::isfinite(pitch))
        return shape;
    JsonObject out = shape;
    out.set(QStringLiteral("yaw"), yaw);
    out.set(QStringLiteral("pitch"), pitch);
    return out;
}

JsonObject orbitFigure(const JsonObject& figure, const JsonObject& atPress, double dx, double dy)
{
    // Values at the press that are missing or not finite numbers start at kFigureThStart and
    // kFigurePhStart. ph is clamped to [-1.5, 1.56]; th is not.
    const double th = finiteOr(atPress.value(u"th"), kFigureThStart) + kFigureThPerPx * dx;
    const double ph =
        std::clamp(finiteOr(atPress.value(u"ph"), kFigurePhStart) + kFigurePhPerPx * dy, kFigurePhMin, kFigurePhMax);
    if (!std::isfinite(th) || !std::isfinite(ph))
        return figure;
    JsonObject out = figure;
    out.set(QStringLiteral("th"), th);
    out.set(QStringLiteral("ph"), ph);
    return out;
}

QPointF shapeRotationCentre(const JsonObject& shape)
{
    return get2DRawCenter(readShape(shape));
}

JsonObject rotateShape(const JsonObject& shape, double rotation0, QPointF press, QPointF pointer, bool snap15)
{
    const QPointF c = shapeRotationCentre(shape);
    const double a0 = std::atan2(press.y() - c.y(), press.x() - c.x());
    const double a1 = std::atan2(pointer.y() - c.y(), pointer.x() - c.x());
    // Both angles come from atan2 in (-π, π]. The difference is not normalised, so crossing the
    // left axis jumps it by about 2π.
    double rotation = rotation0 + (a1 - a0);
    if (snap15) {
        const double step = kRotationSnapDeg * M_PI / 180;
        // Rounds to the nearest multiple of 15° (π/12). A pointer at (50,12) from the centre is
        // about 13.5°, which becomes one step.
        rotation = std::round(rotation / step) * step;
    }
    if (!std::isfinite(rotation))
        return shape;
    JsonObject out = shape;
    out.set(QStringLiteral("rotation"), rotation);
    return out;
}

JsonObject resetShapePose(const JsonObject& shape)
{
    // The shape is rebuilt from the page bounds of its current pose. Pose values such as yaw,
    // rotation and vertex offsets come back as the factory creates them, and only the id and the
    // style values read here carry over.
    const QRectF b = getShapeBounds(readShape(shape));
    ShapeOptions opts;
    opts.color = shape.value(u"color").toString(opts.color);
    opts.lineWidth = finiteOr(shape.value(u"lineWidth"), opts.lineWidth);
    opts.dashStyle = shape.value(u"dashStyle").toString(opts.dashStyle);
    const JsonValue labels = shape.value(u"showLabels");
    if (labels.isBool())
        opts.showLabels = labels.toBool();
    JsonObject out = createDynamicShape(shape.value(u"id").toString(), shape.value(u"subtype").toString(), b.left(), b.top(),
                                        b.right(), b.bottom(), opts);
    // If showLabels was absent or not a boolean, it stays absent, so readers keep applying their
    // own default.
    if (!labels.isBool())
        out.remove(u"showLabels");
    return out;
}

JsonObject toggleShapeAngles(const JsonObject& shape)
{
    // Both flags follow the truthiness of showAngles alone, so a record with only showAllDegrees
    // set still toggles as off becomes on.
    const bool on = !shape.value(u"showAngles").truthy();
    JsonObject out = shape;
    out.set(QStringLiteral("showAngles"), on);
    out.set(QStringLiteral("showAllDegrees"), on);
    return out;
}

JsonObject toggleShapeLabels(const JsonObject& shape)
{
    JsonObject out = shape;
    // Flips the value readShape reports, so a missing key is first resolved to its default and
    // then flipped.
    out.set(QStringLiteral("showLabels"), !readShape(shape).showLabels);
    return out;
}

QString nextPointName(const QString& name)
{
    static const QStringList groups[] = {
        {QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("Q")},
        {QStringLiteral("H"), QStringLiteral("K"), QStringLiteral("I"), QStringLiteral("J")},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
         QStringLiteral("F")},
    };
    // The groups share no names, so at most one group matches. The last name of a group maps to
    // itself, and names in no group are returned unchanged.
    for (const QStringList& g : groups) {
        const qsizetype i = g.indexOf(name);
        if (i >= 0)
            return g.value(std::min(i + 1, g.size() - 1));
    }
    return name;
}

} // namespace brivo::figures
