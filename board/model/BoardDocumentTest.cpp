/*
 * Exercises BoardDocument's undo history, page cap, dirty flag and id scheme through its public
 * calls, with a QSignalSpy recording the toast signal. Each edit follows the order the document
 * expects: pushUndoSnapshot first, then the change, so that undo returns to the state before that
 * change.
 */
#include "board/model/BoardDocument.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
// Builds a minimal stroke record with an empty point list; the tests only need the ids to be
// distinct.
BoardObject stroke(const QString& id)
{
    return BoardObject(JsonObject{{"id", id}, {"type", "stroke"}, {"points", JsonArray{}}});
}
} // namespace

TEST(BoardDocument, FiftyStepsOfUndoThenTheToast)
{
    BoardDocument doc;
    QSignalSpy toasts(&doc, &BoardDocument::toast);
    // Fifty-one snapshots against fifty undo steps: the oldest snapshot, taken before any object
    // existed, is dropped. After fifty undos the first stroke therefore remains, and the
    // fifty-first undo fails with exactly one toast.
    for (int i = 0; i < 51; ++i) {
        doc.pushUndoSnapshot();
        doc.addObject(stroke(QString::number(i)));
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(doc.undo());
    EXPECT_EQ(doc.content().objects.size(), 1u);
    EXPECT_FALSE(doc.undo());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), "Không còn bước hoàn tác");
}

TEST(BoardDocument, NewEditAfterUndoEmptiesRedoAndRedoOnEmptyIsSilent)
{
    BoardDocument doc;
    QSignalSpy toasts(&doc, &BoardDocument::toast);
    doc.pushUndoSnapshot();
    doc.addObject(stroke("a"));
    doc.undo();
    // After the undo, the undone state sits on the redo stack; the fresh snapshot and edit below
    // must discard it.
    EXPECT_EQ(doc.history().redoDepth(), 1u);
    doc.pushUndoSnapshot();
    doc.addObject(stroke("b"));
    EXPECT_EQ(doc.history().redoDepth(), 0u);
    // Unlike undo on an empty stack, redo on an empty stack returns false without emitting a
    // toast.
    EXPECT_FALSE(doc.redo());
    EXPECT_EQ(toasts.count(), 0);
}

TEST(BoardDocument, UndoRestoresPagesBookmarksAndRotations)
{
    BoardDocument doc;
    NotebookContent c;
    c.pageCount = 4;
    c.bookmarks = {1};
    c.pageRot = {{1, 90}};
    c.objects = {stroke("a")};
    doc.resetContent(c);
    doc.pushUndoSnapshot();
    // These edits go through mutableState rather than the document's own calls, yet the snapshot
    // taken above still covers page count, bookmarks and rotations as well as objects.
    doc.mutableState().content.pageCount = 3; // a page deleted elsewhere
    doc.mutableState().content.bookmarks.clear();
    doc.mutableState().content.pageRot.clear();
    doc.removeObjects({"a"});
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.content().pageCount, 4);
    EXPECT_EQ(doc.content().bookmarks, QList<int>{1});
    EXPECT_EQ(doc.content().pageRot, (PageRotations{{1, 90}}));
    ASSERT_EQ(doc.content().objects.size(), 1u);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.content().pageCount, 3);
    EXPECT_TRUE(doc.content().objects.empty());
}

TEST(BoardDocument, UndoEntriesShareUnchangedObjects)
{
    BoardDocument doc;
    // 1 << 20 gives a source of 1,048,576 characters, large enough that copying it into each of
    // fifty snapshots would matter.
    const QString big(1 << 20, u'A');
    doc.addObject(BoardObject(JsonObject{{"id", "img"}, {"type", "image"}, {"src", big}}));
    const BoardObject original = doc.content().objects[0];
    for (int i = 0; i < 50; ++i) {
        doc.pushUndoSnapshot();
        doc.addObject(stroke(QString::number(i)));
    }
    for (int i = 0; i < 50; ++i)
        doc.undo();
    // sameAs compares the shared record pointer, so this passes only if every snapshot held the
    // same record rather than a copy.
    EXPECT_TRUE(doc.content().objects[0].sameAs(original));
}

TEST(BoardDocument, PagesStopAtFiveHundredWithAToast)
{
    BoardDocument doc;
    QSignalSpy toasts(&doc, &BoardDocument::toast);
    NotebookContent c;
    c.pageCount = 499;
    doc.resetContent(c);
    // From 499 pages the append reaches the 500-page cap; the next call changes nothing, returns
    // false and emits the single toast.
    EXPECT_TRUE(doc.appendPages());
    EXPECT_FALSE(doc.appendPages());
    EXPECT_EQ(doc.content().pageCount, 500);
    EXPECT_EQ(toasts.count(), 1);
}

TEST(BoardDocument, ContentChangesMarkDirtyViewChangesDoNot)
{
    BoardDocument doc;
    // A view render request must leave the dirty flag clear; only content edits set it.
    doc.requestViewRender();
    EXPECT_FALSE(doc.isDirty());
    doc.addObject(stroke("a"));
    EXPECT_TRUE(doc.isDirty());
}

TEST(BoardDocument, IdsFollowTheStoredForm)
{
    // Both calls use the same millisecond value, so the two ids can differ only in the part after
    // the base-36 time.
    const QString a = BoardDocument::nextId(1700000000000);
    const QString b = BoardDocument::nextId(1700000000000);
    EXPECT_TRUE(a.startsWith("obj_" + QString::number(1700000000000LL, 36) + "_"));
    EXPECT_NE(a, b);
}
