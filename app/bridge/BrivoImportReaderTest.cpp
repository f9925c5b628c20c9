/*
 * Runs readBrivoImport over a table of inputs. Each entry gives the expected notebook count, plus
 * either an error prefix or the first notebook's name. The library backup is then read again to
 * check its folder, paper and null-board details.
 */
#include "app/bridge/BrivoImportReader.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::bridge;

TEST(BrivoImportReader, ReadsEveryShapeOrSaysWhyNot)
{
    struct Case {
        QByteArray text;
        QString file;
        int notebooks;
        QString error; // start of the failure, when notebooks is 0
        QString name;  // meta name of the first notebook
    };
    // An empty expected error only asks that some error is set, because every string starts with
    // "". The broken, empty and deeply nested inputs must fail, but their wording is free. In the
    // tiny case, 3 << 20 = 3,145,728 copies of three bytes make 9,437,184 bytes, which is 9.0
    // after dividing by 1024 twice, as the expected message shows.
    const Case cases[] = {
        {R"({"objects":[]})", "Bai tap.brivo", 1, {}, "Bai tap"},
        {R"({"objects":[]})", "X.JSON", 1, {}, "X"},
        {R"({"format":"brivo","board":null})", "a.brivo", 0, "File .brivo không chứa dữ liệu trang vở hợp lệ", {}},
        {"[]", "a.brivo", 0, "File .brivo trống hoặc sai định dạng", {}},
        {"42", "a.brivo", 0, "File .brivo trống hoặc sai định dạng", {}},
        {"{", "a.brivo", 0, "", {}},
        {"", "a.brivo", 0, "", {}},
        {QByteArray(100000, '[') + QByteArray(100000, ']'), "deep.brivo", 0, "", {}},
        // Small on disk, but its values would take too much memory to read.
        {"{\"objects\":[" + QByteArray("{},").repeated(3 << 20) + "{}]}",
         "tiny.brivo",
         0,
         "File quá lớn (9.0 MB, tối đa 150 MB)",
         {}},
        {R"({"kind":"brivo-backup","folders":[{"name":"Toán"}],"notebooks":[{"meta":{"name":"A","folderName":"Toán"},"board":{"paperTemplate":"grid_sq","objects":[]}},{"meta":{"name":"B"},"board":null}]})",
         "all.brivo",
         2,
         {},
         "A"},
    };
    for (const Case& c : cases) {
        const BrivoImportRead r = readBrivoImport(c.text, c.file);
        // ASSERT rather than EXPECT: a wrong count ends the test before notebooks[0] is read.
        ASSERT_EQ(int(r.notebooks.size()), c.notebooks) << c.text.toStdString();
        if (c.notebooks == 0) {
            EXPECT_FALSE(r.error.isEmpty()) << c.text.toStdString();
            EXPECT_TRUE(r.error.startsWith(c.error)) << r.error.toStdString();
        } else {
            EXPECT_EQ(r.notebooks[0].meta.value(u"name").toString(), c.name);
        }
    }
    // cases[9] is the library backup. It is read again to look beyond the first notebook's name.
    const BrivoImportRead all = readBrivoImport(cases[9].text, "all.brivo");
    EXPECT_EQ(all.notebooks[0].folderName, "Toán");
    EXPECT_EQ(all.notebooks[0].boardPaper, "grid_sq");
    // The second notebook's board is null, so no board text comes out for it.
    EXPECT_FALSE(all.notebooks[1].boardText);
    EXPECT_EQ(all.folders.size(), 1u);
}
