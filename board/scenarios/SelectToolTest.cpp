/*
 * Drives the select tool and the selection operations through the board harness, and checks what
 * the document ends with. The tool tests press, move and release the pointer through the harness
 * and read back object boxes, the selection and the undo depth. They cover clicks against moves,
 * Alt copies, marquee selection on plain and turned pages, the corner-resize limit, the lock
 * badge, the delete button and hit priority. The operation tests call the selection functions
 * directly on the harness context: nudging, layer order, duplicating, aligning and selecting all
 * on a page.
 */
#include "board/edit/HitTest.h"
#include "board/edit/SelectionOps.h"
#include "board/input/BoardHarness.h"
#include "board/render/ImageDrawer.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
// Gives an empty QRectF when objectBox has no box, so a comparison against a real box fails the
// test instead of reading an empty optional.
QRectF boxOf(const BoardHarness& b, const QString& id)
{
    return objectBox(*b.find(id)).value_or(QRectF());
}
} // namespace

TEST(SelectTool, TakesAnUndoEntryOnlyWhenTheObjectActuallyMoves)
{
    BoardHarness b;
    // The four numbers are the box's corners: the expectations below read this one back as the 50
    // by 50 square at (100, 100).
    const QString id = b.addRectKind("image", {100, 100, 150, 150});
    b.useTool("select");
    b.down(120, 120);
    b.move(121, 120); // within the click slop
    b.up(121, 120);
    // A one-unit wobble counts as a click: it selects the image but records no undo entry.
    EXPECT_EQ(b.undoDepth(), 0);
    EXPECT_EQ(b.doc.state().selection.selectedId, id);
    b.drag({120, 120}, {170, 140});
    EXPECT_EQ(b.undoDepth(), 1);
    // The drag moved by (50, 20), so the square's top-left goes from (100, 100) to (150, 120) and
    // its size stays the same.
    EXPECT_EQ(boxOf(b, id), QRectF(150, 120, 50, 50));
    b.doc.undo();
    EXPECT_EQ(boxOf(b, id), QRectF(100, 100, 50, 50));
}

TEST(SelectTool, AltDragMovesACopyThatOneUndoRemoves)
{
    BoardHarness b;
    const QString id = b.addRectKind("image", {100, 100, 150, 150});
    b.useTool("select");
    // The modifier stays set on the harness for the drag below, which turns the move into a copy.
    b.mods = Qt::AltModifier;
    b.drag({120, 120}, {220, 120});
    ASSERT_EQ(b.objects().size(), 2u);
    EXPECT_EQ(boxOf(b, id), QRectF(100, 100, 50, 50));
    EXPECT_NE(b.objects()[1].id(), id);
    // The copy takes the full 100-unit move, from left 100 to 200, while the original stays where
    // it was.
    EXPECT_EQ(objectBox(b.objects()[1])->left(), 200);
    // The copy carries no "locked" key.
    EXPECT_FALSE(b.objects()[1].data().contains(u"locked"));
    EXPECT_EQ(b.undoDepth(), 1);
    b.doc.undo();
    EXPECT_EQ(b.objects().size(), 1u);
}

TEST(SelectTool, MarqueeSelectsUnlockedObjectsItMeets)
{
    BoardHarness b;
    const QString a = b.addStroke({{100, 100}, {140, 100}});
    const QString c = b.addRectKind("sshape", {200, 200, 240, 240});
    const QString locked = b.addRectKind("sshape", {120, 150, 160, 190});
    b.doc.replaceObject(b.find(locked)->with("locked", true));
    b.addStroke({{600, 600}, {640, 600}});
    b.useTool("select");
    // The marquee from (90, 90) to (210, 210) covers stroke a, reaches corner (200, 200) of c and
    // covers the locked shape. It misses the stroke at 600. The locked shape is left out of the
    // selection.
    b.drag({90, 90}, {210, 210});
    // The ids follow list order, and making the selection adds no undo entry.
    EXPECT_EQ(b.doc.state().selection.multi, (QStringList{a, c}));
    EXPECT_EQ(b.undoDepth(), 0);
    // A group move from inside the frame moves both with one entry.
    b.drag({230, 230}, {250, 230});
    EXPECT_EQ(b.undoDepth(), 1);
    // Only c's left edge is checked: 200 moved by 20 gives 220.
    EXPECT_EQ(boxOf(b, c).left(), 220);
}

TEST(SelectTool, MarqueeOnTurnedPagesSelectsWhatItCoversAsShown)
{
    // Page 0 turned a quarter: a stored horizontal stroke through its centre shows upright at
    // display x 450; a short stroke at the top of page 1 shows at display y ≈ 703; a stroke
    // near page 0's stored left edge shows near its top, outside every marquee below.
    BoardHarness b;
    b.doc.mutableState().content.pageRot = {{0, 90}};
    const QString onTurned = b.addStroke({{400, 654}, {450, 654}, {500, 654}});
    const QString nextPage = b.addStroke({{440, 1320}, {460, 1320}});
    b.addStroke({{60, 900}, {80, 900}});
    b.useTool("select");
    // Sends the press, one move 8 ms later, and the release straight to the router. Each point is
    // given in display coordinates and mapped to the surface by the viewport, so the marquee is
    // laid out as the turned page is shown.
    auto marquee = [&](QPointF from, QPointF to) {
        auto at = [&](QPointF d) { return b.viewport.displayToSurface(d); };
        PointerEvent e = b.event(0, 0);
        e.screen = at(from);
        e.button = Qt::LeftButton;
        e.buttons = Qt::LeftButton;
        b.router.press(e);
        e.button = Qt::NoButton;
        b.clock.advance(8);
        e.timeMs = b.clock.nowMs();
        e.screen = at(to);
        b.router.move(e);
        e.button = Qt::LeftButton;
        e.buttons = Qt::NoButton;
        b.router.release(e);
    };
    // This box spans display x 420 to 480, around the upright stroke at x 450, and y 300 to 390.
    // It meets only that stroke. A single hit is stored in selectedId, and multi stays empty.
    marquee({420, 300}, {480, 390});
    EXPECT_EQ(b.doc.state().selection.selectedId, onTurned);
    EXPECT_TRUE(b.doc.state().selection.multi.isEmpty());
    // Across the gap onto page 1: the upright stroke and the one at the top of page 1.
    b.doc.mutableState().selection = {};
    // Stretching the marquee to display y 720 takes in the page-1 stroke shown at about y 703.
    marquee({420, 300}, {480, 720});
    EXPECT_EQ(b.doc.state().selection.multi, (QStringList{onTurned, nextPage}));
}

TEST(SelectTool, CornerResizeStopsThirtyUnitsFromTheOppositeEdge)
{
    BoardHarness b;
    const QString img = b.addRectKind("image", {100, 100, 300, 200});
    b.useTool("select");
    b.down(200, 150);
    // A click inside the image selects it, which puts the frame handles in place for the drag
    // below.
    b.up(200, 150);
    // The bottom-right corner handle sits on the frame, 10 px outside the box.
    b.drag({310, 210}, {0, 0});
    // Dragging the corner to the origin would turn the box inside out. Instead the corner stops 30
    // units past the fixed top-left, at 100 + 30 = 130, so the box becomes 30 by 30.
    EXPECT_EQ(boxOf(b, img), QRectF(100, 100, 30, 30));
    EXPECT_EQ(b.undoDepth(), 1);
}

TEST(SelectTool, DeleteButtonAndLockBadge)
{
    BoardHarness b;
    const QString img = b.addRectKind("image", {100, 100, 300, 200});
    b.useTool("select");
    b.down(200, 150);
    b.up(200, 150);
    ASSERT_TRUE(lockSelection(b.ctx));
    EXPECT_EQ(b.lastToast(), "Đã khoá vị trí (bấm ổ khoá hoặc chuột phải để mở khoá)");
    b.drag({200, 150}, {250, 150}); // a locked picture does not move
    EXPECT_EQ(boxOf(b, img).left(), 100);
    b.down(294, 106); // the badge
    b.up(294, 106);
    // Clicking the badge unlocks the picture and leaves it selected.
    EXPECT_FALSE(b.find(img)->locked());
    EXPECT_EQ(b.doc.state().selection.selectedId, img);
    b.down(330, 70); // the delete button at frame corner + (20, −20)
    b.up(330, 70);
    EXPECT_EQ(b.find(img), nullptr);
    // The three entries are the lock, the unlock and the delete. The refused drag of the locked
    // picture added none.
    EXPECT_EQ(b.undoDepth(), 3);
}

TEST(SelectTool, SmallMarksOverABigFigureWinTheHit)
{
    BoardHarness b;
    const QString point = b.addObject(JsonObject{{"type", "point"}, {"x", 300.0}, {"y", 300.0}, {"label", "M"}});
    b.addRectKind("figure", {100, 100, 500, 460});
    // The figure is added after the point, so it lies above it in list order. Even so, the lookup
    // at (301, 301) returns the point.
    EXPECT_EQ(b.objects()[size_t(findTopObjectAt(b.objects(), {301, 301}, 1, false, b.ctx.boxes))].id(), point);
}

TEST(SelectionOps, NudgesWithinHalfASecondUndoAsOneStep)
{
    BoardHarness b;
    const QString id = b.addRectKind("sshape", {100, 100, 150, 150});
    setSelectionIds(b.doc, {id});
    const qint64 t = 1000;
    for (int i = 0; i < 5; ++i)
        nudgeSelection(b.ctx, 1, 0, t + 100 * i);
    EXPECT_EQ(b.undoDepth(), 1);
    // This nudge comes at t 2000, 600 ms after the last one, so it opens a second entry. The left
    // edge ends at 100 + 5 + 10 = 115.
    nudgeSelection(b.ctx, 10, 0, t + 400 + 600);
    EXPECT_EQ(b.undoDepth(), 2);
    EXPECT_EQ(boxOf(b, id).left(), 115);
}

TEST(SelectionOps, LayerMoves)
{
    struct Case {
        const char* name;
        QStringList selected;
        LayerMove move;
        QString expected;
    };
    // The list starts as ABCD. Forward moves A one step up, past B. D is already last, so forward
    // leaves it there. Back puts B and C first, in their own order. Front puts A and B last.
    // Backward moves C one step down, below B.
    const Case cases[] = {
        {"forward", {"A"}, LayerMove::Forward, "BACD"},   {"forward on top", {"D"}, LayerMove::Forward, "ABCD"},
        {"back", {"B", "C"}, LayerMove::Back, "BCAD"},    {"front", {"A", "B"}, LayerMove::Front, "CDAB"},
        {"backward", {"C"}, LayerMove::Backward, "ACBD"},
    };
    std::vector<BoardObject> list;
    for (const char* id : {"A", "B", "C", "D"})
        list.emplace_back(JsonObject{{"id", id}, {"type", "stroke"}});
    for (const Case& c : cases) {
        QString order;
        for (const BoardObject& o : reorderedList(list, c.selected, c.move))
            order += o.id();
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

TEST(SelectionOps, DuplicateOffsetsAndSelectsTheCopy)
{
    BoardHarness b;
    const QString id = b.addRectKind("sshape", {100, 100, 150, 150});
    setSelectionIds(b.doc, {id});
    ASSERT_TRUE(duplicateSelection(b.ctx));
    ASSERT_EQ(b.objects().size(), 2u);
    // The copy is offset by 26 on both axes, from (100, 100) to (126, 126), and the copy becomes
    // the selection.
    EXPECT_EQ(objectBox(b.objects()[1])->topLeft(), QPointF(126, 126));
    EXPECT_EQ(b.doc.state().selection.selectedId, b.objects()[1].id());
    EXPECT_EQ(b.undoDepth(), 1);
}

TEST(SelectionOps, AlignAndSelectAllOnAPage)
{
    BoardHarness b;
    const QString a = b.addRectKind("image", {100, 100, 150, 150});
    const QString c = b.addRectKind("image", {300, 200, 400, 260});
    b.addRectKind("image", {100, 1400, 150, 1450}); // page 2
    const QString locked = b.addRectKind("image", {500, 500, 550, 550});
    b.doc.replaceObject(b.find(locked)->with("locked", true));
    // Only a and c are counted. The image at y 1400 is on another page, and the locked image is
    // skipped.
    EXPECT_EQ(selectAllOnPage(b.ctx, 0), 2);
    EXPECT_EQ(b.lastToast(), "Đã chọn 2 đối tượng trên trang 1");
    ASSERT_TRUE(alignSelection(b.ctx, Align::Right));
    // Aligning right moves both boxes to the largest right edge, c's 400, so a's right edge goes
    // from 150 to 400.
    EXPECT_EQ(objectBox(*b.find(a))->right(), 400);
    EXPECT_EQ(objectBox(*b.find(c))->right(), 400);
    ASSERT_TRUE(alignSelection(b.ctx, Align::Top));
    // Aligning top moves c up to a's top at 100. Each align adds one undo entry; selecting all
    // added none.
    EXPECT_EQ(objectBox(*b.find(c))->top(), 100);
    EXPECT_EQ(b.undoDepth(), 2);
    // Selecting all on a page with no objects returns 0 and shows a different toast.
    EXPECT_EQ(selectAllOnPage(b.ctx, 2), 0);
    EXPECT_EQ(b.lastToast(), "Trang 3 chưa có đối tượng nào");
}
