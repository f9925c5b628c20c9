/*
 * Adapts the board's object list to the dynamic-geometry engine, which reads plain JSON records by
 * index and returns replacements by index. The link sync runs the engine and swaps in new objects;
 * snapping, bounds and kind tests only read records.
 */
#include "board/model/DynamicObjects.h"

#include "board/model/BoardDocument.h"
#include "figures/dynamic/ShapeProjection.h"

namespace brivo::board {

figures::ObjectRefs objectRefs(const std::vector<BoardObject>& objects)
{
    // Index k of the result is object k's record, or null for a null object, so the engine's
    // indices line up with the list.
    figures::ObjectRefs refs;
    refs.reserve(objects.size());
    for (const BoardObject& o : objects)
        refs.push_back(o.isNull() ? nullptr : &o.data());
    return refs;
}

void syncDynamicLinks(std::vector<BoardObject>& objects)
{
    for (figures::LinkedUpdate& u : figures::syncLinkedGeometry(objectRefs(objects)))
        objects[u.index] = BoardObject(std::move(u.object));
}

void installDynamicLinks(BoardDocument& doc)
{
    doc.setLinkSync(syncDynamicLinks);
}

std::optional<figures::DynamicSnap> snapOnBoard(const BoardDocument& doc, QPointF p, double radius)
{
    return figures::findMagneticSnap(objectRefs(doc.content().objects), p, radius);
}

std::optional<QRectF> dynamicShapeBounds(const BoardObject& obj)
{
    if (obj.isNull() || obj.type() != u"shape")
        return std::nullopt;
    const QRectF b = figures::getShapeBounds(figures::readShape(obj.data())).normalized();
    // normalized() flips negative widths and heights; any non-finite coordinate yields no box
    // instead of NaN bounds.
    if (!std::isfinite(b.x()) || !std::isfinite(b.y()) || !std::isfinite(b.width()) || !std::isfinite(b.height()))
        return std::nullopt;
    return b;
}

bool isSolidShape(const BoardObject& obj)
{
    return obj.type() == u"shape" && figures::readShape(obj.data()).solid;
}

bool is3dFigure(const BoardObject& obj)
{
    const JsonValue mode = obj.value(u"mode3");
    // Only an explicit boolean false turns 3D off; a missing or non-boolean mode3 leaves the
    // figure in 3D.
    return obj.type() == u"figure" && !(mode.isBool() && !mode.toBool());
}

} // namespace brivo::board
