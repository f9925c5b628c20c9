/*
 * Pins the snapshot format and the repairs made on reading. The tests cover the exact bytes of an
 * empty notebook, byte-exact round trips that keep unknown fields and kinds, and tables of page
 * count, bookmark and rotation inputs with their repaired values. They also cover refusal of
 * values that are not snapshots and the memory that parsing dense handwriting takes against the
 * reading budget.
 */
#include "board/model/Snapshot.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

TEST(Snapshot, EmptyRuledNotebookIsExact)
{
    // A default NotebookContent writes paper "ruled_margin" and 3 pages.
    EXPECT_EQ(serializeBoard(NotebookContent{}),
              R"({"v":1,"autosave":true,"paperTemplate":"ruled_margin","pageCount":3,"bookmarks":[],"pageRot":{},"objects":[]})");
}

TEST(Snapshot, RoundTripIsByteExactWithUnknownFieldsAndKinds)
{
    // The text is already in the serializer's key order and number form. It includes an unknown
    // nested field with unsorted keys, an unknown "hologram" kind, non-ASCII text with escapes,
    // and doubles that need their shortest round-trip form, so writing after parsing must
    // reproduce it exactly.
    const QByteArray text =
        R"({"v":1,"autosave":true,"paperTemplate":"dots","pageCount":5,"bookmarks":[1,3],"pageRot":{"2":90,"10":270},)"
        R"("objects":[{"id":"a","type":"stroke","foo":{"b":[1,2],"a":null},"points":[{"x":0.30000000000000004,"y":1e-7,"p":0.5}],"color":"#111827"},)"
        R"({"id":"q","type":"hologram","z":1},{"id":"t","type":"text","text":"Tiếng Việt\n\"x\"","x":3}]})";
    auto c = parseSnapshot(text);
    ASSERT_TRUE(c);
    // Page 10 is past pageCount 5 but under kMaxPages, so readRotations keeps it.
    EXPECT_EQ(c->pageRot.value(10), 270); // past the last page: harmless, kept as stored
    EXPECT_EQ(serializeBoard(*c), text);
}

TEST(Snapshot, RepairsPageCountBookmarksAndRotations)
{
    // Each page count is put into an otherwise minimal snapshot. A string "7" parses as 7, 0 and
    // unparsable values give 3, 900 clamps to 500, -5 to 1, and 7.9 truncates to 7.
    const struct {
        const char* pageCount;
        int expected;
    } counts[] = {
        {R"("7")", 7}, {"0", 3},    {R"("x")", 3}, {"900", 500}, {"-5", 1},
        {"7.9", 7},    {"null", 3}, {"true", 3},   {"1e400", 3}, {"[]", 3},
    };
    for (const auto& c : counts) {
        const QByteArray text = QByteArray(R"({"pageCount":)") + c.pageCount + R"(,"objects":[]})";
        auto content = parseSnapshot(text);
        ASSERT_TRUE(content) << c.pageCount;
        EXPECT_EQ(content->pageCount, c.expected) << c.pageCount;
    }
    // Only bookmark 1 survives: 1.5 is not integral, -1 is negative, 9 is past page 4, "2" is a
    // string and the second 1 is a duplicate. Only rotation 2:90 survives: 45 is not a right
    // angle, "x" is not a page, "01" is not canonical and "90" is a string.
    auto c = parseSnapshot(
        R"({"pageCount":5,"bookmarks":[1,1.5,-1,9,"2",1],"pageRot":{"2":90,"3":45,"x":90,"01":180,"4":"90"},"objects":[]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->bookmarks, QList<int>{1});
    EXPECT_EQ(c->pageRot, (PageRotations{{2, 90}}));
}

TEST(Snapshot, EmptyNotebookKeepsItsPagesBookmarksAndRotations)
{
    // A notebook with no objects must still carry its pages, bookmarks and rotations through a
    // write and a read.
    NotebookContent n;
    n.pageCount = 20;
    n.bookmarks = {4, 7};
    n.pageRot = {{3, 180}};
    auto back = parseSnapshot(serializeBoard(n));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pageCount, 20);
    EXPECT_EQ(back->bookmarks, (QList<int>{4, 7}));
    EXPECT_EQ(back->pageRot, (PageRotations{{3, 180}}));
}

TEST(Snapshot, WhatIsNotASnapshotIsRefused)
{
    // "" and "not json" fail in the parser. "[]", "null" and "42" are not objects, "{}" has no
    // objects, and the last two have objects that are not an array.
    const QByteArray bad[] = {"", "not json", "[]", "{}", R"({"objects":{}})", R"({"objects":"x"})", "null", "42"};
    for (const QByteArray& text : bad)
        EXPECT_FALSE(parseSnapshot(text)) << text.toStdString();
}

TEST(Snapshot, UnknownPaperIsLeftForTheCallerAndEntriesThatAreNotRecordsAreDropped)
{
    // "marble" is not in the paper list, so the paper is left empty. 1, "x" and null are not
    // records and are dropped.
    auto c = parseSnapshot(R"({"paperTemplate":"marble","objects":[1,"x",null,{"id":"a","type":"stroke"}]})");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->paperTemplate.isEmpty());
    ASSERT_EQ(c->objects.size(), 1u);
    EXPECT_EQ(c->objects[0].id(), "a");
}

// Reading a file may take a fixed multiple of its size in memory. Handwriting is the densest
// real content; even with points written as tersely as they can be, it stays well within.
TEST(Snapshot, HandwritingTakesWellUnderTheReadingBudget)
{
    struct Points {
        const char* name;
        QByteArray (*point)(int i);
    };
    const Points kinds[] = {
        {"pen",
         [](int i) {
             // Pen points carry fractional coordinates and a large integer field. Terse points use
             // small integers, the least text per point.
             return "{\"x\":" + QByteArray::number(100 + i * 0.37, 'f', 2)
                    + ",\"y\":" + QByteArray::number(2000 + i * 0.91, 'f', 3) + ",\"p\":0.5" + QByteArray::number(i % 97)
                    + ",\"t\":" + QByteArray::number(1700000000000LL + i * 8) + "}";
         }},
        {"terse",
         [](int i) { return "{\"x\":" + QByteArray::number(i % 90) + ",\"y\":" + QByteArray::number(i % 70) + ",\"p\":0.5}"; }},
    };
    for (const Points& kind : kinds) {
        QByteArray text = R"({"v":1,"pageCount":3,"objects":[)";
        // 300 strokes of 100 points, or 30,000 points per kind.
        for (int s = 0; s < 300; ++s) {
            text += (s ? "," : "") + QByteArray(R"({"id":"s)") + QByteArray::number(s)
                    + R"(","type":"stroke","nib":"pen_smooth","color":"#111827","lineWidth":2.5,"points":[)";
            for (int i = 0; i < 100; ++i)
                text += (i ? "," : "") + kind.point(s * 100 + i);
            text += "]}";
        }
        text += "]}";
        const JsonParseResult r = parseJson(text);
        ASSERT_TRUE(r.ok()) << kind.name;
        // Parsed memory per text byte must stay under half of kJsonBytesPerTextByte. It must also
        // exceed 1, which shows that valueBytes counts real memory.
        const double perByte = double(r.valueBytes) / double(text.size());
        EXPECT_LT(perByte, kJsonBytesPerTextByte / 2.0) << kind.name << ": " << perByte;
        EXPECT_GT(perByte, 1.0) << kind.name << ": " << perByte;
    }
}
