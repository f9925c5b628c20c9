/*
 * Tests for the page operations, run against a real BoardDocument inside a ToolContext with a
 * manual clock. The Pages fixture builds a three-page notebook and reads results back by object
 * id. The y of a stroke's first point shows whether it moved, pageOfObject with the context's box
 * cache shows which page it belongs to, and the history's undo depth shows how many undo entries
 * an operation took. Some tests call resetContent partway through to switch notebooks while the
 * same context stays in use.
 */
#include "board/edit/PageOps.h"

#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "common/Clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// A short stroke whose box centre lies `dy` below the top of page `page`.
BoardObject strokeOn(const QString& id, int page, double dy = 300, bool locked = false)
{
    // The stroke is horizontal, so its box centre y is this y, and the stroke counts as being on
    // `page`.
    const double y = getPageTopY(page) + dy;
    JsonArray points{JsonValue(JsonObject{{"x", 100}, {"y", y}}), JsonValue(JsonObject{{"x", 200}, {"y", y}})};
    JsonObject o{{"id", id}, {"type", "stroke"}, {"points", JsonValue(std::move(points))}, {"lineWidth", 2}};
    // A locked object differs only by the "locked" flag in its data.
    if (locked)
        o.set(QStringLiteral("locked"), true);
    return BoardObject(std::move(o));
}

struct Pages {
    BoardDocument doc;
    ManualClock clock;
    ToolContext ctx{doc, clock};

    // Three pages: a stroke on each ("p0", "p1", "p2"), bookmarks 1 and 2, page 1 turned by 90.
    Pages()
    {
        NotebookContent c;
        c.pageCount = 3;
        c.objects = {strokeOn("p0", 0), strokeOn("p1", 1), strokeOn("p2", 2)};
        c.bookmarks = {1, 2};
        c.pageRot = {{1, 90}};
        doc.resetContent(c);
    }
    // The y of the first point, or -1 when no object has that id.
    double yOf(const QString& id) const
    {
        for (const BoardObject& o : doc.content().objects)
            if (o.id() == id)
                return o.value(u"points").array().at(0).object().value(u"y").toDouble();
        return -1;
    }
    QStringList ids() const
    {
        QStringList out;
        for (const BoardObject& o : doc.content().objects)
            out << o.id();
        return out;
    }
    int pageOf(const QString& id)
    {
        for (const BoardObject& o : doc.content().objects)
            if (o.id() == id)
                return pageOfObject(ctx.boxes, o);
        // -2, not -1, so a missing object is told apart from one that pageOfObject finds without a
        // box.
        return -2;
    }
};

} // namespace

TEST(PageOps, InsertMovesTheLaterPagesAndTheirMarks)
{
    Pages t;
    const double y1 = t.yOf("p1"), y0 = t.yOf("p0");
    // Inserting after page 0 shows the new page 1. Page 1's stroke moves down one step, bookmarks
    // 1,2 become 2,3 and page 1's turn moves to page 2, while page 0 stays put.
    EXPECT_EQ(insertPageAfter(t.ctx, 0), 1);
    const NotebookContent& c = t.doc.content();
    EXPECT_EQ(c.pageCount, 4);
    EXPECT_EQ(t.yOf("p0"), y0);
    EXPECT_EQ(t.yOf("p1"), y1 + kPageStep);
    EXPECT_EQ(t.pageOf("p2"), 3);
    EXPECT_EQ(c.bookmarks, (QList<int>{2, 3}));
    EXPECT_EQ(c.pageRot, (PageRotations{{2, 90}}));
    EXPECT_EQ(t.doc.history().undoDepth(), 1u);
    // One undo restores the count, the positions and the bookmarks.
    t.doc.undo();
    EXPECT_EQ(t.doc.content().pageCount, 3);
    EXPECT_EQ(t.yOf("p1"), y1);
    EXPECT_EQ(t.doc.content().bookmarks, (QList<int>{1, 2}));
}

TEST(PageOps, DeleteTakesThePageAndUndoBringsItBack)
{
    Pages t;
    // Deleting page 1 returns 1. Bookmark 2 drops to 1, and page 1's bookmark and 90° turn go with
    // the page.
    EXPECT_EQ(deletePage(t.ctx, 1), 1);
    const NotebookContent& c = t.doc.content();
    EXPECT_EQ(c.pageCount, 2);
    EXPECT_EQ(t.ids(), (QStringList{"p0", "p2"}));
    EXPECT_EQ(t.pageOf("p2"), 1);
    EXPECT_EQ(c.bookmarks, (QList<int>{1}));
    EXPECT_TRUE(c.pageRot.isEmpty());
    t.doc.undo();
    EXPECT_EQ(t.doc.content().pageCount, 3);
    EXPECT_EQ(t.ids(), (QStringList{"p0", "p1", "p2"}));
    EXPECT_EQ(t.pageOf("p2"), 2);
    EXPECT_EQ(t.doc.content().bookmarks, (QList<int>{1, 2}));
    EXPECT_EQ(t.doc.content().pageRot, (PageRotations{{1, 90}}));

    // The only page of a notebook is emptied, not removed.
    NotebookContent one;
    one.pageCount = 1;
    one.objects = {strokeOn("a", 0)};
    one.bookmarks = {0};
    t.doc.resetContent(one);
    // With a single page, delete returns 0 and leaves one empty page with no bookmark.
    EXPECT_EQ(deletePage(t.ctx, 0), 0);
    EXPECT_EQ(t.doc.content().pageCount, 1);
    EXPECT_TRUE(t.doc.content().objects.empty());
    EXPECT_TRUE(t.doc.content().bookmarks.isEmpty());
}

TEST(PageOps, AnObjectAcrossTwoPagesGoesWithItsCentre)
{
    Pages t;
    // Centre 40 above the bottom of page 0's slot: page 0; 40 below: page 1.
    t.doc.addObject(strokeOn("upper", 0, kPageH + 13 - 40));
    t.doc.addObject(strokeOn("lower", 0, kPageH + 13 + 40));
    // Both strokes are placed from page 0's top, yet each belongs to the page its centre falls on.
    EXPECT_EQ(t.pageOf("upper"), 0);
    EXPECT_EQ(t.pageOf("lower"), 1);
    // Deleting page 1 takes "lower" with it even though it was drawn relative to page 0.
    deletePage(t.ctx, 1);
    EXPECT_TRUE(t.ids().contains("upper"));
    EXPECT_FALSE(t.ids().contains("lower"));
    const double before = t.yOf("upper");
    // Inserting after page 0 shifts only the later pages, so "upper" keeps its y.
    insertPageAfter(t.ctx, 0);
    EXPECT_EQ(t.yOf("upper"), before);
}

TEST(PageOps, RotationsAddUpAndReturnToNone)
{
    Pages t;
    // 0 + 90 gives 90. Adding -90 brings it back to 0, which is stored as no entry at all. Page
    // 1's 90 + 180 gives 270.
    EXPECT_EQ(rotatePage(t.ctx, 0, 90), 0);
    EXPECT_EQ(t.doc.content().pageRot.value(0), 90);
    rotatePage(t.ctx, 0, -90);
    EXPECT_FALSE(t.doc.content().pageRot.contains(0));
    rotatePage(t.ctx, 1, 180);
    EXPECT_EQ(t.doc.content().pageRot.value(1), 270);
    EXPECT_EQ(t.doc.history().undoDepth(), 3u);
    // A turn that is not a multiple of 90 is refused with -1.
    EXPECT_EQ(rotatePage(t.ctx, 1, 45), -1);
}

TEST(PageOps, DuplicateAndPasteCopyContentRotationAndLocksButNotBookmarks)
{
    Pages t;
    // A locked object on page 1 checks that locks survive copying.
    t.doc.addObject(strokeOn("fixed", 1, 500, true));
    // The duplicate is shown at index 2 and carries page 1's turn. Old page 2's bookmark moves to
    // 3, and the copy gets none.
    EXPECT_EQ(duplicatePage(t.ctx, 1), 2);
    const NotebookContent& c = t.doc.content();
    EXPECT_EQ(c.pageCount, 4);
    EXPECT_EQ(c.bookmarks, (QList<int>{1, 3})); // the copy is not bookmarked
    EXPECT_EQ(c.pageRot, (PageRotations{{1, 90}, {2, 90}}));
    int onCopy = 0, lockedCopies = 0;
    for (const BoardObject& o : c.objects) {
        if (pageOfObject(t.ctx.boxes, o) == 2) {
            ++onCopy;
            // Copies carry new ids, none equal to an original's.
            EXPECT_FALSE(QStringList({"p0", "p1", "p2", "fixed"}).contains(o.id()));
            lockedCopies += o.locked();
        }
    }
    EXPECT_EQ(onCopy, 2);
    EXPECT_EQ(lockedCopies, 1);
    EXPECT_EQ(t.pageOf("p2"), 3);

    // Copy the turned page, open another notebook, paste it there after page 0.
    const PageCopy copy = copyPage(t.ctx, 1);
    // The copy owns its objects, so the resetContent below leaves it intact.
    ASSERT_EQ(copy.objects.size(), 2u);
    NotebookContent other;
    other.pageCount = 2;
    other.objects = {strokeOn("q0", 0), strokeOn("q1", 1)};
    t.doc.resetContent(other);
    // Pasting after page 0 shows page 1, brings the copied 90° turn there and pushes q1 to page 2.
    EXPECT_EQ(pastePage(t.ctx, 0, copy), 1);
    EXPECT_EQ(t.doc.content().pageCount, 3);
    EXPECT_EQ(t.doc.content().pageRot, (PageRotations{{1, 90}}));
    EXPECT_EQ(t.pageOf("q1"), 2);
    int pasted = 0;
    for (const BoardObject& o : t.doc.content().objects)
        pasted += pageOfObject(t.ctx.boxes, o) == 1;
    EXPECT_EQ(pasted, 2);
    // A depth of one shows that the paste is a single entry and that resetContent left no earlier
    // entries.
    EXPECT_EQ(t.doc.history().undoDepth(), 1u);
}

TEST(PageOps, ThePageLimitHoldsOnEveryPath)
{
    Pages t;
    NotebookContent full;
    full.pageCount = kMaxPages;
    full.objects = {strokeOn("last", kMaxPages - 1)};
    t.doc.resetContent(full);
    // Page 3 is just some page inside the full notebook; the refusals do not depend on which.
    const PageCopy copy = copyPage(t.ctx, kMaxPages - 1);
    QSignalSpy toasts(&t.doc, &BoardDocument::toast);
    EXPECT_EQ(insertPageAfter(t.ctx, 3), -1);
    EXPECT_EQ(duplicatePage(t.ctx, 3), -1);
    EXPECT_EQ(pastePage(t.ctx, 3, copy), -1);
    EXPECT_FALSE(t.doc.appendPages(1));
    // The four refused paths, appendPages included, each emit the same limit toast once.
    ASSERT_EQ(toasts.size(), 4);
    for (const auto& args : toasts)
        EXPECT_EQ(args.at(0).toString(), QStringLiteral("Sổ đã đủ 500 trang, không thêm được trang mới"));
    EXPECT_EQ(t.doc.content().pageCount, kMaxPages);
    EXPECT_EQ(t.doc.content().objects.size(), 1u);
    EXPECT_EQ(t.doc.history().undoDepth(), 0u);
}

TEST(PageOps, ClearMoveAndBookmarks)
{
    Pages t;
    t.doc.addObject(strokeOn("p1b", 1, 600));
    // pageObjectIds lists page 1's objects in document order.
    const QStringList asked = pageObjectIds(t.ctx, 1);
    EXPECT_EQ(asked, (QStringList{"p1", "p1b"}));
    t.doc.addObject(strokeOn("later", 1, 700)); // drawn after the question: kept
    // Only the ids asked for are removed; "later" stays although it is on the page.
    EXPECT_EQ(clearPage(t.ctx, 1, asked), 1);
    EXPECT_EQ(t.ids(), (QStringList{"p0", "p2", "later"}));
    // A second clear with the same ids finds none left and returns -1.
    EXPECT_EQ(clearPage(t.ctx, 1, asked), -1);

    const size_t depth = t.doc.history().undoDepth();
    // Toggling 0 inserts it before 1, keeping the list sorted, and toggling 1 removes it; neither
    // adds an undo entry.
    toggleBookmark(t.ctx, 0);
    EXPECT_EQ(t.doc.content().bookmarks, (QList<int>{0, 1, 2}));
    toggleBookmark(t.ctx, 1);
    EXPECT_EQ(t.doc.content().bookmarks, (QList<int>{0, 2}));
    EXPECT_EQ(t.doc.history().undoDepth(), depth);

    // Page 0 to the end: the others move up, with their marks and turns.
    t.doc.setPageRotations({{1, 90}});
    // Moving 0 to 2 sends pages 1 and 2 up to 0 and 1. Bookmarks {0,2} become {2,1}, stored sorted
    // as {1,2}, and page 1's turn moves to page 0.
    EXPECT_EQ(movePage(t.ctx, 0, 2), 2);
    EXPECT_EQ(t.pageOf("p0"), 2);
    EXPECT_EQ(t.pageOf("later"), 0);
    EXPECT_EQ(t.pageOf("p2"), 1);
    EXPECT_EQ(t.doc.content().bookmarks, (QList<int>{1, 2}));
    EXPECT_EQ(t.doc.content().pageRot, (PageRotations{{0, 90}}));
}

TEST(PageOps, RotationAndBookmarkShifts)
{
    const PageRotations rot{{0, 90}, {1, 180}, {3, 270}};
    // Inserting after 1 moves only keys above 1, so 3 becomes 4. Deleting 1 drops its 180 and
    // moves 3 down to 2.
    EXPECT_EQ(shiftedRotations(rot, 1, 1), (PageRotations{{0, 90}, {1, 180}, {4, 270}}));
    EXPECT_EQ(shiftedRotations(rot, 1, -1), (PageRotations{{0, 90}, {2, 270}}));
    // Bookmarks follow the same rule: after 0, 1→2 and 3→4; deleting 1 removes it and 3→2.
    EXPECT_EQ(shiftedBookmarks({0, 1, 3}, 0, 1), (QList<int>{0, 2, 4}));
    EXPECT_EQ(shiftedBookmarks({0, 1, 3}, 1, -1), (QList<int>{0, 2}));
}
