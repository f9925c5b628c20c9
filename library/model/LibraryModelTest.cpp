/*
 * Tests LibraryModel over MemoryKvStore with a ManualClock, and once over SqliteKvStore in a
 * temporary directory. The Library helper bundles store, clock and model without calling load, so
 * tests seed store keys first and then load; storedIndex parses nb:index back for the checks. The
 * cases cover migration, folder and notebook actions, the id format, failed writes, index repair,
 * read-only mode, cover checking and a round trip on disk.
 */
#include "library/model/LibraryModel.h"

#include "common/JsonParser.h"
#include "common/MemoryKvStore.h"
#include "library/model/PasswordLock.h"
#include "library/store/SqliteKvStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::library;

namespace {

// One stroke object and grid_sq paper are enough for migration to keep this notebook and for
// rebuildIndex to count it as live.
const QByteArray kOneStroke =
    R"({"v":1,"autosave":true,"paperTemplate":"grid_sq","pageCount":3,"bookmarks":[],"pageRot":{},"objects":[{"id":"s1","type":"stroke"}]})";

struct Library {
    MemoryKvStore store;
    ManualClock clock;
    LibraryModel model{store, clock};

    // Falls back to a default JsonValue when nb:index cannot be parsed.
    JsonArray storedIndex() { return parseJson(store.get("nb:index").value).value.value_or(JsonValue()).array(); }
    QStringList keysWith(const QString& prefix) { return store.keys(prefix); }
};

} // namespace

TEST(LibraryModel, MigratesTheOlderSingleNotebook)
{
    Library lib;
    lib.store.set("board", kOneStroke);
    lib.model.load();
    ASSERT_EQ(lib.model.notebooks().size(), 1u);
    const NotebookRecord& r = lib.model.notebooks()[0];
    EXPECT_EQ(r.id, "default");
    EXPECT_EQ(r.name, "Vở đầu tiên");
    EXPECT_EQ(r.paper, "grid_sq");
    EXPECT_EQ(r.created, double(lib.clock.nowMs()));
    EXPECT_EQ(lib.storedIndex().size(), 1u);
    EXPECT_EQ(LibraryModel::storeKeyForId("default"), "board");

    // Three boards that must not migrate: one with no objects, one with unparseable text, and none
    // at all (the null QByteArray skips the set). Each still leaves "[]" as the index.
    for (const QByteArray& board : {QByteArray(R"({"objects":[]})"), QByteArray("not json"), QByteArray()}) {
        Library empty;
        if (!board.isNull())
            empty.store.set("board", board);
        empty.model.load();
        EXPECT_TRUE(empty.model.notebooks().empty());
        EXPECT_EQ(empty.store.get("nb:index").value, "[]");
    }
}

TEST(LibraryModel, CreatesInFolderAndDeletingTheFolderKeepsItsNotebooks)
{
    Library lib;
    lib.model.load();
    const QString folder = lib.model.createFolder("  Toán 12 ", "Ôn thi", "ocean");
    ASSERT_TRUE(folder.startsWith('f'));
    // An empty name is expected to fall back to Vở mới and a 50-character subject to be cut to 40.
    const QString id = lib.model.create("", QString(50, u'x'), "grape", "ruled_margin", folder);
    ASSERT_FALSE(id.isEmpty());
    const NotebookRecord* r = lib.model.notebook(id);
    EXPECT_EQ(r->name, "Vở mới");
    EXPECT_EQ(r->subject->size(), 40);
    EXPECT_EQ(r->folder, folder);
    EXPECT_EQ(lib.model.folderCount(folder), 1);

    const int writes = lib.store.writes;
    ASSERT_TRUE(lib.model.removeFolder(folder));
    // removeFolder writes the index and the folder list in one commit, which the store counts as
    // two writes.
    EXPECT_EQ(lib.store.writes, writes + 2); // index and folders together
    EXPECT_FALSE(lib.model.notebook(id)->folder);
    EXPECT_EQ(lib.store.get("nb:folders").value, "[]");
    EXPECT_FALSE(lib.storedIndex()[0].object().contains(u"folder"));
}

TEST(LibraryModel, IdsAreTimeInBase36AndUnique)
{
    Library lib;
    QSet<QString> seen;
    for (int i = 0; i < 500; ++i) {
        const QString id = lib.model.newId();
        EXPECT_TRUE(QRegularExpression("^[0-9a-z]{9,}$").match(id).hasMatch()) << id.toStdString();
        // Strips the four random characters and reads the rest as base 36, which must equal the
        // clock's milliseconds.
        EXPECT_EQ(id.left(id.size() - 4).toLongLong(nullptr, 36), lib.clock.nowMs());
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 490); // four random characters: collisions are rare within one millisecond
}

TEST(LibraryModel, DeleteBlanksKeysAndAFailedWriteChangesNothing)
{
    Library lib;
    lib.model.load();
    const QString id = lib.model.create("Vở A", "", "br", "ruled_margin", std::nullopt);
    lib.store.set("nb:" + id, kOneStroke);
    ASSERT_TRUE(lib.model.setThumbnail(id, "data:image/jpeg;base64,QUJD"));

    // With writes failing, remove must emit exactly one message, keep the record and leave the
    // stored text.
    lib.store.failWrites = true;
    QSignalSpy messages(&lib.model, &LibraryModel::message);
    EXPECT_FALSE(lib.model.remove(id));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_NE(lib.model.notebook(id), nullptr);
    EXPECT_EQ(lib.store.get("nb:" + id).value, kOneStroke);

    lib.store.failWrites = false;
    ASSERT_TRUE(lib.model.remove(id));
    EXPECT_EQ(lib.model.notebook(id), nullptr);
    // The keys still exist with empty values, which is what rebuildIndex treats as deleted.
    EXPECT_TRUE(lib.store.get("nb:" + id).ok());
    EXPECT_EQ(lib.store.get("nb:" + id).value, "");
    EXPECT_EQ(lib.store.get("nbthumb:" + id).value, "");
    EXPECT_TRUE(lib.model.thumbnail(id).isEmpty());
    EXPECT_TRUE(lib.storedIndex().empty());
}

TEST(LibraryModel, DuplicateCopiesTextCoverAndEveryField)
{
    Library lib;
    lib.model.load();
    const QString folder = lib.model.createFolder("Lý", "", "br");
    const QString id = lib.model.create(QString(60, u'A'), "Vật lý", "kraft", "grid", folder);
    lib.model.setFavourite(id, true);
    const NotebookLock lock = makeLock("abcd", 1000);
    lib.model.setLock(id, lock);
    lib.store.set("nb:" + id, kOneStroke);
    lib.model.setThumbnail(id, "data:image/png;base64,QUJD");
    // Advancing the clock shows that the copy gets its own created time rather than the source's.
    lib.clock.advance(5000);

    const QString copy = lib.model.duplicate(id);
    ASSERT_FALSE(copy.isEmpty());
    const NotebookRecord* r = lib.model.notebook(copy);
    EXPECT_EQ(r->name, QString(60, u'A')); // " (bản sao)" does not fit in 60 characters
    EXPECT_EQ(r->lock, lock);
    EXPECT_TRUE(r->fav);
    EXPECT_EQ(r->folder, folder);
    EXPECT_EQ(r->created, double(lib.clock.nowMs()));
    EXPECT_EQ(lib.store.get("nb:" + copy).value, kOneStroke);
    EXPECT_EQ(lib.store.get("nbthumb:" + copy).value, "data:image/png;base64,QUJD");

    // After a rename to a short name, the suffix fits.
    lib.model.rename(id, "Vở 2");
    EXPECT_EQ(lib.model.notebook(lib.model.duplicate(id))->name, "Vở 2 (bản sao)");
}

TEST(LibraryModel, UnparseableIndexIsKeptAsideAndRebuiltFromTheStore)
{
    // Three damages: truncated JSON, an object instead of a list, and a list with a non-record
    // entry. In each case keep must survive, lost1 and default are recovered from the store, gone
    // is skipped as blank, and the damaged text is kept aside once.
    for (const QByteArray& damaged :
         {QByteArray("[{\"id\":\"keep\",\"name\":\"Giữ\"},{\"id\":"), QByteArray("{\"not\":\"a list\"}"),
          QByteArray("[{\"id\":\"keep\",\"name\":\"Giữ\"},42]")}) {
        Library lib;
        lib.store.set("nb:index", damaged);
        lib.store.set("nb:keep", kOneStroke);
        lib.store.set("nb:lost1", kOneStroke);
        lib.store.set("nb:gone", ""); // deleted earlier
        lib.store.set("board", kOneStroke);
        QSignalSpy messages(&lib.model, &LibraryModel::message);
        lib.model.load();

        QStringList ids;
        for (const NotebookRecord& r : lib.model.notebooks())
            ids << r.id;
        ids.sort();
        EXPECT_EQ(ids, (QStringList{"default", "keep", "lost1"})) << damaged.toStdString();
        const QStringList aside = lib.keysWith("recovery:nb:index:");
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(lib.store.get(aside[0]).value, damaged);
        EXPECT_EQ(lib.storedIndex().size(), 3u);
        EXPECT_EQ(messages.count(), 1);
    }
}

TEST(LibraryModel, IndexThatCannotBeReadIsNeverOverwritten)
{
    Library lib;
    lib.store.set("nb:index", R"([{"id":"a","name":"A"}])");
    // Reads fail only during load, so the index counts as unreadable rather than missing.
    // Afterwards create and touch must write nothing.
    lib.store.failReads = true;
    lib.model.load();
    lib.store.failReads = false;
    EXPECT_FALSE(lib.model.isWritable());
    const int writes = lib.store.writes;
    EXPECT_TRUE(lib.model.create("B", "", "br", "blank", std::nullopt).isEmpty());
    lib.model.touch("nb:a", 3, 1);
    EXPECT_EQ(lib.store.writes, writes);
    EXPECT_EQ(lib.store.get("nb:index").value, R"([{"id":"a","name":"A"}])");
}

TEST(LibraryModel, UnreadableFolderListIsKeptAside)
{
    Library lib;
    // A truncated folder list must be copied aside, leaving no folders in memory.
    lib.store.set("nb:folders", "[{\"id\":");
    lib.model.load();
    EXPECT_TRUE(lib.model.folders().empty());
    EXPECT_EQ(lib.keysWith("recovery:nb:folders:").size(), 1);
}

TEST(LibraryModel, TouchRefreshesDateAndCounts)
{
    Library lib;
    lib.store.set("board", kOneStroke);
    lib.model.load();
    const QString id = lib.model.create("Vở", "", "br", "blank", std::nullopt);
    lib.clock.advance(60'000);
    lib.model.touch("nb:" + id, 7, 42);
    // "board" maps to the default notebook migrated from kOneStroke.
    lib.model.touch("board", 3, 1);
    lib.model.touch("nb:unknown", 1, 1); // ignored
    const NotebookRecord* r = lib.model.notebook(id);
    EXPECT_EQ(r->updated, double(lib.clock.nowMs()));
    EXPECT_EQ(r->pages, 7);
    EXPECT_EQ(r->count, 42);
    EXPECT_EQ(lib.model.notebook("default")->pages, 3);
    // Entry 1 is the created notebook, listed after the migrated default.
    const JsonObject stored = lib.storedIndex()[1].object();
    EXPECT_EQ(stored.value(u"pages").toDouble(), 7);
    EXPECT_EQ(stored.value(u"count").toDouble(), 42);
}

TEST(LibraryModel, AcceptsOnlyBase64PictureDataUrlsAsCovers)
{
    const struct {
        QByteArray url;
        bool ok;
    } cases[] = {
        {"data:image/jpeg;base64,QUJD", true},
        {"data:image/png;base64,QUJDRA==", true},
        {"data:image/webp;base64,QUJD", true},
        {"data:image/svg+xml;base64,QUJD", false},
        {"data:text/html;base64,QUJD", false},
        {"file:///etc/passwd", false},
        {"data:image/png;base64,QU JD", false},
        {"data:image/png;base64," + QByteArray(LibraryModel::kMaxThumbnailBytes, 'A'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryModel::isAcceptedThumbnail(c.url), c.ok) << c.url.left(40).toStdString();
}

TEST(LibraryModel, RoundTripsOnSqliteKeepingUnknownFieldsAndNoPasswordAtRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notebooks.db");
    const QString password = QStringLiteral("Mật-khẩu-7391");
    ManualClock clock;
    QString id;
    {
        SqliteKvStore store;
        ASSERT_TRUE(store.open(path));
        // The unknown field future must survive the rewrites that setFavourite and create cause.
        store.set("nb:index", R"([{"id":"old","name":"Cũ","paper":"blank","created":1,"updated":2,"future":{"x":1}}])");
        LibraryModel model(store, clock);
        model.load();
        id = model.create("Vở khoá", "Toán", "cherry", "grid", std::nullopt);
        ASSERT_TRUE(model.setLock(id, makeLock(password, 1000)));
        ASSERT_TRUE(model.setFavourite("old", true));
    }
    // After the lock is set, neither the database nor its WAL file may hold the password as UTF-8
    // text.
    for (const QString& file : {path, path + "-wal"}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains(password.toUtf8())) << file.toStdString();
        }
    }
    SqliteKvStore store;
    ASSERT_TRUE(store.open(path));
    LibraryModel model(store, clock);
    model.load();
    ASSERT_EQ(model.notebooks().size(), 2u);
    EXPECT_TRUE(model.notebook("old")->fav);
    // The rewritten record puts fav after the known fields and still carries future.
    EXPECT_TRUE(store.get("nb:index")
                    .value.startsWith(
                        R"([{"id":"old","name":"Cũ","paper":"blank","created":1,"updated":2,"fav":true,"future":{"x":1}})"));
    ASSERT_TRUE(model.notebook(id)->lock);
    EXPECT_TRUE(checkLock(*model.notebook(id)->lock, password, 1000).ok);
    EXPECT_EQ(store.integrityCheck(), "ok");
}
