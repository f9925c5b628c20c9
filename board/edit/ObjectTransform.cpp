/*
 * Provides geometric edits as functions that copy an object's data, map its coordinate fields
 * according to its type, and return a new BoardObject. Each edit goes through a PointMap applied
 * by mapPair to an x/y pair in one record, or by mapPointList to every record of a list.
 * moveObjectBy is the basic move that cloneObjectsWithRemap and shape turning build on.
 * scaleObjectAbout scales point-based kinds directly and hands box-based kinds to scaleShapeToBox.
 * Anchored points and segment ends are left in place because their position comes from what they
 * are anchored to.
 */
#include "board/edit/ObjectTransform.h"

#include "board/model/PageGeometry.h"
#include "board/render/ImageDrawer.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

using PointMap = std::function<QPointF(QPointF)>;

bool finite(double v)
{
    return std::isfinite(v);
}

// Maps the x/y pair of a record (keys kx, ky) when both are numbers.
void mapPair(JsonObject& o, const QString& kx, const QString& ky, const PointMap& f)
{
    // The NAN fallback turns a missing or non-numeric coordinate into a failed check, so the pair
    // is left unchanged instead of being mapped from 0.
    const double x = o.value(kx).toDouble(NAN), y = o.value(ky).toDouble(NAN);
    if (!finite(x) || !finite(y))
        return;
    const QPointF p = f(QPointF(x, y));
    o.set(kx, p.x());
    o.set(ky, p.y());
}

JsonValue mapPointRecord(const JsonValue& v, const PointMap& f)
{
    JsonObject o = v.object();
    mapPair(o, QStringLiteral("x"), QStringLiteral("y"), f);
    return JsonValue(std::move(o));
}

JsonValue mapPointList(const JsonValue& list, const PointMap& f)
{
    JsonArray out;
    out.reserve(list.array().size());
    for (const JsonValue& v : list.array())
        out.push_back(mapPointRecord(v, f));
    return JsonValue(std::move(out));
}

// A key that holds a record (an anchor such as one carrying `objId`) marks the end as anchored. A
// null value counts as free.
bool anchored(const JsonObject& o, QStringView key)
{
    return o.value(key).isObject();
}

// Key names of the two stored corners used by segments and all rectangle kinds.
const QString kX1 = QStringLiteral("x1"), kY1 = QStringLiteral("y1"), kX2 = QStringLiteral("x2"), kY2 = QStringLiteral("y2");

// Maps vertices and centre through f and multiplies radii and scale factors by sx and sy. With sx
// = sy = 1 this is a plain move. Example: rx 20 with sx 1.5 becomes 30. Keys that are absent or
// non-numeric are neither added nor changed.
BoardObject mapShape(const BoardObject& obj, const PointMap& f, double sx, double sy)
{
    JsonObject o = obj.data();
    if (o.value(u"vertices").isArray())
        o.set(QStringLiteral("vertices"), mapPointList(o.value(u"vertices"), f));
    mapPair(o, QStringLiteral("cx"), QStringLiteral("cy"), f);
    const std::pair<QString, double> factors[] = {
        {QStringLiteral("rx"), sx}, {QStringLiteral("ry"), sy}, {QStringLiteral("scaleX"), sx}, {QStringLiteral("scaleY"), sy}};
    for (const auto& [key, factor] : factors) {
        const double v = o.value(key).toDouble(NAN);
        if (finite(v))
            o.set(key, v * factor);
    }
    return BoardObject(std::move(o));
}

} // namespace

BoardObject moveObjectBy(const BoardObject& obj, double dx, double dy)
{
    if (!finite(dx) || !finite(dy))
        return obj;
    const PointMap shift = [=](QPointF p) { return p + QPointF(dx, dy); };
    const QString type = obj.type();
    JsonObject o = obj.data();
    if (type == u"stroke") {
        o.set(QStringLiteral("points"), mapPointList(o.value(u"points"), shift));
    } else if (type == u"shape") {
        return mapShape(obj, shift, 1, 1);
    } else if (type == u"dyn_segment") {
        if (!anchored(o, u"anchor1"))
            mapPair(o, kX1, kY1, shift);
        if (!anchored(o, u"anchor2"))
            mapPair(o, kX2, kY2, shift);
    } else if (type == u"graph" || type == u"image" || type == u"figure" || type == u"table" || type == u"sshape") {
        mapPair(o, kX1, kY1, shift);
        mapPair(o, kX2, kY2, shift);
    } else if (type == u"point") {
        if (!anchored(o, u"anchor")) {
            mapPair(o, QStringLiteral("x"), QStringLiteral("y"), shift);
        } else {
            // An anchored point's position comes from its anchor, so a move shifts only its label
            // offset. The offset starts from 8 and -10 when absent: a drag of (5,5) gives ldx 13
            // and ldy -5.
            o.set(QStringLiteral("ldx"), o.value(u"ldx").toDouble(8) + dx);
            o.set(QStringLiteral("ldy"), o.value(u"ldy").toDouble(-10) + dy);
        }
    } else if (type == u"text") {
        mapPair(o, QStringLiteral("x"), QStringLiteral("y"), shift);
    } else if (type == u"angle_mark") {
        for (const QString& k : {QStringLiteral("p1"), QStringLiteral("v"), QStringLiteral("p2")}) {
            if (o.value(k).isObject())
                o.set(k, mapPointRecord(o.value(k), shift));
        }
    } else {
        return obj;
    }
    return BoardObject(std::move(o));
}

BoardObject scaleShapeToBox(const BoardObject& obj, const QRectF& oldBox, const QRectF& newBox)
{
    // The object is returned unchanged when the old box is under 4 wide or high, or the new box is
    // not valid (Qt requires a positive width and height).
    if (oldBox.width() < 4 || oldBox.height() < 4 || !newBox.isValid())
        return obj;
    const QString type = obj.type();
    JsonObject o = obj.data();
    auto setBox = [&](const QRectF& r) {
        o.set(kX1, r.left());
        o.set(kY1, r.top());
        o.set(kX2, r.right());
        o.set(kY2, r.bottom());
    };
    if (type == u"sshape") {
        // The stored box of a simple shape is inset by half its line width plus 2, with the width
        // clamped to [0, 200]. Example: width 2.5 gives m = 3.25, so a new box (0,0)-(100,50) is
        // stored as (3.25,3.25)-(96.75,46.75).
        const double lw = std::clamp(obj.value(u"lineWidth").toDouble(2.5), 0.0, 200.0);
        const double m = lw / 2 + 2;
        // normalized() keeps the corners ordered even when the insets are larger than the box.
        setBox(newBox.adjusted(m, m, -m, -m).normalized());
        return BoardObject(std::move(o));
    }
    if (type == u"graph" || type == u"image" || type == u"figure" || type == u"table") {
        setBox(newBox);
        return BoardObject(std::move(o));
    }
    if (type == u"shape") {
        // Shapes are mapped from the old box to the new one with separate x and y factors.
        // Example: old (0,0,100,100) and new (50,0) sized 200×50 give sx = 2 and sy = 0.5, so
        // vertex (10,10) goes to (70,5).
        const double sx = newBox.width() / oldBox.width(), sy = newBox.height() / oldBox.height();
        const PointMap f = [=](QPointF p) {
            return QPointF(newBox.left() + (p.x() - oldBox.left()) * sx, newBox.top() + (p.y() - oldBox.top()) * sy);
        };
        return mapShape(obj, f, sx, sy);
    }
    return obj;
}

BoardObject scaleObjectAbout(const BoardObject& obj, QPointF a, double k, const QRectF& box)
{
    // Only a finite, positive factor scales; any other returns the object unchanged.
    if (!finite(k) || k <= 0)
        return obj;
    const PointMap f = [=](QPointF p) { return a + (p - a) * k; };
    const QString type = obj.type();
    JsonObject o = obj.data();
    if (type == u"stroke") {
        o.set(QStringLiteral("points"), mapPointList(o.value(u"points"), f));
        // Line width grows with √k and has a floor of 0.5: k = 4 turns width 2.5 into 5.
        o.set(QStringLiteral("lineWidth"), std::max(0.5, obj.value(u"lineWidth").toDouble(2.5) * std::sqrt(k)));
    } else if (type == u"text") {
        mapPair(o, QStringLiteral("x"), QStringLiteral("y"), f);
        // Font size grows linearly with a floor of 8: k = 0.25 on size 20 gives 8, not 5.
        o.set(QStringLiteral("fontSize"), std::max(8.0, obj.value(u"fontSize").toDouble(20) * k));
    } else if (type == u"point") {
        if (!anchored(o, u"anchor"))
            mapPair(o, QStringLiteral("x"), QStringLiteral("y"), f);
    } else if (type == u"dyn_segment") {
        if (!anchored(o, u"anchor1"))
            mapPair(o, kX1, kY1, f);
        if (!anchored(o, u"anchor2"))
            mapPair(o, kX2, kY2, f);
    } else {
        // Every other kind scales the corners of `box` about the anchor and is then fitted to that
        // box. `box` has to be the object's current box, because scaleShapeToBox measures the
        // factors against it.
        const QRectF scaled(f(box.topLeft()), f(box.bottomRight()));
        return scaleShapeToBox(obj, box, scaled.normalized());
    }
    return BoardObject(std::move(o));
}

BoardObject keepImageOnPaper(const BoardObject& obj, int pageCount)
{
    if (obj.type() != u"image")
        return obj;
    const auto box = objectBox(obj);
    // An image without a measurable box is returned unchanged.
    if (!box)
        return obj;
    QRectF r = *box;
    // An image wider than a page shrinks to page width and keeps its aspect ratio: 2·kPageW × 400
    // becomes kPageW × 200.
    if (r.width() > kPageW && r.width() > 0)
        r.setSize(QSizeF(kPageW, r.height() * kPageW / r.width()));
    // Bottom of the last page; a page count below 1 is treated as 1.
    const double bottom = getPageTopY(std::max(1, pageCount) - 1) + kPageH;
    // The height is capped at the strip's height below kTopPad. This cap does not keep the aspect
    // ratio.
    const double h = std::min(r.height(), bottom - kTopPad);
    if (h != r.height() && r.height() > 0)
        r.setHeight(h);
    // The box is then slid so it lies within [0, kPageW] across and between kTopPad and the last
    // page's bottom down.
    const double x = std::clamp(r.left(), 0.0, std::max(0.0, kPageW - r.width()));
    const double y = std::clamp(r.top(), kTopPad, std::max(kTopPad, bottom - r.height()));
    r.moveTo(x, y);
    // The original object is returned when the box did not change and its stored corners are
    // already ordered. Otherwise the corners are rewritten from the box, left/top first.
    if (r == *box && obj.value(u"x1").toDouble() <= obj.value(u"x2").toDouble()
        && obj.value(u"y1").toDouble() <= obj.value(u"y2").toDouble())
        return obj;
    JsonObject o = obj.data();
    o.set(kX1, r.left());
    o.set(kY1, r.top());
    o.set(kX2, r.right());
    o.set(kY2, r.bottom());
    return BoardObject(std::move(o));
}

std::vector<BoardObject> cloneObjectsWithRemap(const std::vector<BoardObject>& objects, double dx, double dy,
                                               const std::function<QString()>& newId)
{
    // A first pass gives every source id its new id, so anchors can be rewritten whatever order
    // the objects come in.
    QHash<QString, QString> ids;
    for (const BoardObject& o : objects)
        ids.insert(o.id(), newId());
    const auto remap = [&](JsonObject& rec, const QString& key) {
        const JsonValue a = rec.value(key);
        if (!a.isObject())
            return;
        const QString target = a.object().value(u"objId").toString();
        // An anchor to an object outside this copy is set to null, so the copy becomes free at its
        // stored coordinates.
        if (!ids.contains(target)) {
            rec.set(key, nullptr);
            return;
        }
        JsonObject anchor = a.object();
        anchor.set(QStringLiteral("objId"), ids.value(target));
        rec.set(key, JsonValue(std::move(anchor)));
    };
    std::vector<BoardObject> out;
    out.reserve(objects.size());
    for (const BoardObject& src : objects) {
        JsonObject o = src.data();
        o.set(QStringLiteral("id"), ids.value(src.id()));
        // Copies are made without a lock; callers that want locks set them again afterwards.
        o.remove(u"locked");
        const QString type = src.type();
        if (type == u"point") {
            remap(o, QStringLiteral("anchor"));
        } else if (type == u"dyn_segment") {
            remap(o, QStringLiteral("anchor1"));
            remap(o, QStringLiteral("anchor2"));
        } else if (type == u"angle_mark") {
            for (const QString& k : {QStringLiteral("p1"), QStringLiteral("v"), QStringLiteral("p2")}) {
                if (!o.value(k).isObject())
                    continue;
                // Angle-mark steps carry their anchor inside the step record, so each step is
                // remapped and written back.
                JsonObject step = o.value(k).object();
                remap(step, QStringLiteral("anchor"));
                o.set(k, JsonValue(std::move(step)));
            }
        }
        // The move comes after remapping, so moveObjectBy shifts only the ends that stayed free;
        // anchored ones follow their copied targets.
        out.push_back(moveObjectBy(BoardObject(std::move(o)), dx, dy));
    }
    return out;
}

} // namespace brivo::board
