/*
 * Computes a selection box for each kind of object and caches it by object id, reusing the cached
 * box while the object's revision is unchanged. objectSelectionBox picks the geometry per kind and
 * grows outlines by margins. ObjectBoxCache::get recomputes when the revision differs, and unionOf
 * merges the boxes while skipping objects that have none.
 */
#include "board/edit/ObjectBox.h"

#include "board/model/DynamicObjects.h"
#include "board/pens/StrokeData.h"
#include "board/render/ImageDrawer.h"
#include "board/render/ObjectBounds.h"
#include "board/render/TextDrawer.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

std::optional<QPointF> pointAt(const JsonValue& v)
{
    const JsonObject& o = v.object();
    // Missing or non-numeric coordinates read as NaN, so the finiteness check rejects them.
    const double x = o.value(u"x").toDouble(NAN), y = o.value(u"y").toDouble(NAN);
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

double widthOf(const BoardObject& obj, double fallback)
{
    const double w = obj.value(u"lineWidth").toDouble(fallback);
    return std::isfinite(w) && w >= 0 ? std::min(w, 200.0) : fallback;
}

std::optional<QRectF> strokeBox(const BoardObject& obj)
{
    const StrokeData s = readStroke(obj);
    // An empty stroke gets a zero rectangle at the origin rather than no box.
    if (s.points.empty())
        return QRectF(0, 0, 0, 0);
    // The margin on each side is the line width plus 4, for example 6.5 for the default width of
    // 2.5.
    const double m = widthOf(obj, 2.5) + 4;
    return s.pointBounds().adjusted(-m, -m, m, m);
}

std::optional<QRectF> segmentBox(const BoardObject& obj)
{
    const double x1 = obj.value(u"x1").toDouble(NAN), y1 = obj.value(u"y1").toDouble(NAN);
    const double x2 = obj.value(u"x2").toDouble(NAN), y2 = obj.value(u"y2").toDouble(NAN);
    if (!std::isfinite(x1 + y1 + x2 + y2))
        return std::nullopt;
    // normalized orders the corners, so a segment drawn right to left or upward still gives a
    // positive size before the 4-unit growth.
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-4, -4, 4, 4);
}

} // namespace

std::optional<QRectF> objectSelectionBox(const BoardObject& obj)
{
    const QString type = obj.type();
    if (type == u"stroke")
        return strokeBox(obj);
    if (type == u"dyn_segment")
        return segmentBox(obj);
    if (type == u"angle_mark") {
        const auto v = pointAt(obj.value(u"v"));
        return v ? std::optional<QRectF>(QRectF(v->x() - 24, v->y() - 24, 48, 48)) : std::nullopt;
    }
    if (type == u"point") {
        // A point's coordinates are the object's own x and y. Its box runs from 10 left to 24
        // right and from 22 above to 10 below, to hold the dot and its label.
        const auto p = pointAt(JsonValue(obj.data()));
        return p ? std::optional<QRectF>(QRectF(p->x() - 10, p->y() - 22, 34, 32)) : std::nullopt;
    }
    if (type == u"text")
        return textBounds(obj).adjusted(-4, -4, 4, 4);
    if (type == u"sshape") {
        const auto box = objectBox(obj);
        const double m = widthOf(obj, 2.5) / 2 + 2;
        return box ? std::optional<QRectF>(box->adjusted(-m, -m, m, m)) : std::nullopt;
    }
    if (type == u"graph" || type == u"image" || type == u"figure" || type == u"table")
        return objectBox(obj);
    if (type == u"shape")
        return dynamicShapeBounds(obj);
    return std::nullopt;
}

std::optional<QRectF> ObjectBoxCache::get(const BoardObject& obj)
{
    const QString id = obj.id();
    const auto it = m_items.constFind(id);
    // A stale entry with another revision is recomputed and overwritten. An absent box is cached
    // as well.
    if (it != m_items.constEnd() && it->revision == obj.revision())
        return it->box;
    const auto box = objectSelectionBox(obj);
    m_items.insert(id, Item{obj.revision(), box});
    return box;
}

std::optional<QRectF> ObjectBoxCache::unionOf(const std::vector<BoardObject>& objects)
{
    std::optional<QRectF> out;
    for (const BoardObject& o : objects) {
        if (const auto b = get(o))
            out = out ? out->united(*b) : *b;
    }
    return out;
}

} // namespace brivo::board
