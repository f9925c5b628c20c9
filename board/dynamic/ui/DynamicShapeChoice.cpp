/*
 * Wires the shape popovers and the point-name popover to the document. A card click goes through
 * pickDynamicShape and then the caller's tool switch, and tool buttons switch directly. The check
 * boxes write the 2D or 3D auto-label setting, and the chips set the current point name.
 */
#include "board/dynamic/ui/DynamicShapeChoice.h"

#include "board/dynamic/ShapePicking.h"
#include "board/dynamic/ui/PointNamePopover.h"
#include "board/dynamic/ui/ShapePopover.h"
#include "board/model/BoardDocument.h"

namespace brivo::board {

void chooseDynamicShape(BoardDocument& doc, const SwitchTool& switchTool, const QString& subtype)
{
    // An unknown subtype stops here, so the board never switches to "shape" without a valid
    // subtype.
    if (!pickDynamicShape(doc, subtype))
        return;
    switchTool(QString::fromLatin1(kShapeToolId));
}

void connectDynamicPopovers(BoardDocument& doc, SwitchTool switchTool, ShapePopover& plane, ShapePopover& solids,
                            PointNamePopover* names)
{
    // The check boxes are synced before any connection exists, and setLabelsChecked blocks
    // signals, so this sync never writes the setting back.
    plane.setLabelsChecked(doc.state().tools.auto2DLabels);
    solids.setLabelsChecked(doc.state().tools.auto3DLabels);
    for (ShapePopover* p : {&plane, &solids}) {
        // Each popover is the context object, so its connections end when it is destroyed. The
        // document is captured by reference and must outlive the popovers.
        QObject::connect(p, &ShapePopover::shapeChosen, p,
                         [&doc, switchTool](const QString& id) { chooseDynamicShape(doc, switchTool, id); });
        QObject::connect(p, &ShapePopover::toolChosen, p, [switchTool](const QString& id) { switchTool(id); });
    }
    QObject::connect(&plane, &ShapePopover::labelsToggled, &plane,
                     [&doc](bool on) { doc.mutableState().tools.auto2DLabels = on; });
    QObject::connect(&solids, &ShapePopover::labelsToggled, &solids,
                     [&doc](bool on) { doc.mutableState().tools.auto3DLabels = on; });
    // names may be null, and then no chips are wired.
    if (names)
        QObject::connect(names, &PointNamePopover::nameChosen, names, [&doc, names](const QString& n) {
            doc.mutableState().tools.currentPointName = n;
            names->hide();
        });
}

} // namespace brivo::board
