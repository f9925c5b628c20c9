/*
 * Checks the backup writer against the board's backup reader. A single notebook comes out pretty
 * with a fixed key order and without its lock or id, and reads back as a library notebook with its
 * board. A whole-library file carries folders and folder names, and turns unparsable board text
 * into null. The file-name helpers replace forbidden characters, fall back when empty, cut long
 * names and date backups in UTC.
 */
#include "app/bridge/LibraryBackupWriter.h"

#include "board/io/BrivoBackup.h"
#include "common/JsonParser.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;
using namespace brivo::bridge;

namespace {

// Every field is set, including a lock, so the tests can show that neither the lock's data nor the
// id "n1" reaches the output.
library::NotebookRecord record()
{
    library::NotebookRecord r;
    r.id = "n1";
    r.name = "Toán 12";
    r.subject = "Ôn thi";
    r.cover = "ocean";
    r.paper = "grid_sq";
    r.fav = true;
    r.created = 1000;
    r.updated = 2000;
    r.lock = library::NotebookLock{"00", "11", {}, 0};
    return r;
}

// Collects the key names in the object's iteration order, so tests can compare the metadata's key
// order.
QStringList keys(const JsonObject& o)
{
    QStringList k;
    for (const auto& [key, value] : o)
        k << key;
    return k;
}

} // namespace

TEST(LibraryBackupWriter, LibraryNotebookIsPrettyAndReadsBackWithoutItsLock)
{
    // The record's created and updated times are positive, so the nowMs of 5000 is not used for
    // them.
    const LibraryBackupEntry e{libraryBackupMeta(record(), 5000), storedBoardValue(R"({"pageCount":4,"objects":[]})"),
                               JsonValue("data:image/png;base64,AA==")};
    const QByteArray text = writeLibraryNotebook(e, 1740816900000);
    EXPECT_TRUE(text.startsWith("{\n  \"kind\": \"brivo-notebook\",\n  \"v\": 1,\n  \"exportedAt\": 1740816900000,\n"))
        << text.toStdString();
    // Neither a lock field nor the record's id may appear in the text.
    EXPECT_FALSE(text.contains("salt"));
    EXPECT_FALSE(text.contains("\"n1\""));
    const JsonValue root = *parseJson(text).value;
    EXPECT_EQ(keys(root.object().value(u"meta").object()),
              (QStringList{"name", "subject", "cover", "paper", "fav", "created", "updated"}));
    const auto back = readBackup(root, "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shape, BackupContents::Shape::LibraryNotebook);
    EXPECT_EQ(back->notebooks[0].name(), "Toán 12");
    ASSERT_TRUE(back->notebooks[0].board);
    EXPECT_EQ(back->notebooks[0].board->pageCount, 4);
}

TEST(LibraryBackupWriter, LibraryBackupCarriesFoldersAndFolderNames)
{
    library::FolderRecord f{"f1", "Toán", "", "", 9, {}};
    // The same entry goes in twice, with board text that does not parse and metadata naming the
    // folder.
    const LibraryBackupEntry e{libraryBackupMeta(record(), 5000, QStringLiteral("Toán")), storedBoardValue("{not json"),
                               JsonValue()};
    const JsonValue root = *parseJson(writeLibraryBackup({f}, {e, e}, 1)).value;
    // The folder's empty cover comes out as the "br" default.
    EXPECT_EQ(root.object().value(u"folders").array()[0].object().value(u"cover").toString(), "br");
    const auto back = readBackup(root, "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shape, BackupContents::Shape::Library);
    ASSERT_EQ(back->notebooks.size(), 2u);
    EXPECT_EQ(back->notebooks[1].folderName, "Toán");
    EXPECT_FALSE(back->notebooks[1].board); // stored text that does not parse travels as null
}

TEST(LibraryBackupWriter, FileNames)
{
    // The outer spaces are trimmed, the double space before * collapses to one, and the adjacent ?
    // and " become two dashes.
    EXPECT_EQ(libraryNotebookFileName(" a/b:c  *d?\"e<f>g|h\\i "), "a-b-c -d--e-f-g-h-i.brivo");
    EXPECT_EQ(libraryNotebookFileName("   "), "vo-brivo.brivo");
    // A 70-character name is cut to 60 before the extension is added.
    EXPECT_EQ(libraryNotebookFileName(QString(70, u'v')), QString(60, u'v') + ".brivo");
    // One second before UTC midnight still names the earlier day.
    EXPECT_EQ(libraryBackupFileName(1740787199000), "brivo-backup-20250228.brivo"); // 23:59:59 UTC
}
