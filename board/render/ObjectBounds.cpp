/*
 * Works out, for each object type, a box that its ink may cover, with a margin for the type's
 * decorations. Objects it cannot measure get none. BoundsCache stores these boxes by object id. A
 * stored box is reused only while the object's revision is unchanged, and a mutex guards the map.
 */
#include "board/render/ObjectBounds.h"

#include "board/model/DynamicObjects.h"

#include "board/pens/StrokeGeometryCache.h"
#include "board/render/ImageDrawer.h"
#include "board/render/TextDrawer.h"

#include <cmath>

namespace brivo::board {
namespace {

std::optional<QPointF> pointOf(const JsonValue& v)
{
    const JsonObject& o = v.object();
    // A missing or non-numeric coordinate reads as NaN, and NaN fails the finite check below.
    const double x = o.value(u"x").toDouble(NAN), y = o.value(u"y").toDouble(NAN);
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

} // namespace

std::optional<QRectF> computeObjectBounds(const BoardObject& obj, StrokeGeometryCache* strokes)
{
    const QString type = obj.type();
    if (type == u"stroke") {
        // The shared stroke geometry cache is used when given. Otherwise a throwaway geometry is
        // built from the stroke data.
        const QRectF b = strokes ? strokes->get(obj)->bounds() : StrokeGeometry(readStroke(obj)).bounds();
        return b.isNull() ? std::nullopt : std::optional<QRectF>(b);
    }
    if (type == u"text")
        return textBounds(obj).adjusted(-4, -4, 4, 4);
    if (type == u"point") {
        const auto p = pointOf(JsonValue(obj.data()));
        // A point gets a fixed 120 × 120 box centred on it.
        return p ? std::optional<QRectF>(QRectF(*p - QPointF(60, 60), QSizeF(120, 120))) : std::nullopt;
    }
    if (type == u"angle_mark") {
        QRectF box;
        for (const char16_t* k : {u"p1", u"v", u"p2"}) {
            const auto p = pointOf(obj.value(k));
            // If any of p1, v or p2 is unreadable, the angle mark has no box.
            if (!p)
                return std::nullopt;
            box = box.isNull() ? QRectF(*p, QSizeF(0, 0)) : box.united(QRectF(*p, QSizeF(0, 0)));
        }
        return box.adjusted(-60, -60, 60, 60);
    }
    if (type == u"shape") { // dynamic shapes measure their projected outline, labels and arcs
        const auto b = dynamicShapeBounds(obj);
        return b ? std::optional<QRectF>(b->adjusted(-40, -40, 40, 40)) : std::nullopt;
    }
    if (const auto box = objectBox(obj)) {
        const double lw = obj.value(u"lineWidth").toDouble(2.5);
        // The margin grows with line width. The default 2.5 gives 12 + 10 = 22, a width of 300 is
        // clamped to 200 and gives 812, and NaN gives 12.
        const double m = 12 + (std::isfinite(lw) ? std::clamp(lw, 0.0, 200.0) * 4 : 0);
        return box->adjusted(-m, -m, m, m);
    }
    return std::nullopt;
}

std::optional<QRectF> BoundsCache::get(const BoardObject& obj, StrokeGeometryCache* strokes)
{
    // The id is taken once and used both for the lookup and as the key under which the box is
    // stored.
    const QString id = obj.id();
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_items.constFind(id);
        // A stale revision falls through to a recompute, and that result overwrites the entry.
        if (it != m_items.constEnd() && it->revision == obj.revision())
            return it->box;
    }
    // The box is computed outside the lock. Two threads can both miss on the same object and
    // compute it, and the later insert wins.
    const auto box = computeObjectBounds(obj, strokes);
    const std::lock_guard lock(m_mutex);
    m_items.insert(id, Item{obj.revision(), box});
    return box;
}

} // namespace brivo::board
