/*
 * Tests the export functions end to end: page counting, the exact byte layout of a three-page PDF,
 * reading the file back with the app's own reader and, when installed, with pdfinfo and pdftoppm,
 * the framing of turned pages, atomic replacement on cancel and failure, PNG sizes, the default
 * file name, and the background PdfExportJob with its progress and cancel. Notebooks are built
 * from horizontal strokes, so a stroke's height decides which pages are used.
 */
#include "board/pdf/NotebookExport.h"
#include "board/pdf/PdfDocument.h"
#include "board/pdf/PdfExportJob.h"

#include "board/model/PageGeometry.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// A flat stroke from x 100 to 800 at height y; the cases rely on its box being the points grown by
// width + 4 on each side.
BoardObject stroke(const QString& id, double y, double width = 6)
{
    return BoardObject(JsonObject{{"id", id},
                                  {"type", "stroke"},
                                  {"color", "#dc2626"},
                                  {"lineWidth", width},
                                  {"points", JsonArray{JsonObject{{"x", 100}, {"y", y}}, JsonObject{{"x", 800}, {"y", y}}}}});
}

NotebookContent notebook(int pages, std::vector<BoardObject> objects, QString paper = "blank")
{
    NotebookContent c;
    c.paperTemplate = paper;
    c.pageCount = pages;
    c.objects = std::move(objects);
    return c;
}

// A failed export is recorded as a test failure, but whatever bytes were written are still
// returned.
QByteArray pdfOf(const NotebookContent& c)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const ExportResult r = writeNotebookPdf(c, buffer);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    return bytes;
}

QString run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // Waits up to 30 seconds and keeps only standard output.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(NotebookExport, PagesUpToTheLastWrittenOne)
{
    const double page2Top = getPageTopY(1); // 1310
    // Case 3 traced: width 2 grows the box by 6, so the bottom is 1313, lifted by the allowance to
    // 1309, page 1; in case 4 the bottom of 1320 becomes 1316, page 2.
    const struct {
        NotebookContent content;
        int pages;
    } cases[] = {
        {notebook(5, {}), 1},
        {notebook(5, {stroke("a", page2Top + 500)}), 2},
        // Ink whose bottom reaches 3 units into page 2 does not pull it in.
        {notebook(5, {stroke("a", page2Top + 3 - 6, 2)}), 1}, // box: points grown by width + 4
        {notebook(5, {stroke("a", page2Top + 10 - 6, 2)}), 2},
        {notebook(2, {stroke("a", getPageTopY(7))}), 2}, // clamped to the page count
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportPageCount(c.content), c.pages);
}

TEST(NotebookExport, ThreePagePdfHasTheExactStructure)
{
    // A stroke on the third of four pages gives three pages; the catalog, the page tree and three
    // objects per page make 11 objects, so the xref table has 12 entries including the free one.
    const QByteArray pdf = pdfOf(notebook(4, {stroke("a", getPageTopY(2) + 300)}));
    EXPECT_TRUE(pdf.startsWith(QByteArray::fromHex("255044462D312E340A25E2E3CFD30A")));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    EXPECT_TRUE(pdf.contains("<< /Type /Pages /Kids [3 0 R 6 0 R 9 0 R] /Count 3 >>"));
    // 37 is the byte count of the content stream that draws the image over the whole page.
    EXPECT_TRUE(pdf.contains("<< /Length 37 >>\nstream\nq\n595.28 0 0 833.39 0 0 cm\n/Im0 Do\nQ\n\nendstream"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.28 833.39]"));
    EXPECT_EQ(pdf.count("/Width 1800 /Height 2520"), 3);
    EXPECT_TRUE(pdf.contains("trailer\n<< /Size 12 /Root 1 0 R >>\nstartxref\n"));

    // startxref must point at the last xref table. Entry 0 is the free head, and each 20-byte
    // in-use entry must give the offset where that object's header starts.
    const qsizetype xref = pdf.lastIndexOf("xref\n0 12\n");
    ASSERT_GT(xref, 0);
    const QByteArray tail = pdf.mid(pdf.lastIndexOf("startxref\n") + 10);
    EXPECT_EQ(tail.left(tail.indexOf('\n')).toLongLong(), xref);
    const qsizetype entries = xref + QByteArray("xref\n0 12\n").size();
    EXPECT_EQ(pdf.mid(entries, 20), QByteArray("0000000000 65535 f \n"));
    for (int obj = 1; obj <= 11; ++obj) {
        const QByteArray entry = pdf.mid(entries + 20 * obj, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \n")) << obj;
        const qint64 offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(obj) + " 0 obj\n")) << obj;
    }
}

TEST(NotebookExport, OurReaderAndPopplerToolsReadTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.pdf");
    // The wide stroke at 630 units down page 2 sits at mid-page, so the readers below sample the
    // centre for the stroke's red.
    const NotebookContent c = notebook(3, {stroke("a", getPageTopY(1) + 630, 20)}, "ruled_margin");
    const ExportResult r = writeNotebookPdfFile(c, path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.pages, 2);
    EXPECT_EQ(r.message, QString::fromUtf8("Đã lưu bài giảng ra PDF (2 trang)!"));

    const PdfOpenResult back = openPdfFile(path);
    ASSERT_TRUE(back.doc) << back.error.toStdString();
    EXPECT_EQ(back.doc->pageCount(), 2);
    EXPECT_NEAR(back.doc->pageSizePt(0).width(), 595.28, 0.01);
    EXPECT_NEAR(back.doc->pageSizePt(0).height(), 833.39, 0.01);
    // The stroke is 630 units down page 2: 630 / 1260 of the page height.
    const QImage page2 = back.doc->renderPage(1, 1);
    const QColor ink = page2.pixelColor(page2.width() / 2, int(page2.height() * 0.5));
    EXPECT_GT(ink.red(), 150);
    EXPECT_LT(ink.green(), 110);

    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // The tool checks are skipped, not failed, when the tools are absent; the in-app checks above
    // have already run by then.
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString info = run(pdfinfo, {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.28 x 833.39 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("PDF version:\\s+1.4"))) << info.toStdString();
    // Renders only page 2, at 36 dpi, into p-2.png.
    run(pdftoppm, {"-r", "36", "-f", "2", "-l", "2", "-png", path, dir.filePath("p")});
    const QImage shot(dir.filePath("p-2.png"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.pixelColor(shot.width() / 2, shot.height() / 2).red(), 150);
}

TEST(NotebookExport, QuarterTurnedPageSitsInWhite)
{
    NotebookContent c = notebook(1, {stroke("a", 600)}, "ruled_margin");
    // Turned 90 degrees, the drawn page is wider than tall and gets white bands of about 617
    // pixels at the top and bottom, so y 300 lands in the band and the centre lands on the page.
    c.pageRot.insert(0, 90);
    const QImage img = renderExportPage(c, 0);
    ASSERT_EQ(img.size(), QSize(1800, 2520));
    EXPECT_EQ(img.pixelColor(900, 300), QColor(Qt::white));
    EXPECT_NE(img.pixelColor(900, 1260), QColor(Qt::white)); // the page itself
    // Upright pages are on their paper colour right to the corners.
    c.pageRot.clear();
    EXPECT_NE(renderExportPage(c, 0).pixelColor(2, 2), QColor(Qt::white));
}

TEST(NotebookExport, FailuresAndCancelLeaveTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // With the flag already set, the export stops before page 1; the second call cannot open a
    // temporary file in a missing folder.
    std::atomic<bool> cancel{true};
    const ExportResult cancelled = writeNotebookPdfFile(notebook(2, {}), path, {}, &cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.message.isEmpty());

    const ExportResult failed = writeNotebookPdfFile(notebook(2, {}), dir.filePath("no/such/folder/x.pdf"));
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.writeFailed);
    EXPECT_TRUE(failed.message.startsWith(QString::fromUtf8("Không lưu được PDF: ")));

    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pdf"}); // no temporary left
}

TEST(NotebookExport, PngOfAPageAndOfSomeObjects)
{
    QTemporaryDir dir;
    const NotebookContent c = notebook(2, {stroke("a", 300, 20), stroke("b", getPageTopY(1) + 100, 20)});
    const ExportResult page = writePagePng(c, 1, dir.filePath("page.png"));
    ASSERT_TRUE(page.ok) << page.message.toStdString();
    EXPECT_EQ(QImage(dir.filePath("page.png")).size(), QSize(1800, 2520));

    // Stroke b: its box (points grown by 20 + 4) plus 16 on each side, at scale 2.
    const QImage sel = renderSelectionImage(c, {"b"});
    // Stroke b spans 700 by 0; grown by 24 on each side it is 748 × 48, plus 32 of margin is 780 ×
    // 80, and scale 2 gives 1560 × 160.
    EXPECT_EQ(sel.size(), QSize((700 + 48 + 32) * 2, (48 + 32) * 2));
    EXPECT_TRUE(renderSelectionImage(c, {"nothing"}).isNull());
    // An empty id list draws a null picture, so the write fails and no file appears.
    const ExportResult none = writeSelectionPng(c, {}, dir.filePath("none.png"));
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.png")));
    EXPECT_TRUE(writeSelectionPng(c, {"a", "b"}, dir.filePath("sel.png")).ok);
}

TEST(NotebookExport, DefaultFileName)
{
    EXPECT_EQ(defaultPdfFileName(QDateTime(QDate(2026, 3, 9), QTime(7, 5))), "Brivo-2026-03-09-0705.pdf");
}

TEST(PdfExportJob, WritesOffTheUiThreadWithProgress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.pdf");
    PdfExportJob job;
    QSignalSpy progress(&job, &PdfExportJob::progress);
    QSignalSpy finished(&job, &PdfExportJob::finished);
    ASSERT_TRUE(job.start(notebook(3, {stroke("a", getPageTopY(2) + 100)}), path));
    // A second start is refused while the first job is still running.
    EXPECT_FALSE(job.start(notebook(1, {}), path));
    ASSERT_TRUE(finished.wait(30000));
    const auto r = finished.at(0).at(0).value<ExportResult>();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.pages, 3);
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(progress.count(), 3);
    // Progress fires once per page, with its text as the third argument.
    EXPECT_EQ(progress.last().at(2).toString(), QString::fromUtf8("Đang xuất trang 3 / 3..."));

    const QString other = dir.filePath("huy.pdf");
    ASSERT_TRUE(job.start(notebook(3, {stroke("a", getPageTopY(2) + 100)}), other));
    // Cancelled right after start, the result must be marked cancelled and the target must not
    // exist.
    job.cancel();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(finished.last().at(0).value<ExportResult>().cancelled);
    EXPECT_FALSE(QFile::exists(other));
}
