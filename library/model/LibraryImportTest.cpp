/*
 * Tests importNotebooks against an in-memory store and a manual clock. Each test builds a loaded
 * LibraryModel, feeds it records made by the notebook helper, and checks the resulting records,
 * folders and store keys. The cases cover field checking and trimming, folder matching by name
 * without regard to case, fresh ids on every import, and a failed write leaving the lists
 * unchanged.
 */
#include "library/model/LibraryImport.h"

#include "common/MemoryKvStore.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::library;

namespace {

// The model is declared after the store and clock it refers to, so it is built after them. load
// runs in the constructor, so each test starts from an empty, writable library.
struct ImportLibrary {
    MemoryKvStore store;
    ManualClock clock;
    LibraryModel model{store, clock};
    ImportLibrary() { model.load(); }
};

// Gives every record a snapshot with an empty objects array, so the board text is present unless a
// test resets it.
ImportedNotebook notebook(JsonObject meta, QString folderName = {})
{
    ImportedNotebook n;
    n.meta = std::move(meta);
    n.boardText = QByteArray(R"({"objects":[]})");
    n.folderName = std::move(folderName);
    return n;
}

} // namespace

TEST(LibraryImport, ChecksEveryFieldOfTheImportedRecord)
{
    ImportLibrary lib;
    const QString folder = lib.model.createFolder("Lớp 9", "", "br");
    // Every field is off here: an 80-character name expected cut to 60, a padded subject, an
    // unknown cover, fav given as a string, a created of 1e300 expected to become the clock's
    // time, and a lock expected to be dropped.
    ImportedNotebook locked = notebook({{"name", QString(80, u'x')},
                                        {"subject", "  s  "},
                                        {"cover", "rainbow"},
                                        {"fav", "false"},
                                        {"created", 1e300},
                                        {"paper", "dots"},
                                        {"lock", JsonObject{{"salt", "00"}, {"hash", "11"}}}});
    // SVG is not among the accepted cover types, so no nbthumb key is expected for this notebook.
    locked.thumb = "data:image/svg+xml;base64,PHN2Zz4=";
    // A name of only spaces is expected to fall back to the default import name, while created 5.0
    // is kept as given.
    ImportedNotebook plain = notebook({{"name", "   "}, {"cover", "ocean"}, {"fav", true}, {"created", 5.0}, {"doc", true}});
    plain.boardPaper = "grid_sq";
    // Without board text no nb: key is expected for this notebook, and its paper comes from
    // boardPaper instead.
    plain.boardText.reset();

    const LibraryImportResult r = importNotebooks(lib.model, {locked, plain}, {}, folder, lib.clock);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.ids.size(), 2);
    // Two notebooks came in, so the single-notebook name stays empty.
    EXPECT_TRUE(r.name.isEmpty());

    const NotebookRecord* a = lib.model.notebook(r.ids[0]);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, QString(60, u'x'));
    EXPECT_EQ(a->subject, "s");
    EXPECT_EQ(a->coverKey(), "none");
    EXPECT_FALSE(a->fav);
    EXPECT_FALSE(a->locked());
    EXPECT_EQ(a->created, double(lib.clock.nowMs()));
    EXPECT_EQ(a->paper, "dots");
    EXPECT_EQ(a->folder, folder);
    EXPECT_FALSE(lib.store.get("nbthumb:" + r.ids[0]).ok());
    EXPECT_EQ(lib.store.get("nb:" + r.ids[0]).value, QByteArray(R"({"objects":[]})"));

    const NotebookRecord* b = lib.model.notebook(r.ids[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "Vở nhập");
    EXPECT_EQ(b->coverKey(), "ocean");
    EXPECT_TRUE(b->fav);
    EXPECT_TRUE(b->doc);
    EXPECT_EQ(b->created, 5.0);
    EXPECT_EQ(b->paper, "grid_sq");
    EXPECT_FALSE(lib.store.get("nb:" + r.ids[1]).ok());
}

TEST(LibraryImport, FoldersAreMatchedByNameWithoutRegardToCase)
{
    ImportLibrary lib;
    const QString existing = lib.model.createFolder("Hình học", "", "br");
    // The second entry repeats the first name in capitals; the checks below expect one folder
    // carrying the first entry's note, cover and date.
    const JsonArray backupFolders{JsonObject{{"name", "Toán"}, {"note", "ghi chú"}, {"cover", "mint"}, {"created", 7.0}},
                                  JsonObject{{"name", "TOÁN"}, {"cover", "forest"}}};
    const LibraryImportResult r = importNotebooks(lib.model,
                                                  {notebook({{"name", "A"}}, "Toán"), notebook({{"name", "B"}}, "TOÁN"),
                                                   notebook({{"name", "C"}}, " hình HỌC "), notebook({{"name", "D"}})},
                                                  backupFolders, std::nullopt, lib.clock);
    ASSERT_TRUE(r.ok());
    // Only one folder is added for Toán and TOÁN. C matches the existing Hình học despite padding
    // and case, and D, with no folder name and no currentFolder, stays unfiled.
    ASSERT_EQ(lib.model.folders().size(), 2u);
    const FolderRecord& toan = lib.model.folders()[1];
    EXPECT_EQ(toan.name, "Toán");
    EXPECT_EQ(toan.note, "ghi chú");
    EXPECT_EQ(toan.cover, "mint");
    EXPECT_EQ(toan.created, 7.0);
    EXPECT_EQ(lib.model.notebook(r.ids[0])->folder, toan.id);
    EXPECT_EQ(lib.model.notebook(r.ids[1])->folder, toan.id);
    EXPECT_EQ(lib.model.notebook(r.ids[2])->folder, existing);
    EXPECT_FALSE(lib.model.notebook(r.ids[3])->folder);
}

TEST(LibraryImport, ImportingTwiceGivesTwoNotebooksAndAFailedWriteChangesNothing)
{
    ImportLibrary lib;
    const auto first = importNotebooks(lib.model, {notebook({{"name", "A"}})}, {}, std::nullopt, lib.clock);
    const auto second = importNotebooks(lib.model, {notebook({{"name", "A"}})}, {}, std::nullopt, lib.clock);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.name, "A");
    // The same record imported twice must give two notebooks with different ids, never a merge.
    EXPECT_NE(first.ids, second.ids);
    EXPECT_EQ(lib.model.notebooks().size(), 2u);

    // With writes failing, an import that would also create the folder Mới must leave both lists
    // as they were.
    lib.store.failWrites = true;
    const auto failed = importNotebooks(lib.model, {notebook({{"name", "B"}}, "Mới")}, {}, std::nullopt, lib.clock);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(lib.model.notebooks().size(), 2u);
    EXPECT_TRUE(lib.model.folders().empty());
    // An empty notebook list is expected to fail with this error rather than succeed with no ids.
    EXPECT_EQ(importNotebooks(lib.model, {}, {}, std::nullopt, lib.clock).error,
              "File .brivo không chứa dữ liệu trang vở hợp lệ");
}
