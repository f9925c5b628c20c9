/*
 * Tests the pen tools through BoardHarness. A stroke stays a draft until release and then joins
 * the list as one undo entry. Other cases cover mouse pressure from speed, stylus pressure when
 * the device gives none, smoothing, point spacing, tilt and the dynamics switch. The rest check
 * page bounds, straight lines with Shift, auto-appending a page, the fixed settings of some nibs,
 * and the number of pen tools.
 */
#include "board/input/BoardHarness.h"
#include "board/pens/StrokeData.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;
using Device = PointerEvent::Device;

namespace {
// Flags any count other than one object; on an empty list it returns an empty StrokeData so later
// checks fail instead of indexing nothing.
StrokeData onlyStroke(const BoardHarness& b)
{
    EXPECT_EQ(b.objects().size(), 1u);
    return b.objects().empty() ? StrokeData{} : readStroke(b.objects().back());
}
} // namespace

TEST(PenTool, MouseStrokeJoinsTheListWithOneUndoEntryAtRelease)
{
    BoardHarness b;
    b.down(100, 100);
    b.move(110, 100);
    b.move(120, 100);
    EXPECT_TRUE(b.objects().empty()); // the draft is not in the list
    ASSERT_NE(b.router.activeTool()->draft(), nullptr);
    // While the gesture is active the document reports it, and the harness comment says autosave
    // waits on this.
    EXPECT_TRUE(b.doc.gestureActive()); // autosave waits
    b.up(120, 100);
    EXPECT_FALSE(b.doc.gestureActive());
    const StrokeData s = onlyStroke(b);
    EXPECT_EQ(s.nib, "pen_smooth");
    EXPECT_EQ(s.points.size(), 3u);
    EXPECT_FALSE(s.penInput);
    EXPECT_EQ(b.undoDepth(), 1);
    b.doc.undo();
    EXPECT_TRUE(b.objects().empty());
}

TEST(PenTool, MousePressureFollowsSpeed)
{
    BoardHarness b;
    // stepMs is the time between harness events, so the same distance over fewer milliseconds is a
    // faster move.
    b.stepMs = 10;
    b.down(100, 100);
    b.move(101.5, 100); // 1.5 units in 10 ms
    b.stepMs = 1;
    b.move(111.5, 100); // 10 units in 1 ms
    b.up(111.5, 100);
    const StrokeData s = onlyStroke(b);
    ASSERT_EQ(s.points.size(), 3u);
    EXPECT_DOUBLE_EQ(s.points[0].p, 0.55);
    EXPECT_NEAR(s.points[1].p, 0.85 - 0.17 * 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(s.points[2].p, 0.24);
}

TEST(PenTool, StylusWithoutPressureStartsLowAndFades)
{
    BoardHarness b;
    // Zero pressure stands for a stylus that reports none.
    b.pressure = 0;
    b.down(100, 100, Device::Pen);
    for (int i = 1; i <= 5; ++i)
        b.move(100 + 10 * i, 100, Device::Pen);
    b.up(150, 100, Device::Pen);
    const StrokeData s = onlyStroke(b);
    ASSERT_EQ(s.points.size(), 6u);
    EXPECT_TRUE(s.penInput);
    // Pressure starts at 0.2 and is multiplied by 0.85 at each point (0.17, 0.1445, 0.122825),
    // then stays at 0.12 once the next step would fall below it.
    const double expected[] = {0.2, 0.17, 0.1445, 0.122825, 0.12, 0.12};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(s.points[i].p, expected[i], 1e-9) << i;
}

TEST(PenTool, StylusSmoothingSpacingAndTilt)
{
    BoardHarness b;
    b.tilt = {30, 40};
    b.down(100, 100, Device::Pen);
    b.move(110, 100, Device::Pen);   // a fast move is damped less: 9.2
    b.move(113.2, 100, Device::Pen); // 4 units from the last point: 3.12
    b.move(112.9, 100, Device::Pen); // closer than 0.75: dropped
    b.tilt = {5, 5};
    b.move(123.5, 100, Device::Pen);
    b.up(123.5, 100, Device::Pen);
    const auto& pts = b.objects().at(0).value(u"points").array();
    ASSERT_EQ(pts.size(), 4u);
    // 100 + 9.2: the first move is damped to 9.2 of its 10 units.
    EXPECT_NEAR(pts[1].object().value(u"x").toDouble(), 109.2, 1e-9);
    EXPECT_NEAR(pts[2].object().value(u"x").toDouble(), 109.2 + 3.12, 1e-9);
    EXPECT_DOUBLE_EQ(pts[0].object().value(u"tl").toDouble(), 0.71);
    EXPECT_DOUBLE_EQ(pts[0].object().value(u"ta").toDouble(), 0.93);
    // Tilt is kept on the first point, and the point written after the tilt became (5, 5) has
    // none.
    EXPECT_FALSE(pts[3].object().contains(u"tl"));
}

TEST(PenTool, StylusWithDynamicsOffWritesLikeAMouse)
{
    BoardHarness b;
    b.doc.mutableState().tools.stylusDynamics = false;
    b.tilt = {30, 40};
    b.down(100, 100, Device::Pen);
    b.move(120, 100, Device::Pen);
    b.up(120, 100, Device::Pen);
    const auto& pts = b.objects().at(0).value(u"points").array();
    EXPECT_DOUBLE_EQ(pts[0].object().value(u"p").toDouble(), 0.55);
    EXPECT_FALSE(pts[0].object().contains(u"tl"));
    EXPECT_FALSE(b.objects()[0].value(u"penInput").truthy());
}

TEST(PenTool, StaysInItsPageAndNeverStartsOffThePaper)
{
    BoardHarness b;
    b.drag({450, 2400}, {450, 2700}); // page 2 ends at 2570
    // The stroke is clipped at the bottom of its own page and does not cross into the next one.
    EXPECT_DOUBLE_EQ(onlyStroke(b).pointBounds().bottom(), getPageTopY(1) + kPageH);
    b.drag({450, 1297}, {450, 1400}); // the gap between pages 1 and 2
    b.drag({-20, 500}, {100, 500});   // the desk
    EXPECT_EQ(b.objects().size(), 1u);
    // Strokes starting in the gap between pages or on the desk add nothing and take no undo entry.
    EXPECT_EQ(b.undoDepth(), 1);
}

TEST(PenTool, ShiftDrawsAStraightLineThenWritingContinues)
{
    BoardHarness b;
    b.down(100, 100);
    b.move(110, 105);
    b.mods = Qt::ShiftModifier;
    b.move(200, 150);
    b.move(300, 100);
    // With Shift held the draft is only the start point and the pointer, a straight line.
    EXPECT_EQ(readStroke(*b.router.activeTool()->draft()).points.size(), 2u);
    b.mods = {};
    b.move(310, 100);
    b.up(310, 100);
    const StrokeData s = onlyStroke(b);
    ASSERT_EQ(s.points.size(), 3u);
    EXPECT_DOUBLE_EQ(s.points[1].x, 300);
    EXPECT_DOUBLE_EQ(s.points[1].p, 0.6);
}

TEST(PenTool, StrokeNearTheLastPageBottomAppendsAPageUndoneWithIt)
{
    struct Case {
        double aboveBottom;
        bool appends;
    };
    // Ending within 95 units of the last page's bottom appends a page; ending 100 units above does
    // not.
    for (const Case c : {Case{50, true}, Case{100, false}, Case{95, true}}) {
        BoardHarness b;
        const double bottom = getPageTopY(2) + kPageH;
        b.drag({300, bottom - 200}, {320, bottom - c.aboveBottom});
        EXPECT_EQ(b.doc.content().pageCount, c.appends ? 4 : 3) << c.aboveBottom;
        if (!c.appends)
            continue;
        EXPECT_EQ(b.lastToast(), "Đã tự động nối thêm Trang 4 bên dưới!");
        // One undo removes both the appended page and the stroke.
        b.doc.undo();
        EXPECT_EQ(b.doc.content().pageCount, 3);
        EXPECT_TRUE(b.objects().empty());
    }
}

TEST(PenTool, HighlighterAndFountainAreSolidWithTheirSettings)
{
    BoardHarness b;
    // The dashed style is set for all pens, but only the marker keeps it; highlighter and fountain
    // pens are stored solid.
    b.doc.mutableState().tools.dashStyle = "dashed";
    b.useTool("pen_highlighter");
    b.drag({100, 100}, {200, 100});
    b.useTool("pen_fountain");
    b.drag({100, 200}, {200, 200});
    b.useTool("pen_marker");
    b.drag({100, 300}, {200, 300});
    ASSERT_EQ(b.objects().size(), 3u);
    const BoardObject& hl = b.objects()[0];
    EXPECT_EQ(hl.value(u"dashStyle").toString(), "solid");
    EXPECT_DOUBLE_EQ(hl.value(u"alpha").toDouble(), 0.32);
    EXPECT_EQ(hl.value(u"color").toString(), "#eab308");
    EXPECT_DOUBLE_EQ(hl.value(u"lineWidth").toDouble(), 5);
    EXPECT_EQ(b.objects()[1].value(u"dashStyle").toString(), "solid");
    EXPECT_EQ(b.objects()[2].value(u"dashStyle").toString(), "dashed");
}

TEST(PenTool, EveryPenOfTheTableIsATool)
{
    BoardHarness b;
    int pens = 0;
    for (const QString& id : b.tools.ids())
        pens += id.startsWith("pen_");
    // The test expects 25 registered tool ids starting with pen_.
    EXPECT_EQ(pens, 25);
}
