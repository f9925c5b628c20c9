#include "board/dynamic/ui/DynamicShapeChoice.h"

#include "board/dynamic/ShapePicking.h"
#include "board/dynamic/ui/PointNamePopover.h"
#include "board/dynamic/ui/ShapePopover.h"
#include "board/input/PointerRouter.h"
#include "board/model/BoardDocument.h"

namespace brivo::board {

void chooseDynamicShape(BoardDocument& doc, PointerRouter& router, const QString& subtype)
{
    if (!pickDynamicShape(doc, subtype))
        return;
    router.setTool(QString::fromLatin1(kShapeToolId));
}

void connectDynamicPopovers(BoardDocument& doc, PointerRouter& router, ShapePopover& plane, ShapePopover& solids,
                            PointNamePopover* names)
{
    plane.setLabelsChecked(doc.state().tools.auto2DLabels);
    solids.setLabelsChecked(doc.state().tools.auto3DLabels);
    for (ShapePopover* p : {&plane, &solids})
        QObject::connect(p, &ShapePopover::shapeChosen, p,
                         [&doc, &router](const QString& id) { chooseDynamicShape(doc, router, id); });
    QObject::connect(&plane, &ShapePopover::labelsToggled, &plane,
                     [&doc](bool on) { doc.mutableState().tools.auto2DLabels = on; });
    QObject::connect(&solids, &ShapePopover::labelsToggled, &solids,
                     [&doc](bool on) { doc.mutableState().tools.auto3DLabels = on; });
    if (names)
        QObject::connect(names, &PointNamePopover::nameChosen, names,
                         [&doc](const QString& n) { doc.mutableState().tools.currentPointName = n; });
}

} // namespace brivo::board
