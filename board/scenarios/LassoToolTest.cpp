/*
 * Tests the lasso tool through BoardHarness in rect and free-path modes. It covers the rule that a
 * stroke is selected when at least sixty percent of its samples are inside, and moving and scaling
 * the selected group with undo entries only for real drags. It also checks that tiny paths select
 * nothing, locked objects are skipped, and strokes on turned pages are hit where they show.
 */
#include "board/input/BoardHarness.h"
#include "board/pens/StrokeData.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

TEST(LassoTool, AStrokeNeedsSixtyPercentOfItsSamplesInside)
{
    // The stroke has 10 samples: the first `inside` ones sit inside the rectangle, and the rest
    // lie at x ≥ 400. 6 of 10 is 60% and is selected; 5 is not.
    for (const auto& [inside, selected] : {std::pair{6, true}, std::pair{5, false}}) {
        BoardHarness b;
        std::vector<QPointF> pts;
        for (int i = 0; i < 10; ++i)
            pts.push_back({i < inside ? 150.0 + i * 5 : 400.0 + i * 5, 150});
        b.addStroke(pts);
        b.doc.mutableState().tools.lassoMode = "rect";
        b.useTool("lasso");
        b.drag({100, 100}, {300, 200});
        EXPECT_EQ(b.doc.state().selection.multi.size(), selected ? 1 : 0) << inside;
        if (selected) {
            EXPECT_EQ(b.lastToast(), "Đã chọn 1 mục: kéo để di chuyển, kéo góc để phóng to / thu nhỏ, bấm màu / nét để đổi kiểu");
        }
    }
}

TEST(LassoTool, FreePathSelectsAndTheGroupMovesAndScales)
{
    BoardHarness b;
    const QString s = b.addStroke({{150, 150}, {170, 170}});
    b.addStroke({{500, 500}, {520, 520}});
    b.useTool("lasso");
    // The free path runs round a 150-unit square and ends 10 units below its start.
    b.down(100, 100);
    for (QPointF p : {QPointF(250, 100), QPointF(250, 250), QPointF(100, 250), QPointF(100, 110)})
        b.move(p.x(), p.y());
    b.up(100, 110);
    ASSERT_EQ(b.doc.state().selection.multi, QStringList{s});
    // Selecting takes no undo entry.
    EXPECT_EQ(b.undoDepth(), 0);

    b.drag({160, 160}, {161, 160}); // within 2 units: a click, no entry
    EXPECT_EQ(b.undoDepth(), 0);
    b.drag({160, 160}, {260, 160});
    EXPECT_EQ(b.undoDepth(), 1);
    // The 100-unit drag moves the stroke's first point from x = 150 to 250.
    EXPECT_DOUBLE_EQ(readStroke(*b.find(s)).points[0].x, 250);

    // Scale from the bottom-right corner of the frame about the top-left one by 4.
    const QRectF box = *b.ctx.boxes.get(*b.find(s));
    // The handle frame lies 8 units outside the stroke's box.
    const QRectF frame = box.adjusted(-8, -8, 8, 8);
    const QPointF far = frame.topLeft() + (frame.bottomRight() - frame.topLeft()) * 4;
    b.drag(frame.bottomRight(), far, 8);
    EXPECT_EQ(b.undoDepth(), 2);
    // The line width ends at 5 after the scale.
    EXPECT_NEAR(b.find(s)->value(u"lineWidth").toDouble(), 5, 1e-9);
}

TEST(LassoTool, ATinyPathSelectsNothingAndLockedObjectsAreSkipped)
{
    BoardHarness b;
    const QString s = b.addStroke({{150, 150}, {152, 152}});
    b.doc.replaceObject(b.find(s)->with("locked", true));
    b.doc.mutableState().tools.lassoMode = "rect";
    b.useTool("lasso");
    // A 6 by 6 rectangle counts as a tiny path and selects nothing; the larger one covers the
    // stroke but skips it because it is locked.
    b.drag({148, 148}, {154, 154});
    EXPECT_TRUE(b.doc.state().selection.multi.isEmpty());
    b.drag({100, 100}, {300, 300});
    EXPECT_TRUE(b.doc.state().selection.multi.isEmpty());
}

TEST(LassoTool, SeesObjectsWhereTurnedPagesShowThem)
{
    // Page 0 turned a quarter: a stored horizontal stroke through its centre shows upright at
    // display x 450; a short stroke at the top of page 1 shows at display y ≈ 703.
    for (const char* mode : {"rect", "free"}) {
        BoardHarness b;
        b.doc.mutableState().content.pageRot = {{0, 90}};
        const QString onTurned = b.addStroke({{400, 654}, {450, 654}, {500, 654}});
        b.addStroke({{440, 1320}, {460, 1320}});
        b.doc.mutableState().tools.lassoMode = mode;
        b.useTool("lasso");
        // A band across the whole column, wider than the page, around the upright stroke.
        const QPolygonF band{QPointF(-40, 300), QPointF(940, 300), QPointF(940, 390), QPointF(-40, 390)};
        // Converts a display point to the screen coordinates the router expects, taking the page
        // turn into account.
        auto at = [&](QPointF d) { return b.viewport.displayToSurface(d); };
        PointerEvent e = b.event(0, 0);
        e.screen = at(band[0]);
        e.button = Qt::LeftButton;
        e.buttons = Qt::LeftButton;
        b.router.press(e);
        e.button = Qt::NoButton;
        const QPolygonF route =
            QString(mode) == "rect" ? QPolygonF{band[2]} : QPolygonF{band[1], band[2], band[3], band[0] + QPointF(0, 5)};
        for (QPointF d : route) {
            b.clock.advance(8);
            e.timeMs = b.clock.nowMs();
            e.screen = at(d);
            b.router.move(e);
        }
        e.button = Qt::LeftButton;
        e.buttons = Qt::NoButton;
        b.router.release(e);
        EXPECT_EQ(b.doc.state().selection.multi, QStringList{onTurned}) << mode;
    }
}
