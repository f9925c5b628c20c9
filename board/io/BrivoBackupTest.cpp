/*
 * Tests readBackup and the backup writers. A read helper parses text and hands it to readBackup
 * with a default base name. The tests cover recognising each of the four shapes, refusing inputs
 * that hold no notebook, a write-then-read round trip of a notebook backup, and the local-time
 * default file name.
 */
#include "board/io/BrivoBackup.h"

#include "board/model/Snapshot.h"
#include "common/JsonParser.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
std::optional<BackupContents> read(const QByteArray& text, const QString& base = "Bài 1")
{
    auto parsed = parseJson(text);
    EXPECT_TRUE(parsed.ok()) << text.toStdString();
    // A parse failure is reported by EXPECT_TRUE and yields nullopt, so readBackup never sees bad
    // text.
    return parsed.ok() ? readBackup(*parsed.value, base) : std::nullopt;
}
} // namespace

TEST(BrivoBackup, RecognisesEveryShape)
{
    // In the library case the trailing 7 is not an object and is skipped, leaving two notebooks.
    // The library notebook's name loses its spaces. The empty notebook name and the bare snapshot
    // fall back to the base name, and schemaVersion 7 is ignored.
    const struct {
        const char* text;
        BackupContents::Shape shape;
        size_t count;
        const char* firstName;
    } cases[] = {
        {R"({"kind":"brivo-backup","v":1,"folders":[{"name":"Toán"}],"notebooks":[{"meta":{"name":"A","folderName":"Toán"},"board":{"objects":[]}},{"meta":{"name":"B"},"board":null},7]})",
         BackupContents::Shape::Library, 2, "A"},
        {R"({"kind":"brivo-notebook","v":1,"meta":{"name":"  Hình 9  "},"board":{"pageCount":4,"objects":[]},"thumb":"data:image/png;base64,AA=="})",
         BackupContents::Shape::LibraryNotebook, 1, "Hình 9"},
        {R"({"format":"brivo","schemaVersion":7,"notebook":{"name":""},"board":{"objects":[{"id":"a","type":"stroke"}]}})",
         BackupContents::Shape::NotebookBackup, 1, "Bài 1"},
        {R"({"paperTemplate":"dots","objects":[]})", BackupContents::Shape::Snapshot, 1, "Bài 1"},
    };
    for (const auto& c : cases) {
        auto b = read(c.text);
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(b->shape, c.shape) << c.text;
        EXPECT_EQ(b->notebooks.size(), c.count) << c.text;
        EXPECT_EQ(b->notebooks[0].name(), QString::fromUtf8(c.firstName));
    }
    auto library = read(cases[0].text);
    EXPECT_EQ(library->notebooks[0].folderName, "Toán");
    EXPECT_TRUE(library->notebooks[0].board);
    // A null board still yields a notebook record, only without parsed content.
    EXPECT_FALSE(library->notebooks[1].board); // null board: no pages, but the record is there
}

TEST(BrivoBackup, WhatHoldsNoNotebookIsRefused)
{
    // Each input lacks a notebook: an array, an empty object, a library with no notebooks, a board
    // without an objects array, and a bare string.
    for (const char* text : {"[]", "{}", R"({"kind":"brivo-backup","notebooks":[]})", R"({"board":{"pages":1}})", "\"x\""})
        EXPECT_FALSE(read(text)) << text;
}

TEST(BrivoBackup, NotebookBackupIsPrettyOrderedAndReadsBack)
{
    NotebookContent c;
    c.paperTemplate = "grid_sq";
    c.pageCount = 5;
    c.bookmarks = {2};
    c.objects.emplace_back(JsonObject{{"id", "a"}, {"type", "stroke"}, {"points", JsonArray{}}});
    // Fields by position: name, subject, an empty cover that the writer replaces with "br", and
    // the export time.
    const QByteArray text = writeNotebookBackup(c, {"Vở Toán", "Toán", "", 1740816900000});
    EXPECT_TRUE(text.startsWith("{\n  \"format\": \"brivo\",\n  \"schemaVersion\": 1,\n  \"exportedAt\": "
                                "\"2025-03-01T08:15:00.000Z\",\n  \"notebook\": {\n    \"name\": \"Vở Toán\""))
        << text.left(200).toStdString();
    auto back = read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shape, BackupContents::Shape::NotebookBackup);
    ASSERT_TRUE(back->notebooks[0].board);
    // Equal serialized boards show that the embedded board survives the round trip unchanged.
    EXPECT_EQ(serializeBoard(*back->notebooks[0].board), serializeBoard(c));
    EXPECT_EQ(back->notebooks[0].meta.value(u"cover").toString(), "br");
}

TEST(BrivoBackup, DefaultNameUsesLocalTime)
{
    // The instant is built from local time, so the expected stamp matches in any time zone.
    const qint64 ms = QDateTime(QDate(2025, 3, 1), QTime(8, 15)).toMSecsSinceEpoch();
    EXPECT_EQ(defaultNotebookBackupName("Vở 1", ms), "Vở 1-2025-03-01-0815.brivo");
    // A blank name falls back to the default stem.
    EXPECT_EQ(defaultNotebookBackupName(" ", ms), "Brivo-So-ghi-chu-2025-03-01-0815.brivo");
}
