/*
 * Wires dynamic geometry into the window. It creates the plane and solid shape popovers and the
 * point-name popover, and adds side bar buttons that each toggle one popover while closing the
 * other and any open popovers. It routes the popovers' tool requests to the window's tool switcher
 * and shows the name chips when the point tool is chosen. It also sets the canvas's double-tap
 * editors for points and angle marks. The lambdas capture the window and document by reference, so
 * both must outlive these widgets.
 */
#include "board/ui/ShapeActions.h"

#include "board/dynamic/ShapeCommands.h"
#include "board/dynamic/ui/DynamicShapeChoice.h"
#include "board/dynamic/ui/PointNamePopover.h"
#include "board/dynamic/ui/ShapePopover.h"
#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "board/modes/ToolSwitcher.h"
#include "board/tools/AngleBuilderTool.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/SideBar.h"
#include "board/ui/WindowParts.h"

#include <QInputDialog>
#include <QToolButton>

namespace brivo::board {
namespace {

// Asks for a point's new name without blocking the event loop; the answer takes one undo step.
void askPointName(WindowParts& window, BoardDocument& doc, const QString& pointId)
{
    // The dialog deletes itself on close, and open() does not block; a rename runs only on
    // textValueSelected, so cancelling changes nothing.
    auto* dialog = new QInputDialog(&window.widget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Đổi tên điểm"));
    dialog->setLabelText(pointRenamePrompt());
    QObject::connect(dialog, &QInputDialog::textValueSelected, &window.widget(),
                     [&doc, pointId](const QString& answer) { renamePointOnBoard(doc, pointId, answer); });
    dialog->open();
}

} // namespace

void installShapeActions(WindowParts& window, BoardDocument& doc)
{
    auto* plane = new ShapePopover(false, &window.widget());
    auto* solids = new ShapePopover(true, &window.widget());
    auto* names = new PointNamePopover(&window.widget());
    // The name chips stay hidden until the point tool is chosen.
    names->hide();

    // No click handler is passed, so SideBar connects nothing; the clicks are wired below, where
    // the lambda can use the button to place its popover.
    QToolButton* planeButton =
        window.sideBar().addButton(SideBar::Mathematics, QStringLiteral("btnSideFig2D"), QStringLiteral("Hình 2D"),
                                   QStringLiteral("Vẽ & sửa Hình phẳng 2D: tam giác, tứ giác, đường tròn… kéo đỉnh tự do"), {});
    QToolButton* solidButton =
        window.sideBar().addButton(SideBar::Mathematics, QStringLiteral("btnSideFig3D"), QStringLiteral("Hình 3D"),
                                   QStringLiteral("Vẽ & xoay Hình không gian 3D: chóp, lăng trụ, hộp, trụ, nón, cầu"), {});
    // Closing the open popovers and hiding the other shape popover first means at most one shape
    // catalogue is open after the toggle.
    QObject::connect(planeButton, &QToolButton::clicked, plane, [&window, plane, solids, planeButton] {
        window.closePopovers();
        solids->hide();
        plane->toggleBelow(planeButton, window.panelClearLeft());
    });
    QObject::connect(solidButton, &QToolButton::clicked, solids, [&window, plane, solids, solidButton] {
        window.closePopovers();
        plane->hide();
        solids->toggleBelow(solidButton, window.panelClearLeft());
    });

    connectDynamicPopovers(
        doc, [&window](const QString& id) { window.tools().request(id); }, *plane, *solids, names);
    // The point tool shows its name chips beside the side bar.
    for (ShapePopover* p : {plane, solids})
        QObject::connect(p, &ShapePopover::toolChosen, names, [&window, names, planeButton](const QString& tool) {
            if (tool != u"point_builder")
                return;
            // Sized before moving so the chips have their final size when shown. They sit 8 px
            // right of the 2D button, top-aligned, in window coordinates, and raise() keeps them
            // above sibling widgets.
            names->adjustSize();
            names->move(planeButton->mapTo(&window.widget(), QPoint(planeButton->width() + 8, 0)));
            names->show();
            names->raise();
        });

    DoubleTapEditors& editors = window.canvas().toolContext().editors;
    // These assignments replace any editors already set on the tool context.
    editors.renamePoint = [&window, &doc](const QString& id) { askPointName(window, doc, id); };
    editors.cycleAngleMark = [&doc](const QString& id) { cycleAngleMarkMode(doc, id); };
}

} // namespace brivo::board
