/*
 * Dispatches drawing by object type through a table that is built on the first call.
 * registerObjectDrawer adds a drawer or replaces an existing one. renderSingleObject skips null
 * objects, types with no entry and empty functions. It brackets each drawer with save/restore, so
 * pen, transform or clip changes made by one object do not reach the next.
 */
#include "board/render/ObjectRenderer.h"

#include "board/render/DynamicDrawers.h"
#include "board/render/FigureDrawer.h"
#include "board/render/ImageDrawer.h"
#include "board/render/StrokeDrawer.h"
#include "board/render/TextDrawer.h"

#include <QHash>
#include <QPainter>

namespace brivo::board {
namespace {

QHash<QString, ObjectDrawer>& drawers()
{
    // A function-local static, so the table exists before any registration, whatever the order in
    // which statics start up.
    static QHash<QString, ObjectDrawer> table{
        {QStringLiteral("stroke"), drawStrokeObject},
        {QStringLiteral("text"), drawTextObject},
        {QStringLiteral("image"), drawImageObject},
        {QStringLiteral("figure"), drawFigureObject},
        {QStringLiteral("shape"), drawShapeObject},
        {QStringLiteral("point"), drawPointObject},
        {QStringLiteral("dyn_segment"), drawDynSegmentObject},
        {QStringLiteral("angle_mark"), drawAngleMarkObject},
    };
    return table;
}

} // namespace

void registerObjectDrawer(const QString& type, ObjectDrawer drawer)
{
    drawers().insert(type, std::move(drawer));
}

bool hasObjectDrawer(const QString& type)
{
    return drawers().contains(type);
}

void renderSingleObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    if (obj.isNull())
        return;
    const auto it = drawers().constFind(obj.type());
    // Registering an empty std::function leaves the type in the table but makes it draw nothing.
    if (it == drawers().constEnd() || !*it)
        return;
    p.save();
    (*it)(p, obj, ctx);
    p.restore();
}

} // namespace brivo::board
