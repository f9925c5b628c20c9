#include "board/model/Autosaver.h"
#include "board/model/BoardApi.h"
#include "board/model/Snapshot.h"

#include "common/MemoryKvStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

struct Harness {
    MemoryKvStore store;
    InlineSaveWorker worker;
    BoardDocument doc;
    Autosaver saver{doc, store, worker};
    BoardApi api{doc, store, saver};

    void draw(const QString& id)
    {
        doc.pushUndoSnapshot();
        doc.addObject(BoardObject(JsonObject{{"id", id}, {"type", "stroke"}, {"points", JsonArray{}}}));
    }
};

} // namespace

TEST(Autosaver, OneEditOneWriteAndNoneAfter)
{
    Harness h;
    h.api.open(QStringLiteral("default"));
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 0); // opening alone never writes
    h.draw("a");
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 1);
    h.saver.tick();
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 1);
    auto stored = parseSnapshot(h.store.get("board").value);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->objects.size(), 1u);
}

TEST(Autosaver, WaitsForTheGestureToEnd)
{
    Harness h;
    h.api.open(QStringLiteral("x"));
    h.doc.setGestureActive(true);
    h.draw("a");
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 0);
    h.doc.setGestureActive(false);
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 1);
    EXPECT_TRUE(h.store.get("nb:x").ok());
}

TEST(Autosaver, FailedWriteShowsTheBadgeAndRetries)
{
    Harness h;
    QSignalSpy status(&h.saver, &Autosaver::statusChanged);
    h.api.open(QStringLiteral("x"));
    h.store.failWrites = true;
    h.draw("a");
    h.saver.tick();
    EXPECT_EQ(h.saver.statusText(), "⚠ Chưa lưu được, đang thử lại");
    EXPECT_TRUE(h.doc.isDirty());
    h.store.failWrites = false;
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 1);
    EXPECT_TRUE(h.saver.statusText().isEmpty());
}

// A flush that finds a background write done but its result not yet delivered applies it.
TEST(Autosaver, FlushWhileAWriteIsInFlightTakesItsResult)
{
    MemoryKvStore store;
    ThreadSaveWorker worker;
    BoardDocument doc;
    Autosaver saver{doc, store, worker};
    BoardApi api{doc, store, saver};
    api.open(QStringLiteral("x"));
    doc.pushUndoSnapshot();
    doc.addObject(BoardObject(JsonObject{{"id", "a"}, {"type", "stroke"}, {"points", JsonArray{}}}));
    saver.tick();
    EXPECT_TRUE(api.flush());
    EXPECT_TRUE(store.get("nb:x").value.contains("\"a\""));
}

TEST(Autosaver, FlushWritesOnlyWhenTheTextDiffers)
{
    Harness h;
    h.api.open(QStringLiteral("x"));
    EXPECT_TRUE(h.api.flush());
    EXPECT_EQ(h.store.writes, 0);
    h.draw("a");
    EXPECT_TRUE(h.api.flush());
    EXPECT_EQ(h.store.writes, 1);
}

TEST(BoardApi, OpeningAMissingNotebookUsesTheFreshPaper)
{
    Harness h;
    h.api.open(QStringLiteral("new"), QStringLiteral("dots"));
    EXPECT_EQ(h.api.meta().paper, "dots");
    EXPECT_EQ(h.api.meta().pageCount, 3);
    h.api.open(QStringLiteral("new2"), QStringLiteral("marble"));
    EXPECT_EQ(h.api.meta().paper, "ruled_margin");
}

TEST(BoardApi, AnUnreadableRecordIsCopiedAsideBeforeItCanBeReplaced)
{
    const QByteArray unreadable[] = {
        "{broken", R"({"objects":[)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}", // nested too deep
        R"({"objects":[)" + QByteArray("{},").repeated(3 << 20) + "{}]}",                        // values too large
    };
    for (const QByteArray& text : unreadable) {
        Harness h;
        h.store.set("nb:x", text);
        h.store.writes = 0;
        QSignalSpy toasts(&h.doc, &BoardDocument::toast);
        h.api.open(QStringLiteral("x"));
        EXPECT_EQ(h.api.meta().objectCount, 0);
        const QStringList aside = h.store.keys("recovery:nb:x:");
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(h.store.get(aside[0]).value, text);
        ASSERT_EQ(toasts.count(), 1);
        EXPECT_EQ(toasts[0][0].toString(), "Không đọc được sổ đã lưu; bản cũ đã được cất riêng để khôi phục");
    }
}

// A store whose recovery copy fails: the unreadable record must survive every later save.
TEST(BoardApi, AnUnreadableRecordThatCannotBeCopiedAsideIsNeverWrittenOver)
{
    struct NoRecoveryStore : MemoryKvStore {
        bool setMany(const std::vector<std::pair<QString, QByteArray>>& entries) override
        {
            for (const auto& entry : entries)
                if (entry.first.startsWith(u"recovery:"))
                    return false;
            return MemoryKvStore::setMany(entries);
        }
    } store;
    InlineSaveWorker worker;
    BoardDocument doc;
    Autosaver saver{doc, store, worker};
    BoardApi api{doc, store, saver};
    store.set("nb:x", "{broken");
    QSignalSpy toasts(&doc, &BoardDocument::toast);
    api.open(QStringLiteral("x"));
    EXPECT_TRUE(store.keys("recovery:").isEmpty());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_TRUE(toasts[0][0].toString().contains("không được ghi đè"));
    doc.pushUndoSnapshot();
    doc.addObject(BoardObject(JsonObject{{"id", "a"}, {"type", "stroke"}, {"points", JsonArray{}}}));
    saver.tick();
    EXPECT_TRUE(api.flush());
    EXPECT_EQ(store.get("nb:x").value, "{broken");
}

TEST(BoardApi, AStoreThatCannotBeReadIsNeverWrittenOver)
{
    Harness h;
    h.store.set("nb:x", R"({"objects":[{"id":"keep","type":"stroke"}]})");
    h.store.failReads = true;
    h.api.open(QStringLiteral("x"));
    h.store.failReads = false;
    h.draw("new");
    h.saver.tick();
    EXPECT_TRUE(h.api.flush());
    EXPECT_EQ(h.store.get("nb:x").value, R"({"objects":[{"id":"keep","type":"stroke"}]})");
}

TEST(BoardApi, ReopeningGivesBackTheNotebook)
{
    Harness h;
    h.api.open(QStringLiteral("x"), QStringLiteral("grid_sq"));
    h.draw("a");
    h.doc.appendPages(2);
    ASSERT_TRUE(h.api.flush());
    h.api.open(QStringLiteral("y"));
    EXPECT_EQ(h.api.meta().objectCount, 0);
    h.api.open(QStringLiteral("x"));
    EXPECT_EQ(h.api.meta().paper, "grid_sq");
    EXPECT_EQ(h.api.meta().pageCount, 5);
    EXPECT_EQ(h.api.meta().objectCount, 1);
    EXPECT_EQ(h.doc.history().undoDepth(), 0u);
}

TEST(BoardApi, ALoadedNotebookIsWrittenOnlyAfterAChange)
{
    Harness h;
    // Stored in a form the board would not write (spaces, other key order): opening keeps it.
    const QByteArray stored = R"({ "objects": [ {"type":"stroke","id":"a"} ], "pageCount": 4 })";
    h.store.set("nb:x", stored);
    h.store.writes = 0;
    h.api.open(QStringLiteral("x"));
    h.saver.tick();
    EXPECT_TRUE(h.api.flush());
    EXPECT_EQ(h.store.writes, 0);
    EXPECT_EQ(h.store.get("nb:x").value, stored);
    h.draw("b");
    h.saver.tick();
    EXPECT_EQ(h.store.writes, 1);
    auto back = parseSnapshot(h.store.get("nb:x").value);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->objects.size(), 2u);
    EXPECT_EQ(back->pageCount, 4);
}
