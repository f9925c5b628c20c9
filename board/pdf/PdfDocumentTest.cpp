/*
 * Checks the PDF reading interface and the rasteriser against files the tests build themselves:
 * page counts and sizes, the import scale and the white background, the raster bounds on huge
 * pages, cancel, the message for each kind of bad file, and page order when several workers draw
 * at once. Picture files come from the JPEG-per-page writer, so their sizes are checked to a
 * hundredth of a point. Vector files come from Qt's writer, so their sizes are checked within half
 * a point.
 */
#include "board/pdf/PdfDocument.h"
#include "board/pdf/PdfRasterizer.h"
#include "board/pdf/PdfTestFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brivo::board;
using namespace brivo::board::testing;

TEST(PdfDocument, PagesAndSizesOfVectorAndPictureFiles)
{
    const PdfOpenResult vec = openPdfBytes(vectorPdf(2, QSizeF(960, 540)));
    ASSERT_TRUE(vec.doc) << vec.error.toStdString();
    EXPECT_EQ(vec.doc->pageCount(), 2);
    EXPECT_NEAR(vec.doc->pageSizePt(1).width(), 960, 0.5);
    EXPECT_NEAR(vec.doc->pageSizePt(1).height(), 540, 0.5);
    // Index 2 is past the last of two pages, so an empty size is expected and no error.
    EXPECT_TRUE(vec.doc->pageSizePt(2).isEmpty());

    const PdfOpenResult pic = openPdfBytes(picturePdf({QSizeF(595, 842), QSizeF(400, 300)}));
    ASSERT_TRUE(pic.doc);
    EXPECT_EQ(pic.doc->pageCount(), 2);
    EXPECT_NEAR(pic.doc->pageSizePt(0).width(), 595, 0.01);
    EXPECT_NEAR(pic.doc->pageSizePt(1).height(), 300, 0.01);
}

TEST(PdfDocument, RendersOnWhiteAtTheImportScale)
{
    const PdfOpenResult r = openPdfBytes(vectorPdf(1));
    ASSERT_TRUE(r.doc);
    // A4 at about 1500 pixels wide: 1500 / 595 ≈ 2.52.
    const double scale = importRasterScale(595, 842);
    EXPECT_NEAR(scale, 1500.0 / 595, 1e-9);
    // For a 400-point-wide page, 1500 / 400 = 3.75, so the cap of 3 pixels per point wins over the
    // width target.
    EXPECT_DOUBLE_EQ(importRasterScale(400, 600), 3);
    const QImage img = r.doc->renderPage(0, scale);
    ASSERT_EQ(img.width(), 1500);
    // 842 × 1500 / 595 ≈ 2122.7, so the height is allowed two pixels of rounding either way.
    EXPECT_NEAR(img.height(), 2123, 2);
    EXPECT_FALSE(img.hasAlphaChannel());
    // The fixture's box covers points 40 to 240 across and 40 to 140 down, so point (100, 60) is
    // inside it, and (500, 700) is outside everything drawn.
    const QColor box = img.pixelColor(int(100 * scale), int(60 * scale)); // inside the red box
    EXPECT_GT(box.red(), 180);
    EXPECT_LT(box.green(), 80);
    EXPECT_EQ(img.pixelColor(int(500 * scale), int(700 * scale)), QColor(Qt::white));
}

TEST(PdfDocument, HugePagesGiveBoundedRasters)
{
    // 14,400 points is the largest page PDF allows; at 3× the tall page would be 1500 × 43200.
    const PdfOpenResult r = openPdfBytes(picturePdf({QSizeF(500, 14400), QSizeF(14400, 14400)}));
    ASSERT_TRUE(r.doc);
    for (int i = 0; i < 2; ++i) {
        const QSizeF s = r.doc->pageSizePt(i);
        // The square page gets 1500 / 14400 ≈ 0.104 pixels per point, only 1500 pixels a side. The
        // tall page at 3 is the one the bound has to shrink.
        const QImage img = r.doc->renderPage(i, importRasterScale(s.width(), s.height()));
        ASSERT_FALSE(img.isNull()) << i;
        EXPECT_LE(std::max(img.width(), img.height()), kMaxRasterSide) << i;
        EXPECT_LE(qint64(img.width()) * img.height(), kMaxRasterPixels) << i;
    }
    // Even a caller asking for an absurd scale gets a bounded picture.
    const QImage big = r.doc->renderPage(1, 50);
    // 50 pixels per point on a 14,400-point square would be 720,000 pixels a side, so this holds
    // only if renderPage lowers the scale itself.
    EXPECT_LE(qint64(big.width()) * big.height(), kMaxRasterPixels);
}

TEST(PdfDocument, CancelStopsRendering)
{
    const PdfOpenResult r = openPdfBytes(vectorPdf(1));
    ASSERT_TRUE(r.doc);
    // The flag is already set before the call, so a null image is expected even though the page
    // itself can be drawn.
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(r.doc->renderPage(0, 2, &cancel).isNull());
}

TEST(PdfDocument, BadFilesGiveTheirMessage)
{
    QTemporaryDir dir;
    const QByteArray good = picturePdf(3);
    const QString fifo = dir.filePath("pipe.pdf");
    // A named pipe and a directory, both with .pdf names, check that openPdfFile refuses anything
    // but a regular file.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.pdf");
    const struct {
        const char* name;
        QByteArray bytes; // written to the file unless empty and the file is special
        const char* message;
    } cases[] = {
        {"empty.pdf", QByteArray(), "File không phải là PDF"},
        {"text.pdf", "not a pdf", "File không phải là PDF"},
        {"cut.pdf", good.left(200), "File PDF"},
        {"header-only.pdf", "%PDF-1.4\n%%EOF\n", "File PDF"},
        {"locked.pdf", lockedPdf(), "File PDF có mật khẩu"},
        {"pipe.pdf", {}, "Không phải là file thông thường"},
        {"folder.pdf", {}, "Không phải là file thông thường"},
        {"missing.pdf", {}, "Không tìm thấy file"},
    };
    // Messages are compared by prefix only, so the cut and header-only files pass with any text
    // that begins "File PDF".
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        // The pipe, folder and missing rows have no bytes and are not written. empty.pdf is the
        // one row written with no bytes, to test a zero-length regular file.
        if (!c.bytes.isEmpty() || QString(c.name) == "empty.pdf") {
            ASSERT_TRUE(writeFile(path, c.bytes));
        }
        const PdfOpenResult r = openPdfFile(path);
        EXPECT_FALSE(r.doc) << c.name;
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.message))) << c.name << ": " << r.error.toStdString();
    }
}

TEST(PdfDocument, FileCutShortIsRefusedAsDamaged)
{
    // Cut inside the last page's picture, the way an interrupted download ends.
    const QByteArray good = picturePdf(3);
    for (const double keep : {0.2, 0.5, 0.67, 0.95}) {
        const QByteArray cut = good.left(qsizetype(good.size() * keep));
        const PdfOpenResult r = openPdfBytes(cut);
        EXPECT_FALSE(r.doc) << keep;
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("File PDF"))) << keep << r.error.toStdString();
        // rasterizePdf opens the bytes first and returns that open error unchanged, so both paths
        // must give the same message.
        const PdfRaster raster = rasterizePdf(cut, 80);
        EXPECT_TRUE(raster.pages.empty());
        EXPECT_EQ(raster.error, r.error);
    }
}

TEST(PdfRasterizer, ParallelWorkersKeepPageOrder)
{
    // Pages of different widths tell the order apart.
    std::vector<QSizeF> sizes;
    for (int i = 0; i < 7; ++i)
        sizes.push_back(QSizeF(500 + 10 * i, 700));
    const QByteArray pdf = picturePdf(sizes);
    // Counted atomically because the callback is called from worker threads.
    std::atomic<int> calls{0};
    const PdfRaster r = rasterizePdf(
        pdf, 5,
        [&](int, int total) {
            EXPECT_EQ(total, 5);
            ++calls;
        },
        nullptr, 3);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.pageCount, 7);
    ASSERT_EQ(r.pages.size(), 5u);
    EXPECT_EQ(calls.load(), 5);
    for (int i = 0; i < 5; ++i) {
        const QImage img = QImage::fromData(r.pages[size_t(i)].jpeg, "JPG");
        EXPECT_EQ(img.width(), 1500) << i;
        // Each page is widened to 1500 pixels. Page 2 is 520 points wide, so the scale is 1500 /
        // 520 ≈ 2.885 and the height is 700 × 2.885 ≈ 2019.
        EXPECT_NEAR(img.height(), 700 * 1500.0 / (500 + 10 * i), 1) << i;
        EXPECT_EQ(img.size(), r.pages[size_t(i)].pixels);
    }
}
