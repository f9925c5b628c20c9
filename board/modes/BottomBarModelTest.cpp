/*
 * Checks bottomBarLayout against tables of cases: the tag, sections, width label and picker flag
 * each tool gets with nothing selected, what one selected object of each kind shows, how dynamic
 * shapes set the shape flags, and how a group selection or a mouse set to select while a pen is
 * held changes the bar. Objects come from the modes fixture's builders. Every case starts from
 * default tool settings unless a field is set.
 */
#include "board/modes/BottomBarModel.h"
#include "board/modes/ModesFixture.h"

#include <gtest/gtest.h>

using namespace brivo::board;
using brivo::board::testing::ModesFixture;
using S = BarSection;

namespace {
// Builds a context holding only the tool name, so the result depends on the tool alone: nothing
// selected, not reading, not read-only, and mouse role "same".
BarLayout forTool(const QString& tool)
{
    BarContext c;
    c.tool = tool;
    return bottomBarLayout(c, ToolSettings{});
}
} // namespace

TEST(BottomBarModel, SectionsByTool)
{
    struct Case {
        const char* tool;
        const char* tag;
        QList<S> sections;
        const char* widthLabel;
        bool picker;
    };
    // Sections are listed in bar order, so a wrong order fails as well as a wrong set. Pan and
    // select get no tag and no sections but still carry the width label "Nét:". Only calligraphy
    // and pencil get a tag ending in "▾" that opens the pen picker.
    const Case cases[] = {
        {"pen_smooth", "Bút bi", {S::Colour, S::Dash, S::Width}, "Nét:", false},
        {"pen_highlighter", "Dạ quang", {S::Colour, S::Opacity, S::Width}, "Độ rộng:", false},
        {"pen_fountain", "Bút máy", {S::Colour, S::Width}, "Cỡ ngòi:", false},
        {"pen_calligraphy", "Bút thư pháp ▾", {S::Colour, S::Width}, "Cỡ ngòi:", true},
        {"pen_pencil", "Bút chì ▾", {S::Colour, S::Dash, S::Width}, "Nét:", true},
        {"pen_chalk", "Phấn / Lông", {S::Colour, S::Dash, S::Width}, "Nét:", false},
        {"line_tool", "Kẻ đường", {S::Colour, S::LineEnds, S::Snap, S::Dash, S::Width}, "Nét:", false},
        {"eraser", "Tẩy", {S::Eraser}, "Nét:", false},
        {"laser", "Laser", {S::Laser}, "Nét:", false},
        {"lasso", "Chọn vùng", {S::Lasso}, "Nét:", false},
        {"pan", "", {}, "Nét:", false},
        {"select", "", {}, "Nét:", false},
    };
    for (const Case& c : cases) {
        const BarLayout l = forTool(QString::fromLatin1(c.tool));
        EXPECT_EQ(l.tag, QString::fromUtf8(c.tag)) << c.tool;
        EXPECT_EQ(l.sections, c.sections) << c.tool;
        EXPECT_EQ(l.widthLabel, QString::fromUtf8(c.widthLabel)) << c.tool;
        EXPECT_EQ(l.tagOpensPenPicker, c.picker) << c.tool;
    }
    // With an empty tag and no sections, visible() is false, so the bar is hidden under the hand
    // tool.
    EXPECT_FALSE(forTool("pan").visible());
    EXPECT_TRUE(forTool("lasso").lassoModes);
    ToolSettings t;
    // The highlighter's colour control shows highlighterColor from the tool settings, not the
    // general colour.
    t.highlighterColor = "#dc2626";
    BarContext c;
    c.tool = "pen_highlighter";
    EXPECT_EQ(bottomBarLayout(c, t).colour, "#dc2626");
}

TEST(BottomBarModel, SingleSelectionByType)
{
    BoardObject hl = ModesFixture::stroke("h", "pen_highlighter");
    // Two points make this a two-point stroke. It is tagged as a ruled line and gets the line-ends
    // section but no snap section.
    BoardObject ruled = ModesFixture::stroke("r", "pen_smooth", 2);
    BoardObject fountain = ModesFixture::stroke("f", "pen_fountain");
    // A figure without a mode3 field is tagged as 3D; setting mode3 to false makes it 2D.
    BoardObject flatFigure = ModesFixture::object("g", "figure").with("mode3", false);
    struct Case {
        BoardObject o;
        const char* tag;
        QList<S> sections;
    };
    // Every single selection ends with the Selection section. Images and figures get nothing else,
    // and text gets colour plus the text section. The sshape kind gets dash but no colour, and a
    // fountain stroke, like the fountain pen, has no dash section.
    const Case cases[] = {
        {hl, "Dạ quang", {S::Colour, S::Opacity, S::Width, S::Selection}},
        {ruled, "Đường kẻ", {S::Colour, S::LineEnds, S::Dash, S::Width, S::Selection}},
        {ModesFixture::stroke("s", "pen_pencil"), "Nét vẽ", {S::Colour, S::Dash, S::Width, S::Selection}},
        {fountain, "Nét vẽ", {S::Colour, S::Width, S::Selection}},
        {ModesFixture::object("i", "image"), "Ảnh", {S::Selection}},
        {ModesFixture::object("g", "figure"), "Hình 3D", {S::Selection}},
        {flatFigure, "Hình 2D", {S::Selection}},
        {ModesFixture::object("t", "text"), "Chữ", {S::Colour, S::Text, S::Selection}},
        {ModesFixture::object("s", "sshape"), "Hình", {S::Dash, S::Selection}},
        {ModesFixture::object("d", "dyn_segment"), "Đoạn thẳng", {S::Colour, S::Dash, S::Width, S::Selection}},
    };
    for (const Case& c : cases) {
        BarContext ctx;
        ctx.tool = "select";
        ctx.selected = {c.o};
        const BarLayout l = bottomBarLayout(ctx, ToolSettings{});
        EXPECT_EQ(l.tag, QString::fromUtf8(c.tag)) << c.tag;
        EXPECT_EQ(l.sections, c.sections) << c.tag;
    }
    BarContext ctx;
    ctx.tool = "select";
    ctx.selected = {hl};
    const BarLayout l = bottomBarLayout(ctx, ToolSettings{});
    EXPECT_FALSE(l.dynamicShape);
    EXPECT_EQ(l.widthLabel, "Độ rộng:");
    // A selected highlighter stroke shows the width label "Độ rộng:" and opacity 0.32, and is not
    // a dynamic shape.
    EXPECT_DOUBLE_EQ(l.opacity, 0.32);
}

TEST(BottomBarModel, ShapeActionsByKindOfDynamicShape)
{
    struct Case {
        const char* category;
        const char* subtype;
        bool polygon;
    };
    // Every object of type shape is a dynamic shape. Only the 2D triangle and square count as
    // polygons, so the circle, arrow and 3D cube get no angle control.
    const Case cases[] = {{"2d", "triangle", true},
                          {"2d", "square", true},
                          {"2d", "circle", false},
                          {"2d", "arrow", false},
                          {"3d", "cube_3d", false}};
    for (const Case& c : cases) {
        BarContext ctx;
        ctx.tool = "select";
        ctx.selected = {ModesFixture::object("s", "shape").with("category", c.category).with("subtype", c.subtype)};
        const BarLayout l = bottomBarLayout(ctx, ToolSettings{});
        EXPECT_TRUE(l.dynamicShape) << c.subtype;
        EXPECT_EQ(l.dynamicPolygon, c.polygon) << c.subtype;
    }
}

TEST(BottomBarModel, MultiSelectionShowsWhatAnyMemberTakes)
{
    BarContext c;
    c.tool = "lasso";
    c.multi = true;
    // An image and a graph take neither colour nor line style, so this group shows only the lasso
    // section. The tag counts the members, the group actions show, and the lasso mode buttons
    // hide.
    c.selected = {ModesFixture::object("i", "image"), ModesFixture::object("g", "graph")};
    BarLayout l = bottomBarLayout(c, ToolSettings{});
    EXPECT_EQ(l.tag, "Đã chọn 2 mục");
    EXPECT_EQ(l.sections, (QList<S>{S::Lasso}));
    EXPECT_TRUE(l.multiActions);
    EXPECT_FALSE(l.lassoModes);
    c.selected = {ModesFixture::object("i", "image"), ModesFixture::stroke("s", "pen_smooth")};
    l = bottomBarLayout(c, ToolSettings{});
    // One stroke in the group is enough to bring in colour, dash and width, merged in the bar's
    // fixed order around Lasso.
    EXPECT_EQ(l.sections, (QList<S>{S::Colour, S::Dash, S::Lasso, S::Width}));
    c.tool = "select";
    // The same group under the select tool gets exactly the same sections, Lasso included.
    EXPECT_EQ(bottomBarLayout(c, ToolSettings{}).sections, l.sections);
}

TEST(BottomBarModel, MouseSelectingWhileAPenIsHeldKeepsTheSelectionActions)
{
    BarContext c;
    c.tool = "pen_smooth";
    c.mouseRole = "select";
    c.selected = {ModesFixture::object("i", "image")};
    // Mouse role select while a pen is held keeps the pen's sections and adds the selection
    // actions for the selected image.
    EXPECT_EQ(bottomBarLayout(c, ToolSettings{}).sections, (QList<S>{S::Colour, S::Dash, S::Width, S::Selection}));
    c.readingMode = true;
    // Reading mode and mouse role "same" each remove the selection actions again.
    EXPECT_FALSE(bottomBarLayout(c, ToolSettings{}).has(S::Selection));
    c.readingMode = false;
    c.mouseRole = "same";
    EXPECT_FALSE(bottomBarLayout(c, ToolSettings{}).has(S::Selection));
}
