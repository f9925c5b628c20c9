/*
 * Tests the export and import commands by calling their entry functions and capturing what they
 * print. Each successful run returns 0 and is checked by reading the resulting PDF, PNG or
 * notebook backup back. Each unusable input must return 2 with an error that starts with the
 * expected Vietnamese message, and a failed import must leave no output file.
 */
#include "board/pdf/ExportCommand.h"
#include "board/pdf/ImportCommand.h"
#include "board/pdf/PdfTestFixtures.h"

#include "board/io/NotebookFile.h"
#include "board/pdf/PdfDocument.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo::board;
using namespace brivo::board::testing;

namespace {

using Command = int (*)(const QStringList&, QTextStream&, QTextStream&);

int runVerb(Command verb, const QStringList& args, QString* errText = nullptr, QString* outText = nullptr)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    const int status = verb(args, out, err);
    // Both streams are flushed first, since QTextStream buffers its writes into the strings.
    out.flush();
    err.flush();
    if (errText)
        *errText = e;
    if (outText)
        *outText = o;
    return status;
}

QString writeNotebook(QTemporaryDir& dir)
{
    // Ink on page 2 of 4: the PDF has 2 pages.
    const QString path = dir.filePath("so.json");
    // The stroke at y 1940 is 630 units into page 2, which starts at 1310. That is mid-page, so
    // the export ends at page 2 and the PNG of page 2 is red at its centre.
    writeFile(path, R"({"paperTemplate":"blank","pageCount":4,"objects":[{"id":"s","type":"stroke","color":"#dc2626",)"
                    R"("lineWidth":20,"points":[{"x":100,"y":1940},{"x":800,"y":1940}]}]})");
    return path;
}

} // namespace

TEST(ExportCommand, PdfAndPngOfANotebookFile)
{
    QTemporaryDir dir;
    const QString file = writeNotebook(dir);
    const QString pdf = dir.filePath("bai.pdf");
    QString out;
    ASSERT_EQ(runVerb(runExportCommand, {file, "--pdf", pdf}, nullptr, &out), 0);
    // On success the command prints only the output path and a newline.
    EXPECT_EQ(out, pdf + "\n");
    const PdfOpenResult back = openPdfFile(pdf);
    ASSERT_TRUE(back.doc);
    EXPECT_EQ(back.doc->pageCount(), 2);

    const QString png = dir.filePath("trang.png");
    // --page counts from 1, so 0 is rejected and 9 is beyond the 4 pages.
    ASSERT_EQ(runVerb(runExportCommand, {file, "--png", png, "--page", "2"}), 0);
    const QImage img(png);
    ASSERT_EQ(img.size(), QSize(1800, 2520));
    EXPECT_GT(img.pixelColor(900, 1260).red(), 150); // the stroke, 630 units down page 2
    EXPECT_EQ(runVerb(runExportCommand, {"--help"}), 0);
}

TEST(ExportCommand, UnusableInputGivesStatusTwo)
{
    QTemporaryDir dir;
    const QString file = writeNotebook(dir);
    const QString bad = dir.filePath("hong.json");
    writeFile(bad, "{not json");
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{file}, "Cần đúng một trong hai"},
        {{file, "--pdf", "a.pdf", "--png", "b.png", "--page", "1"}, "Cần đúng một trong hai"},
        {{file, "--png", "b.png"}, "Thiếu số trang"},
        {{file, "--png", "b.png", "--page", "0"}, "Số trang không hợp lệ"},
        {{file, "--png", "b.png", "--page", "9"}, "Sổ chỉ có 4 trang"},
        {{file, "--pdf", "a.pdf", "--page", "1"}, "--page chỉ dùng với --png"},
        {{"--pdf", "a.pdf"}, "Thiếu tên file sổ"},
        {{file, "--bogus"}, "Tham số không hợp lệ"},
        {{dir.filePath("none.json"), "--pdf", "a.pdf"}, "Không tìm thấy file"},
        {{bad, "--pdf", "a.pdf"}, "File không phải JSON"},
        {{dir.path(), "--pdf", "a.pdf"}, "Không phải là file thông thường"},
        {{file, "--pdf", dir.filePath("no/folder/a.pdf")}, "Không lưu được PDF"},
        {{file, "--png", dir.filePath("no/folder/a.png"), "--page", "1"}, "Không lưu được ảnh PNG"},
    };
    for (const auto& c : cases) {
        QString err;
        // Every case must give status 2 and an error starting with its message. The cases cover
        // needing exactly one of --pdf and --png, page checks, unknown flags, missing, non-JSON
        // and non-regular input, and unwritable output folders.
        EXPECT_EQ(runVerb(runExportCommand, c.args, &err), 2) << c.message;
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
    }
}

TEST(ImportCommand, BackupOfANewNotebookFromAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Phiếu bài tập.pdf");
    writeFile(pdf, vectorPdf(3));
    const QString out = dir.filePath("so.brivo");
    // The notebook takes its name from the PDF's file name without the extension. The defaults
    // place one locked margin_right object per document page, and the new notebook keeps 3 pages.
    ASSERT_EQ(runVerb(runImportCommand, {pdf, "--out", out, "--paper", "math_grid"}), 0);
    const NotebookFile read = readNotebookFile(out);
    ASSERT_TRUE(read.content) << read.error.toStdString();
    EXPECT_EQ(read.notebooks.front().name(), QString::fromUtf8("Phiếu bài tập"));
    EXPECT_EQ(read.content->paperTemplate, "math_grid");
    EXPECT_EQ(read.content->pageCount, 3); // a new notebook keeps exactly the pages it uses
    ASSERT_EQ(read.content->objects.size(), 3u);
    for (const auto& o : read.content->objects) {
        EXPECT_EQ(o.value(u"docLayout").toString(), "margin_right");
        EXPECT_TRUE(o.locked());
    }

    // Interleave adds a blank page after each of the 3 document pages, giving 6, and --no-lock
    // leaves the objects unlocked.
    ASSERT_EQ(runVerb(runImportCommand, {pdf, "--out", out, "--layout", "interleave", "--no-lock"}), 0);
    const NotebookFile inter = readNotebookFile(out);
    ASSERT_TRUE(inter.content);
    EXPECT_EQ(inter.content->pageCount, 6);
    EXPECT_FALSE(inter.content->objects.front().locked());
}

TEST(ImportCommand, UnusableInputGivesStatusTwoAndWritesNothing)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("khoa.pdf");
    writeFile(locked, lockedPdf());
    const QString text = dir.filePath("x.pdf");
    writeFile(text, "not a pdf");
    const QString good = dir.filePath("de.pdf");
    writeFile(good, picturePdf(1));
    const QString out = dir.filePath("so.brivo");
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{good}, "Thiếu tên file sổ"},
        {{"--out", out}, "Thiếu file PDF"},
        {{dir.filePath("a.txt"), "--out", out}, "Chỉ nhập được file PDF và ảnh"},
        {{good, "--out", out, "--layout", "split"}, "Cách bố trí không hợp lệ"},
        {{good, "--out", out, "--ratio", "abc"}, "Cỡ đề không hợp lệ"},
        {{locked, "--out", out}, "Không mở được tài liệu: File PDF có mật khẩu"},
        {{text, "--out", out}, "Không mở được tài liệu: File không phải là PDF"},
        {{dir.filePath("none.pdf"), "--out", out}, "Không mở được tài liệu: Không tìm thấy file"},
        {{good, "--out", dir.filePath("no/folder/so.brivo")}, "Không ghi được file sổ"},
    };
    // All cases share one output path, and it must still be missing afterwards, so no failure
    // leaves a partial backup; split is refused as a layout here.
    for (const auto& c : cases) {
        QString err;
        EXPECT_EQ(runVerb(runImportCommand, c.args, &err), 2) << c.message;
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
    // --help returns 0 with no files given.
    EXPECT_EQ(runVerb(runImportCommand, {"--help"}), 0);
}
