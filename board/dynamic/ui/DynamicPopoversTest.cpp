// The shape popovers: cards per category, a click picks the shape on the board and switches
// to the shape tool; the check boxes and point chips reach the tool settings.
#include "board/dynamic/ui/DynamicShapeChoice.h"
#include "board/dynamic/ui/PointNamePopover.h"
#include "board/dynamic/ui/ShapePopover.h"
#include "board/input/BoardHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

namespace brivo::board {
namespace {

TEST(DynamicPopovers, CardsPickShapesAndSettingsFollow)
{
    BoardHarness b;
    QWidget window;
    window.resize(1000, 700);
    window.show();
    ShapePopover plane(false, &window), solids(true, &window);
    PointNamePopover names(&window);
    connectDynamicPopovers(
        b.doc, [&b](const QString& id) { b.router.setTool(id); }, plane, solids, &names);
    EXPECT_EQ(plane.objectName(), QStringLiteral("popover2D"));
    // The catalogue cards and the three tools that work on placed shapes.
    EXPECT_EQ(plane.findChildren<QToolButton*>().size(), 12 + 3);
    EXPECT_EQ(solids.findChildren<QToolButton*>().size(), 10 + 3);

    QToolButton sideButton(&window);
    sideButton.setGeometry(10, 10, 60, 40);
    solids.toggleBelow(&sideButton, 74); // a side column 74 px wide holds the button
    EXPECT_TRUE(solids.isVisible());
    EXPECT_EQ(solids.x(), 74 + 8);
    EXPECT_EQ(solids.y(), 58);

    solids.findChild<QToolButton*>(QStringLiteral("shapeCard_cone"))->click();
    EXPECT_FALSE(solids.isVisible());
    EXPECT_EQ(b.doc.state().tools.currentShapeSubtype, QStringLiteral("cone"));
    EXPECT_EQ(b.router.toolId(), QStringLiteral("shape"));
    EXPECT_EQ(b.lastToast(), QString::fromUtf8("Đã chọn Hình nón tròn xoay — Kéo chuột trên trang vở để vẽ!"));

    plane.findChild<QCheckBox*>(QStringLiteral("chk2DLabels"))->setChecked(false);
    EXPECT_FALSE(b.doc.state().tools.auto2DLabels);
    EXPECT_TRUE(b.doc.state().tools.auto3DLabels);
    plane.findChild<QToolButton*>(QStringLiteral("shapeTool_angle_builder"))->click();
    EXPECT_EQ(b.router.toolId(), QStringLiteral("angle_builder"));
    names.findChild<QToolButton*>(QStringLiteral("pointChip_H"))->click();
    EXPECT_EQ(b.doc.state().tools.currentPointName, QStringLiteral("H"));
}

} // namespace
} // namespace brivo::board
