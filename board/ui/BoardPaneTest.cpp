/*
 * Tests the board pane through child widgets found by object name: the zoom buttons and page
 * indicator, wheel scrolling and zooming, plain-text toasts, and the add-page button. Each test
 * builds a fresh document, which starts with three pages, and shows the pane so that layouts and
 * sizes are real.
 */
#include "board/ui/BoardPane.h"

#include "board/ui/BoardCanvas.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {
// Looks up a child by object name and records a failure, without stopping the test, when it is
// missing.
template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
} // namespace

TEST(BoardPane, ZoomButtonsAndPageIndicator)
{
    BoardDocument doc;
    BoardPane pane(doc);
    pane.resize(1280, 800);
    pane.show();
    QCoreApplication::processEvents();
    auto* indicator = child<QLabel>(pane, "pageIndicator");
    auto* reset = child<QToolButton>(pane, "btnZoomReset");
    EXPECT_EQ(indicator->text(), "Trang 1 / 3");
    EXPECT_EQ(reset->text(), "100%");
    EXPECT_EQ(child<QToolButton>(pane, "btnZoomIn")->toolTip(), "Phóng to trang vở (Ctrl++)");
    // Nine unbounded steps of 1.15 would reach about 352%. The test expects 280%, so the zoom
    // stops at that cap.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(child<QToolButton>(pane, "btnZoomIn"), Qt::LeftButton);
    EXPECT_EQ(reset->text(), "280%");
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(reset->text(), "100%");
    QTest::mouseClick(child<QToolButton>(pane, "btnZoomOut"), Qt::LeftButton);
    // 100% divided by 1.15 is 86.96%, which rounds to 87%.
    EXPECT_EQ(reset->text(), "87%");

    pane.canvas().resetZoom();
    // At 100% zoom, a scroll of 1100 makes the second of three pages the current one.
    pane.canvas().scrollTo(1100);
    EXPECT_EQ(indicator->text(), "Trang 2 / 3");
    ASSERT_TRUE(child<QWidget>(pane, "boardCanvas"));
    ASSERT_TRUE(child<QWidget>(pane, "vScrollThumb"));
}

TEST(BoardPane, WheelScrollsAndCtrlWheelZoomsAboutThePointer)
{
    BoardDocument doc;
    BoardPane pane(doc);
    pane.resize(1280, 800);
    pane.show();
    QCoreApplication::processEvents();
    BoardCanvas& c = pane.canvas();
    c.wheelBy({0, 300}, Qt::NoModifier, {400, 300});
    // With no modifier, the wheel scrolls by exactly its pixel delta.
    EXPECT_DOUBLE_EQ(c.viewport().scrollY(), 300);
    const double yBefore = c.viewport().surfaceToDisplay({400, 300}).y();
    c.wheelBy({0, -100}, Qt::ControlModifier, {400, 300});
    // A Ctrl wheel of -100 zooms in by exp(0.16), about 1.17, and the point under the pointer
    // keeps its document position.
    EXPECT_NEAR(c.viewport().zoom(), std::exp(0.16), 1e-9);
    EXPECT_NEAR(c.viewport().surfaceToDisplay({400, 300}).y(), yBefore, 1e-9);
    // A NaN delta must leave the scroll position finite.
    c.wheelBy({0, qQNaN()}, Qt::NoModifier, {0, 0});
    EXPECT_TRUE(std::isfinite(c.viewport().scrollY()));
}

TEST(BoardPane, ToastsShowTheirTextAsPlainText)
{
    BoardDocument doc;
    BoardPane pane(doc);
    pane.show();
    emit doc.toast("<b>Không còn bước hoàn tác</b>");
    auto* toast = child<QLabel>(pane, "toastMsg");
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->textFormat(), Qt::PlainText);
}

TEST(BoardPane, TheButtonUnderTheLastPageAddsAPage)
{
    BoardDocument doc;
    BoardPane pane(doc);
    pane.resize(1280, 800);
    pane.show();
    QCoreApplication::processEvents();
    BoardCanvas& c = pane.canvas();
    // An oversized scroll is expected to stop at the end of the strip, where the add-page button
    // is in view.
    c.scrollTo(1e9); // the end of the strip
    const QRectF button = c.geometry().addPageButtonRect();
    const QPointF at = c.viewport().displayToSurface(button.center());
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_EQ(doc.content().pageCount, 4);
    EXPECT_EQ(child<QLabel>(pane, "toastMsg")->text(), "Đã thêm Trang 4 bên dưới!");
    EXPECT_EQ(c.currentPageIndex(), 3);
    // Adding the page must be a single undo step.
    doc.undo();
    EXPECT_EQ(doc.content().pageCount, 3);
}
