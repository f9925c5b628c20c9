/*
 * Exercises ToolSwitcher and StyleControls together on a ModesFixture. The tests cover colour
 * slots, per-bucket widths, the hand in reading and read-only modes, and the pen/eraser toggle.
 * They also check how the style controls split between editing a selection with undo entries and
 * setting the stored defaults.
 */
#include "board/modes/ModesFixture.h"

#include <gtest/gtest.h>

using namespace brivo::board;
using brivo::board::testing::ModesFixture;

TEST(ToolSwitching, TheHighlighterKeepsItsOwnColour)
{
    ModesFixture f;
    f.style.chooseColour("#1d4ed8");
    // Taking up the highlighter saves the chosen blue as the pen colour and loads the
    // highlighter's own colour.
    f.tools.request("pen_highlighter");
    EXPECT_EQ(f.settings().color, "#eab308");
    // Chosen under the highlighter, red lands in highlighterColor; leaving for pen_smooth saves it
    // there and brings the blue back.
    f.style.chooseColour("#dc2626");
    f.tools.request("pen_smooth");
    EXPECT_EQ(f.settings().color, "#1d4ed8");
    f.tools.request("pen_highlighter");
    EXPECT_EQ(f.settings().color, "#dc2626");
    EXPECT_EQ(f.settings().highlighterColor, "#dc2626");
}

TEST(ToolSwitching, WidthsAreRememberedPerBucket)
{
    ModesFixture f;
    f.tools.request("pen_fountain");
    f.style.setWidth(4);
    // pen_calligraphy inherits the 4 set on pen_fountain, so the two share a bucket, while
    // pen_smooth keeps its own 2.5.
    f.tools.request("pen_calligraphy");
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 4);
    f.tools.request("pen_smooth");
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 2.5);
    f.tools.request("line_tool");
    f.style.setWidth(6);
    // The 6 set on line_tool stays in its bucket and reaches none of the pens.
    for (const char* pen : {"pen_smooth", "pen_pencil", "pen_fountain", "pen_chalk", "pen_highlighter"}) {
        f.tools.request(pen);
        EXPECT_NE(f.settings().lineWidth, 6) << pen;
    }
    // pen_chalk gets the fountain bucket's 4.
    f.tools.request("pen_chalk");
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 4);
    f.tools.request("pen_highlighter");
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 5);
    // 20 is clamped to the maximum of 14.
    f.style.setWidth(20);
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 14);
}

TEST(ToolSwitching, ReadingModeAndReadOnlyBoardsKeepTheHand)
{
    ModesFixture f;
    // Every requested tool, the eraser included, ends as pan.
    f.modes.setReading(true);
    for (const char* tool : {"eraser", "pen_smooth", "select"}) {
        f.tools.request(tool);
        EXPECT_EQ(f.settings().tool, "pan") << tool;
    }
    f.modes.setReading(false);
    // A read-only board does the same with reading mode off.
    f.tools.setReadOnly(true);
    f.tools.request("pen_smooth");
    EXPECT_EQ(f.settings().tool, "pan");
}

TEST(ToolSwitching, PenEraserToggleReturnsToTheLastPen)
{
    ModesFixture f;
    f.tools.request("pen_pencil");
    f.tools.toggleEraser();
    EXPECT_EQ(f.settings().tool, "eraser");
    EXPECT_EQ(f.toasts.last(), "🧽 Đã chuyển sang Tẩy (nút sườn bút)");
    // The toggle goes back to pen_pencil, the last pen requested, not to the pen_smooth default.
    f.tools.toggleEraser();
    EXPECT_EQ(f.settings().tool, "pen_pencil");
    EXPECT_EQ(f.toasts.last(), "✏️ Đã quay lại Bút viết");
}

TEST(StyleControls, ColourOnAMixedSelectionRecoloursOnlyWhatTakesColourInOneStep)
{
    ModesFixture f;
    f.doc.addObject(ModesFixture::object("img", "image"));
    f.doc.addObject(ModesFixture::stroke("s", "pen_smooth"));
    f.tools.request("lasso");
    setSelectionIds(f.doc, {"img", "s"});
    const size_t before = f.doc.history().undoDepth();
    f.style.chooseColour("#dc2626");
    // Recolouring the stroke while skipping the image takes exactly one undo entry.
    EXPECT_EQ(f.doc.history().undoDepth(), before + 1);
    EXPECT_EQ(f.find("s")->value(u"color").toString(), "#dc2626");
    EXPECT_TRUE(f.find("img")->value(u"color").isNull());
    EXPECT_EQ(f.settings().color, "#111827"); // the defaults are left alone
}

TEST(StyleControls, TheWidthSliderIsLiveWithoutUndoWhileDashTakesAStep)
{
    ModesFixture f;
    f.doc.addObject(ModesFixture::stroke("s", "pen_smooth"));
    f.tools.request("select");
    setSelectionIds(f.doc, {"s"});
    const size_t before = f.doc.history().undoDepth();
    // 7.3 rounds to 7.5, and the slider adds no undo entry.
    f.style.setWidth(7.3);
    EXPECT_DOUBLE_EQ(f.find("s")->value(u"lineWidth").toDouble(), 7.5);
    EXPECT_EQ(f.doc.history().undoDepth(), before);
    f.style.chooseDash("dashed");
    EXPECT_EQ(f.doc.history().undoDepth(), before + 1);
    EXPECT_EQ(f.find("s")->value(u"dashStyle").toString(), "dashed");
    // The dash reaches the defaults too, even though the selection took it.
    EXPECT_EQ(f.settings().dashStyle, "dashed");
    // Undo takes back only the dash, so the stroke's dash reads empty again.
    f.doc.undo();
    EXPECT_EQ(f.find("s")->value(u"dashStyle").toString(), "");
}

TEST(StyleControls, LineEndsAndOpacityOnASelectionOrTheDefaults)
{
    ModesFixture f;
    f.doc.addObject(ModesFixture::stroke("line", "pen_smooth", 2));
    f.doc.addObject(ModesFixture::stroke("hl", "pen_highlighter"));
    f.tools.request("select");
    setSelectionIds(f.doc, {"line"});
    f.style.chooseArrow("both");
    EXPECT_EQ(f.find("line")->value(u"arrow").toString(), "both");
    f.style.chooseArrow("none");
    EXPECT_FALSE(f.find("line")->data().contains(u"arrow"));
    // While the selection takes the arrow, the stored default is not written.
    EXPECT_FALSE(f.store.value("brLineArrow"));
    setSelectionIds(f.doc, {"hl"});
    f.style.chooseOpacity(0.5);
    EXPECT_DOUBLE_EQ(f.find("hl")->value(u"alpha").toDouble(), 0.5);
    EXPECT_FALSE(f.store.value("brHlAlpha"));
    clearSelection(f.doc);
    f.style.chooseOpacity(0.2);
    // With nothing selected, the opacity becomes the default, stored as the text "0.2".
    EXPECT_EQ(f.store.value("brHlAlpha"), "0.2");
    f.style.chooseArrow("end");
    EXPECT_EQ(f.store.value("brLineArrow"), "end");
}

TEST(StyleControls, StoredToolSettings)
{
    ModesFixture f;
    f.style.chooseLassoMode("rect");
    EXPECT_EQ(f.store.value("brLassoMode"), "rect");
    EXPECT_EQ(f.toasts.last(), "Kéo một khung chữ nhật quanh phần cần chọn");
    f.style.chooseLaserSize(1.5);
    f.style.chooseLaserColour("#2563eb");
    EXPECT_EQ(f.store.value("brLaserSize"), "1.5");
    EXPECT_EQ(f.store.value("brLaserColor"), "#2563eb");
    // The fixture's eraser size sits nearest 14, so one step up gives 28; two more steps reach 50
    // and stay there.
    f.style.stepEraserSize(+1);
    EXPECT_DOUBLE_EQ(f.settings().eraserSize, 28);
    f.style.stepEraserSize(+1);
    f.style.stepEraserSize(+1);
    EXPECT_EQ(f.store.value("brEraserSize"), "50");
    f.style.stepEraserSize(-1);
    EXPECT_DOUBLE_EQ(f.settings().eraserSize, 28);
    // Reloading from the store shows that the stepped eraser size, the lasso mode and the laser
    // size were all written.
    ToolSettings reread;
    brivo::board::loadToolSettings(reread, f.store);
    EXPECT_DOUBLE_EQ(reread.eraserSize, 28);
    EXPECT_EQ(reread.lassoMode, "rect");
    EXPECT_DOUBLE_EQ(reread.laserSize, 1.5);
}

TEST(StyleControls, TextbookViewResetsASelected3DFigureInOneStep)
{
    ModesFixture f;
    // A figure without mode3 counts as a 3D figure for textbookView.
    f.doc.addObject(ModesFixture::object("fig", "figure").with("th", 1.2).with("ph", -0.2));
    f.tools.request("select");
    setSelectionIds(f.doc, {"fig"});
    const size_t before = f.doc.history().undoDepth();
    EXPECT_TRUE(f.style.textbookView());
    EXPECT_DOUBLE_EQ(f.find("fig")->value(u"th").toDouble(), -0.45);
    EXPECT_DOUBLE_EQ(f.find("fig")->value(u"ph").toDouble(), 0.32);
    EXPECT_EQ(f.doc.history().undoDepth(), before + 1);
}
