/*
 * Tests of the eraser driven through a harness: each test builds a board, adds strokes or objects,
 * picks the tool and drags, then checks the objects left, their ids, their point bounds and the
 * undo depth. Together they cover cutting a stroke in two, a gesture that touches nothing, writing
 * over a picture, whole-stroke mode with a locked stroke, a radius that stays fixed on screen, and
 * erasing or switching tools with the stylus barrel button.
 */
#include "board/tools/BoardHarness.h"
#include "board/pens/StrokeData.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
// Returns n + 1 evenly spaced points from a to b, both ends included; line({100, 300}, {300, 300},
// 20) gives x = 100, 110, …, 300, the 10-unit spacing the first test relies on. n must be positive
// because it divides.
std::vector<QPointF> line(QPointF a, QPointF b, int n)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= n; ++i)
        pts.push_back(a + (b - a) * (double(i) / n));
    return pts;
}
}

TEST(EraserTool, CutsTheMiddleKeepingTheFirstPieceIdAndTheUntouchedPoints)
{
    BoardHarness b;
    const QString id = b.addStroke(line({100, 300}, {300, 300}, 20));
    b.useTool("eraser");
    // A vertical drag through x = 200 crosses the horizontal stroke once, so the stroke splits
    // into a left piece and a right piece.
    b.drag({200, 280}, {200, 320}, 4);
    ASSERT_EQ(b.objects().size(), 2u);
    const StrokeData left = readStroke(b.objects()[0]);
    const StrokeData right = readStroke(b.objects()[1]);
    EXPECT_EQ(b.objects()[0].id(), id);
    EXPECT_NE(b.objects()[1].id(), id);
    // Each piece stops more than 14 units short of x = 200, so the cut removed a band wider than
    // 28 units.
    EXPECT_LT(left.pointBounds().right(), 200 - 14);
    EXPECT_GT(right.pointBounds().left(), 200 + 14);
    EXPECT_DOUBLE_EQ(left.points.front().x, 100);
    EXPECT_DOUBLE_EQ(right.points.back().x, 300);
    // The recorded points between the cuts are kept as they were (10 units apart).
    EXPECT_DOUBLE_EQ(left.points[1].x, 110);
    // The kept points left of 186 run from 100 to 180, which is nine points, so a limit of 10
    // leaves room for at most one more.
    EXPECT_LE(left.points.size(), 10u);
    // The whole drag is one undo step, and undoing it restores the single original stroke with its
    // original id.
    EXPECT_EQ(b.undoDepth(), 1);
    b.doc.undo();
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), id);
}

TEST(EraserTool, TouchingNothingTakesNoUndoEntry)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    b.useTool("eraser");
    // The drag runs 300 units below the stroke, so nothing is in reach and no undo snapshot is
    // taken.
    b.drag({100, 600}, {400, 600});
    EXPECT_EQ(b.undoDepth(), 0);
    EXPECT_EQ(b.objects().size(), 1u);
}

TEST(EraserTool, RemovesWritingOverAPictureAndLeavesThePicture)
{
    BoardHarness b;
    const QString img = b.addRectKind("image", {100, 100, 300, 300});
    b.addStroke(line({150, 200}, {250, 200}, 10));
    b.addObject(JsonObject{{"type", "text"}, {"x", 150.0}, {"y", 240.0}, {"text", "abc"}, {"fontSize", 20.0}});
    b.useTool("eraser");
    // The first drag runs along the stroke over the picture and the second passes through the
    // text; the picture survives both.
    b.drag({140, 200}, {260, 200}, 12);
    b.drag({160, 250}, {170, 250}, 2);
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), img);
    EXPECT_EQ(b.undoDepth(), 2);                   // one per gesture
}

TEST(EraserTool, WholeModeRemovesTheStrokeAndLockedStrokesAreSkipped)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    const QString locked = b.addStroke(line({100, 400}, {300, 400}, 20));
    // Locks the second stroke by replacing it with a copy that carries locked = true.
    b.doc.replaceObject(b.find(locked)->with("locked", true));
    b.doc.mutableState().tools.eraserWhole = true;
    b.useTool("eraser");
    // In whole mode, a short drag across the stroke's right end removes the entire stroke, not
    // just a piece of it.
    b.drag({300, 290}, {300, 310}, 2);
    // This drag crosses the locked stroke from end to end, yet the stroke stays.
    b.drag({100, 390}, {300, 410}, 10);
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), locked);
}

TEST(EraserTool, RadiusIsTheSameOnScreenAtEveryZoom)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    b.setZoom(2);
    b.useTool("eraser");
    // 10 units above the stroke is 20 px on screen at zoom 2: beyond the 14 px ring.
    b.drag({150, 290}, {250, 290}, 10);
    EXPECT_EQ(b.objects().size(), 1u);
    // Five units above the stroke is 10 px on screen at zoom 2, which is inside the ring, so the
    // stroke is cut in two.
    b.drag({150, 295}, {250, 295}, 10);
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(EraserTool, StylusBarrelErasesWhileHeldAndAClickTogglesTheTool)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    // A pen press with the right button also held counts as the barrel button.
    PointerEvent e = b.event(200, 300, PointerEvent::Device::Pen);
    e.button = Qt::LeftButton;
    e.buttons = Qt::LeftButton | Qt::RightButton;
    b.router.press(e);
    e.screen = b.screenOf({200, 320});
    b.clock.advance(300);
    e.timeMs = b.clock.nowMs();
    // The pen moved 20 units down across the stroke while the barrel was held, so it erased, and
    // the release does not toggle the tool.
    b.router.release(e);
    EXPECT_EQ(b.objects().size(), 2u);             // erased while held
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth");  // and no toggle

    // A second barrel press far from any ink, released after 100 ms, erases nothing and acts as a
    // click that switches to the eraser; the next such click switches back to the smooth pen. Each
    // switch shows a toast, and the test checks its exact text.
    e.screen = b.screenOf({500, 900});
    e.timeMs = b.clock.nowMs() + 10;
    b.router.press(e);
    e.timeMs += 100;
    b.router.release(e);
    EXPECT_EQ(b.doc.state().tools.tool, "eraser");
    EXPECT_EQ(b.lastToast(), "🧽 Đã chuyển sang Tẩy (nút sườn bút)");
    e.timeMs += 100;
    b.router.press(e);
    e.timeMs += 100;
    b.router.release(e);
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth");
    EXPECT_EQ(b.lastToast(), "✏️ Đã quay lại Bút viết");
}
