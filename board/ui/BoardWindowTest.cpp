/*
 * Drives the board window end to end under Qt Test. Each test builds a fresh window over its own
 * document and in-memory settings store, finds widgets by object name, and works them with
 * simulated clicks, key presses and enter or help events. It then checks the tool state in the
 * document, the stored settings, widget visibility and on-screen geometry. A paint counter filters
 * the canvas's events to measure repaints. The last test checks the static popover placement
 * function against fixed rectangles without building a window.
 */
#include "board/ui/BoardWindow.h"

#include "board/modes/FocusModes.h"
#include "board/modes/ToolSwitcher.h"
#include "board/render/PaperTable.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardTips.h"
#include "board/ui/BottomBar.h"
#include "board/ui/ColourPanel.h"
#include "board/ui/Popover.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

// Per-test fixture. The window is built from doc and settings, and members are destroyed in
// reverse declaration order, so w goes before the document and store it was given.
struct Window {
    BoardDocument doc;
    brivo::MemorySettingsStore settings;
    std::unique_ptr<BoardWindow> w;

    // The default size matches the window rectangle used in the placement test. Showing the window
    // and processing events lets layout and visibility settle before any test queries them.
    explicit Window(QSize size = {1280, 800})
    {
        w = std::make_unique<BoardWindow>(doc, settings);
        w->resize(size);
        w->show();
        QCoreApplication::processEvents();
    }
    // Looks up a descendant of the window by object name and returns null when there is none; T
    // defaults to QWidget.
    template <typename T = QWidget> T* find(const char* name) const { return w->findChild<T*>(QString::fromLatin1(name)); }
    // A missing button records a non-fatal failure that carries its name, then the pointer is
    // returned as found.
    QToolButton* button(const char* name) const
    {
        QToolButton* b = find<QToolButton>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // True only if the widget exists and would be visible whenever the window is, so hidden
    // ancestors such as a hidden bar also count as not shown.
    bool shown(const char* name) const
    {
        QWidget* c = find(name);
        return c && c->isVisibleTo(w.get());
    }
    QString tool() const { return doc.state().tools.tool; }
    // Keys are delivered to the canvas widget, so shortcuts are exercised the way the writing
    // surface receives them.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&w->canvas(), Qt::Key(k), m); }
};

// Counts the surface's paints while something happens.
struct PaintCounter : QObject {
    // Reset by the test before the action it measures.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint event through, so counting never changes what the canvas
        // draws.
        return false;
    }
};

} // namespace

// Built controls must be visible, controls of later features must not exist at all, and the
// startup texts and toast must be in place.
TEST(BoardWindow, RegionsCarryTheirNamesTextsAndOnlyBuiltControls)
{
    Window t;
    for (const char* id : {"topBar",        "btnBackWeb",      "btnUndo",         "btnRedo",
                           "btnPaperPick",  "penDock",         "pen_smooth",      "pen_fountain",
                           "pen_chalk",     "pen_highlighter", "btnPenExtra",     "eraser",
                           "select",        "btnLasso",        "laser",           "pan",
                           "pageIndicator", "btnPenOnly",      "btnTouchOpts",    "btnFocusMode",
                           "sideBar",       "btnTheme",        "canvasContainer", "boardCanvas",
                           "vScrollTrack",  "bottomBar",       "zoomPill",        "btnZoomOut",
                           "btnZoomReset",  "btnZoomIn",       "quickPenBar",     "btnQuickEraserToggle",
                           "btnImportImg",  "btnExportPdf",    "btnSideFig2D",    "btnSideFig3D",
                           "btnShortcuts"})
        EXPECT_TRUE(t.shown(id)) << id;
    // Null rather than merely hidden: these widgets must not be created.
    for (const char* later :
         {"line_tool", "btnSShape", "text_note", "btnClearAll", "btnCursorPick", "btnFullscreen", "btnSideOxy", "btnStickers"})
        EXPECT_EQ(t.find(later), nullptr) << later;
    EXPECT_FALSE(t.shown("focusBar"));
    EXPECT_FALSE(t.shown("saveStatus"));
    EXPECT_EQ(t.button("btnBackWeb")->text(), "Bảng viết");
    EXPECT_EQ(t.button("btnBackWeb")->toolTip(), "Về trang chủ Brivo (danh sách vở)");
    EXPECT_EQ(t.button("btnPaperPick")->text(), "Vở kẻ ngang lề đỏ");
    EXPECT_EQ(t.find<QLabel>("pageIndicator")->text(), "Trang 1 / 3");
    EXPECT_TRUE(t.find("topBar")->isAncestorOf(t.find("pageIndicator")));
    EXPECT_EQ(t.button("btnTheme")->text(), "Nền tối");
    EXPECT_EQ(t.button("btnFocusMode")->toolTip(), "Chế độ Tập trung / Đọc: ẩn thanh công cụ tối đa diện tích viết (Alt+F)");
    EXPECT_EQ(t.button("btnZoomReset")->text(), "100%");
    // The toast appears after startup, so the test polls for up to 500 ms instead of checking at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.shown("toastMsg"); }, 500));
    EXPECT_EQ(t.find<QLabel>("toastMsg")->text(), "Sẵn sàng viết bài!");

    // A later feature's button joins the right group and closes popovers before acting.
    int clicks = 0;
    // The returned button must land inside the top bar, and one click must run the callback
    // exactly once.
    QToolButton* pdf = t.w->addTopBarButton("btnLater", "Sau", "Một nút của tính năng sau", [&] { ++clicks; });
    QTest::mouseClick(pdf, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(t.find("topBar")->isAncestorOf(pdf));
}

// Tool choice through dock clicks, single-key shortcuts, the lasso mode popover and the pen
// picker, with the bottom bar's tag and sections following each change.
TEST(BoardWindow, DockKeysAndPickerChooseToolsAndTheBarFollows)
{
    Window t;
    QTest::mouseClick(t.button("pen_highlighter"), Qt::LeftButton);
    EXPECT_EQ(t.tool(), "pen_highlighter");
    EXPECT_TRUE(t.button("pen_highlighter")->isChecked());
    EXPECT_TRUE(t.shown("highlighterControl"));
    EXPECT_FALSE(t.shown("dashGroup"));
    EXPECT_EQ(t.button("barToolTag")->text(), "Dạ quang");

    t.key(Qt::Key_E);
    EXPECT_EQ(t.tool(), "eraser");
    EXPECT_TRUE(t.shown("eraserControl"));
    EXPECT_FALSE(t.shown("colorPalette"));
    // One press of ] grows the eraser to the 28 entry, and the size is written to the settings
    // store as text.
    t.key(Qt::Key_BracketRight);
    EXPECT_EQ(t.settings.value("brEraserSize"), "28");

    // A first click only selects the lasso. A second click on the already active lasso opens its
    // mode popover.
    QTest::mouseClick(t.button("btnLasso"), Qt::LeftButton);
    EXPECT_EQ(t.tool(), "lasso");
    EXPECT_FALSE(t.find("popoverLasso")->isVisible());
    QTest::mouseClick(t.button("btnLasso"), Qt::LeftButton); // again: the two modes
    ASSERT_TRUE(t.find("popoverLasso")->isVisible());
    // Choosing a mode stores it, closes the popover and leaves the lasso as the tool.
    QTest::mouseClick(t.find("popoverLasso")->findChild<QToolButton*>("lassoMode_rect"), Qt::LeftButton);
    EXPECT_EQ(t.settings.value("brLassoMode"), "rect");
    EXPECT_FALSE(t.find("popoverLasso")->isVisible());
    EXPECT_EQ(t.tool(), "lasso");

    t.key(Qt::Key_H);
    EXPECT_EQ(t.tool(), "pan");
    // The pan tool hides the whole bottom bar, not just its sections.
    EXPECT_FALSE(t.find("bottomBar")->isVisible());
    EXPECT_TRUE(t.button("pan")->isChecked());

    t.key(Qt::Key_M);
    // The pen picker is expected as a top-level window, so it is looked up among the application's
    // top-level widgets.
    QWidget* picker = QApplication::topLevelWidgets().contains(t.find("popoverPen")) ? t.find("popoverPen") : nullptr;
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    QTest::mouseClick(picker->findChild<QToolButton*>("penCard_pen_pencil"), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(t.tool(), "pen_pencil");
    // The pencil has no dock button of its own, so the extra-pen button lights. The tag gains a ▾
    // and reopens the picker when clicked.
    EXPECT_TRUE(t.button("btnPenExtra")->isChecked());
    EXPECT_EQ(t.button("barToolTag")->text(), "Bút chì ▾");
    QTest::mouseClick(t.button("barToolTag"), Qt::LeftButton);
    EXPECT_TRUE(picker->isVisible());
    // Hidden by hand because the picker is its own top-level window.
    picker->hide();
}

// The 2D and 3D catalogues pick shapes and builder tools, and only one catalogue is open at a
// time.
TEST(BoardWindow, ShapeCataloguesPickShapesAndTheirTools)
{
    Window t;
    QTest::mouseClick(t.button("btnSideFig2D"), Qt::LeftButton);
    ASSERT_TRUE(t.shown("popover2D"));
    QTest::mouseClick(t.button("shapeCard_triangle"), Qt::LeftButton);
    EXPECT_FALSE(t.shown("popover2D"));
    EXPECT_EQ(t.tool(), "shape");
    QTest::mouseClick(t.button("btnSideFig3D"), Qt::LeftButton);
    ASSERT_TRUE(t.shown("popover3D"));
    QTest::mouseClick(t.button("btnSideFig2D"), Qt::LeftButton); // one catalogue at a time
    EXPECT_FALSE(t.shown("popover3D"));
    QTest::mouseClick(t.button("shapeTool_point_builder"), Qt::LeftButton);
    EXPECT_EQ(t.tool(), "point_builder");
    EXPECT_TRUE(t.shown("popoverPointLabel"));
    // While the point builder is active, A switches to the angle builder.
    t.key(Qt::Key_A);
    EXPECT_EQ(t.tool(), "angle_builder");
}

TEST(BoardWindow, SwatchesWidthSliderAndTheHighlighterColour)
{
    Window t;
    // Swatches are the palette's tool buttons in creation order: seven colour swatches at 0–6,
    // then the custom picker.
    auto swatch = [&](int i) { return t.find("colorPalette")->findChildren<QToolButton*>()[i]; };
    QTest::mouseClick(swatch(1), Qt::LeftButton); // blue ink
    EXPECT_EQ(t.doc.state().tools.color, "#1d4ed8");
    EXPECT_TRUE(swatch(1)->isChecked());
    // Key 4 selects the highlighter, whose own colour lights the last swatch. Clicking swatch 2
    // then sets the highlighter colour, and Key 1 returns to a pen that still shows blue.
    t.key(Qt::Key_4);
    EXPECT_TRUE(swatch(6)->isChecked()); // the highlighter's yellow
    QTest::mouseClick(swatch(2), Qt::LeftButton);
    t.key(Qt::Key_1);
    EXPECT_TRUE(swatch(1)->isChecked());
    EXPECT_EQ(t.doc.state().tools.highlighterColor, "#dc2626");

    QTest::mouseClick(t.button("customColorPicker"), Qt::LeftButton);
    QWidget* panel = t.find("colorPanel");
    ASSERT_TRUE(panel && panel->isVisible());
    // The colour panel opens above the bar: its bottom edge is not below the picker button's top.
    EXPECT_LE(panel->geometry().bottom(), t.button("customColorPicker")->mapToGlobal(QPoint(0, 0)).y()); // above the bar
    // Choosing a panel colour closes the panel and sets the ink. Because no swatch matches, the
    // custom picker lights instead of a swatch.
    QTest::mouseClick(panel->findChildren<QToolButton*>()[3], Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(t.doc.state().tools.color, ColourPanel::colours()[3]);
    EXPECT_TRUE(t.button("customColorPicker")->isChecked());
    EXPECT_FALSE(swatch(1)->isChecked());

    auto* slider = t.find<QSlider>("strokeWidthSlider");
    // The slider stores doubled widths, so value 12 becomes a line width of 6.
    slider->setValue(12);
    EXPECT_DOUBLE_EQ(t.doc.state().tools.lineWidth, 6);
    // Key 2 picks the fountain pen, whose width 2.5 shows as slider value 5.
    t.key(Qt::Key_2);
    EXPECT_EQ(slider->value(), 5); // the fountain bucket keeps 2.5
}

TEST(BoardWindow, ReadingModeKeepsTheHandWhateverKeyIsPressed)
{
    Window t;
    // Entering focus in its reading variant offers a write button, and number keys must not leave
    // the hand tool.
    t.w->modes().enterFocus(true);
    EXPECT_TRUE(t.shown("focusBar"));
    EXPECT_TRUE(t.shown("focusWrite"));
    EXPECT_FALSE(t.shown("focusRead"));
    t.key(Qt::Key_1);
    EXPECT_EQ(t.tool(), "pan");
    // Pressing write switches to the smooth pen and swaps in the read button.
    QTest::mouseClick(t.button("focusWrite"), Qt::LeftButton);
    EXPECT_EQ(t.tool(), "pen_smooth");
    EXPECT_TRUE(t.shown("focusRead"));
}

// Hiding the top, side and bottom bars in focus mode must enlarge the canvas in both directions,
// and Escape must restore the exact size.
TEST(BoardWindow, FocusModeGivesTheSurfaceTheRoomOfTheBars)
{
    Window t;
    const QSize before = t.w->canvas().size();
    QTest::mouseClick(t.button("btnFocusMode"), Qt::LeftButton);
    // Lets the layout apply the hidden bars before the canvas is measured.
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.shown("topBar"));
    EXPECT_FALSE(t.shown("bottomBar"));
    EXPECT_FALSE(t.shown("sideBar"));
    EXPECT_TRUE(t.shown("focusBar"));
    const QSize during = t.w->canvas().size();
    EXPECT_GT(during.width(), before.width());
    EXPECT_GT(during.height(), before.height());
    t.key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.shown("topBar"));
    EXPECT_FALSE(t.shown("focusBar"));
    EXPECT_EQ(t.w->canvas().size(), before);
}

// A short press on a quick-pen slot applies its preset. A long hold stores the current pen into
// the slot and leaves the tool unchanged.
TEST(BoardWindow, QuickPenClickAppliesAndHoldSaves)
{
    Window t;
    QToolButton* slot3 = t.find("quickPenBar")->findChild<QToolButton*>("quickPen3");
    ASSERT_NE(slot3, nullptr);
    QTest::mousePress(slot3, Qt::LeftButton);
    // 150 ms stays under the hold threshold, while the 650 ms press below passes it.
    QTest::qWait(150);
    QTest::mouseRelease(slot3, Qt::LeftButton);
    EXPECT_EQ(t.doc.state().tools.color, "#dc2626");
    EXPECT_DOUBLE_EQ(t.doc.state().tools.lineWidth, 3);
    EXPECT_TRUE(slot3->isChecked());

    // Selects the fountain pen so the hold has a pen to store.
    t.key(Qt::Key_2);
    QTest::mousePress(slot3, Qt::LeftButton);
    QTest::qWait(650);
    QTest::mouseRelease(slot3, Qt::LeftButton);
    EXPECT_EQ(t.tool(), "pen_fountain"); // saved, not applied
    EXPECT_TRUE(t.settings.value("brQuickPresets")->contains("pen_fountain"));
    EXPECT_EQ(t.find<QLabel>("toastMsg")->text(), "Đã lưu bút vào ô nhanh #3");
    EXPECT_TRUE(slot3->isChecked());

    QTest::mouseClick(t.button("btnQuickEraserToggle"), Qt::LeftButton);
    EXPECT_EQ(t.tool(), "eraser");
    EXPECT_TRUE(t.button("btnQuickEraserToggle")->isChecked());
}

// The touch-options popover opens below its button and at least 8 px inside the window's right
// edge. Turning quick pens off stores "0" and hides their bar.
TEST(BoardWindow, TouchOptionsAreStoredAndHideTheQuickPens)
{
    Window t;
    QTest::mouseClick(t.button("btnTouchOpts"), Qt::LeftButton);
    QWidget* pop = t.find("popoverTouchOpts");
    ASSERT_TRUE(pop && pop->isVisible());
    const QRect opts(t.button("btnTouchOpts")->mapToGlobal(QPoint(0, 0)), t.button("btnTouchOpts")->size());
    EXPECT_GE(pop->geometry().top(), opts.bottom());
    EXPECT_LE(pop->geometry().right(), t.w->mapToGlobal(QPoint(t.w->width(), 0)).x() - 8);
    QTest::mouseClick(pop->findChild<QToolButton*>("optQuickPens"), Qt::LeftButton);
    EXPECT_EQ(t.settings.value("brQuickPens"), "0");
    EXPECT_FALSE(t.shown("quickPenBar"));
    pop->hide();
}

// The dark theme is stored, reaches the canvas and colours the bars and popovers. A second window
// with its own store still starts light.
TEST(BoardWindow, ThemeCoversTheWholeWindowAndIsStored)
{
    Window t;
    QTest::mouseClick(t.button("btnTheme"), Qt::LeftButton);
    EXPECT_EQ(t.settings.value("brUiTheme"), "dark");
    EXPECT_EQ(t.w->canvas().theme(), Theme::Dark);
    EXPECT_EQ(t.button("btnTheme")->text(), "Nền sáng");
    // Samples one pixel near the top bar's corner; lightness below 60 counts as dark.
    const QColor topBar = t.find("topBar")->grab().toImage().pixelColor(3, 3);
    EXPECT_LT(topBar.lightness(), 60);
    QTest::mouseClick(t.button("btnPaperPick"), Qt::LeftButton);
    QWidget* papers = t.find("popoverPaper");
    ASSERT_TRUE(papers && papers->isVisible());
    EXPECT_LT(papers->grab().toImage().pixelColor(papers->width() / 2, 4).lightness(), 80);
    QTest::mouseClick(papers->findChild<QToolButton*>("paperCard_grid_sq"), Qt::LeftButton);
    EXPECT_EQ(t.doc.content().paperTemplate, "grid_sq");
    EXPECT_EQ(t.button("btnPaperPick")->text(), paperSpec(u"grid_sq").name);

    // The second window is built while the first still exists, so only its separate settings store
    // can explain the light theme.
    Window again;
    t.w.reset();
    EXPECT_EQ(again.w->theme(), Theme::Light); // its own (empty) settings
}

// The window's own tooltips replace the platform's, show a name and a key after a delay, sit
// beside their region and vanish on press.
TEST(BoardWindow, OwnTooltipsShowNameAndKeyAfterTheDelayBesideTheirRegion)
{
    Window t;
    QToolButton* theme = t.button("btnTheme");
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), theme->mapToGlobal(QPoint(2, 2)));
    // The tips filter consumes the ToolTip event, so no platform tooltip is shown.
    EXPECT_TRUE(t.w->tips().eventFilter(theme, &help)); // no platform tooltip
    QWidget* tip = t.w->tips().tipWidget();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), theme->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(theme, &enter);
    // Still hidden at 250 ms, yet visible within a further 400 ms, which bounds the delay between
    // those two times.
    QTest::qWait(250);
    EXPECT_FALSE(tip->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 400));
    const QList<QLabel*> labels = tip->findChildren<QLabel*>();
    EXPECT_EQ(labels[0]->text(), "Sáng / tối");
    EXPECT_EQ(labels[1]->text(), "Alt+Shift+D");
    EXPECT_GE(tip->geometry().left(), theme->mapToGlobal(QPoint(theme->width(), 0)).x()); // right of the sidebar
    // Pressing the button hides its tip at once.
    QTest::mousePress(theme, Qt::LeftButton);
    EXPECT_FALSE(tip->isVisible());
    QTest::mouseRelease(theme, Qt::LeftButton);

    QToolButton* undo = t.button("btnUndo");
    QEnterEvent enterUndo(QPointF(2, 2), QPointF(2, 2), undo->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(undo, &enterUndo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 600));
    // A top-bar tip goes below its button and keeps the inset from the window's left edge.
    EXPECT_GE(tip->geometry().top(), undo->mapToGlobal(QPoint(0, undo->height())).y()); // below the top bar
    EXPECT_GE(tip->geometry().left(), t.w->mapToGlobal(QPoint(0, 0)).x() + BoardTips::kInsetPx);
}

// Opening popovers, hovering for a tooltip and switching tools must not repaint the canvas more
// than once.
TEST(BoardWindow, SwitchingToolsAndPopoversDoNotRepaintTheNotebookMoreThanOnce)
{
    Window t;
    PaintCounter counter;
    t.w->canvas().installEventFilter(&counter);
    // Lets startup paints finish before the count is reset.
    QTest::qWait(50);
    counter.paints = 0;
    QTest::mouseClick(t.button("btnTouchOpts"), Qt::LeftButton);
    QTest::qWait(30);
    t.find("popoverTouchOpts")->hide();
    QTest::qWait(30);
    EXPECT_EQ(counter.paints, 0);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), t.button("eraser")->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(t.button("eraser"), &enter);
    // Long enough for the tooltip to appear, and still no canvas paint.
    QTest::qWait(450);
    EXPECT_EQ(counter.paints, 0);
    QTest::mouseClick(t.button("eraser"), Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_LE(counter.paints, 1);
    t.w->canvas().removeEventFilter(&counter);
}

TEST(Popover, PlacementKeepsClearOfTheSideBarAndTheWindowEdges)
{
    const QRect window(0, 0, 1280, 800);
    const QSize size(300, 200);
    struct Case {
        QRect anchor;
        int clearLeft;
        QPoint at;
    };
    // First case: anchor centre 620 less half of 300 gives x 470, and the anchor's lower edge at
    // 40 plus 8 gives y 48. Second: 1280 - 8 - 300 = 972. Third: 76 + 8 = 84. Fourth: 760 - 200 -
    // 8 = 552.
    const Case cases[] = {
        {{600, 10, 40, 30}, 0, {470, 48}},   // centred, 8 px below
        {{1250, 10, 30, 30}, 0, {972, 48}},  // kept 8 px inside the right edge
        {{10, 10, 30, 30}, 76, {84, 48}},    // clear of the side column
        {{600, 760, 40, 30}, 0, {470, 552}}, // no room below: above the button
    };
    for (const Case& c : cases)
        EXPECT_EQ(Popover::placement(c.anchor, size, window, c.clearLeft), c.at) << c.anchor.x() << "," << c.anchor.y();
}
