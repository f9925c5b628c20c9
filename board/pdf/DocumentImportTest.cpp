/*
 * Tests the document import path end to end. Files are written into a temporary directory, read
 * with readImportFiles within the room importRoom allows, then placed into a BoardDocument with
 * placeImport. Each test checks the resulting objects, page count, messages and undo depth. Other
 * tests cover the layout boxes, picture file limits, the background PdfImportJob with its progress
 * and cancel signals, reflow of placed pages and stored import preferences. Expected boxes are
 * worked out from page geometry of 900 × 1260 per page, as the cases assume, so a changed constant
 * shows up as a numeric mismatch.
 */
#include "board/pdf/DocumentImport.h"
#include "board/io/PictureFile.h"
#include "board/pdf/DocumentLayout.h"
#include "board/pdf/DocumentReflow.h"
#include "board/pdf/ImportPrefs.h"
#include "board/pdf/PdfImportJob.h"
#include "board/pdf/PdfTestFixtures.h"

#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/render/ImageDecode.h"
#include "common/MemorySettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;
using namespace brivo::board::testing;

namespace {

// Builds a two-point horizontal stroke with id "s" at height y, so its box sits on the page
// holding y; tests use it to push importStartPage past chosen pages.
BoardObject stroke(double y)
{
    return BoardObject(JsonObject{{"id", "s"},
                                  {"type", "stroke"},
                                  {"color", "#000"},
                                  {"lineWidth", 4},
                                  {"points", JsonArray{JsonObject{{"x", 100}, {"y", y}}, JsonObject{{"x", 200}, {"y", y}}}}});
}

// The directory lives as long as the fixture, so every path file() returns stays valid through the
// import.
struct Fixture {
    QTemporaryDir dir;
    BoardDocument doc;

    // Content is set with resetContent, and tests that place nothing expect an undo depth of 0
    // afterwards.
    explicit Fixture(int pages = 3, std::vector<BoardObject> objects = {})
    {
        NotebookContent c;
        c.pageCount = pages;
        c.objects = std::move(objects);
        doc.resetContent(c);
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // The room is measured on the current content before reading, so readImportFiles stops at what
    // can still be placed; nowMs is fixed at 1000.
    ImportResult import(const QStringList& files, ImportOptions options = {})
    {
        const ImportBatch batch = readImportFiles(files, importRoom(doc.content(), options));
        return placeImport(doc, batch, options, 1000);
    }
    // Document pages are the objects flagged doc, in the document's own object order.
    std::vector<BoardObject> docPages() const
    {
        std::vector<BoardObject> out;
        for (const BoardObject& o : doc.content().objects)
            if (o.value(u"doc").toBool())
                out.push_back(o);
        return out;
    }
};

// Built from the stored corners without normalizing, so tests compare the corners exactly as
// placed.
QRectF importedBoxOf(const BoardObject& o)
{
    return QRectF(QPointF(o.value(u"x1").toDouble(), o.value(u"y1").toDouble()),
                  QPointF(o.value(u"x2").toDouble(), o.value(u"y2").toDouble()));
}

// Encodes a solid image as PNG in memory; ARGB32 keeps an alpha channel.
QByteArray pngBytes(QSize size, QColor color = Qt::blue)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Bitwise CRC-32 as PNG chunks carry it: start at all ones, shift right, xor the reflected
// polynomial when the dropped bit was 1, and invert at the end.
quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims w × h pixels, with no picture data worth the name.
QByteArray pngClaiming(quint32 w, quint32 h)
{
    // A chunk is the big-endian data length, the type, the data, then the CRC over type and data;
    // QDataStream writes big-endian by default.
    auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray c;
        QDataStream s(&c, QIODevice::WriteOnly);
        s << quint32(data.size());
        c += type + data;
        const QByteArray crcInput = type + data;
        const quint32 crc = crc32Of(crcInput);
        QByteArray tail;
        QDataStream t(&tail, QIODevice::WriteOnly);
        t << crc;
        return c + tail;
    };
    QByteArray ihdr;
    QDataStream s(&ihdr, QIODevice::WriteOnly);
    // IHDR holds width and height, then bit depth 8, colour type 2 and three zero method bytes.
    s << w << h << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    // IDAT is sixteen zero bytes rather than real image data, so the claimed header size is the
    // only meaningful content.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray(16, '\0')) + chunk("IEND", {});
}

} // namespace

TEST(DocumentLayout, BoxesOfTheThreeLayouts)
{
    // t is the top of notebook page 1; every expected box sits on that page.
    const double t = getPageTopY(1);
    // For MarginBottom 0.48 the height is round(1220 × 0.48) = 586 and the width 1500 × 586 / 2123
    // ≈ 414, centred about x 450. The 1500 × 843.75 slide gets k = min(900/1500, 1260/843.75) =
    // 0.6, giving 900 × 506.25, and Interleave must match Full.
    const struct {
        DocLayout layout;
        double ratio;
        QSizeF natural;
        QRectF box;
    } cases[] = {
        // A4 rasterised 1500 wide: round(864 × 0.55) = 475 wide at (18, T + 20).
        {DocLayout::MarginRight, 0.55, {1500, 2123}, {18, t + 20, 475, 2123 * 475 / 1500.0}},
        {DocLayout::MarginRight, 0.9, {1500, 2123}, {18, t + 20, 622, 2123 * 622 / 1500.0}}, // ratio clamped to 0.72
        {DocLayout::MarginBottom, 0.48, {1500, 2123}, {450 - 1500 * 586 / 2123.0 / 2, t + 20, 1500 * 586 / 2123.0, 586}},
        // A landscape slide fills the width and is centred vertically.
        {DocLayout::Full, 1, {1500, 843.75}, {0, t + (1260 - 506.25) / 2, 900, 506.25}},
        {DocLayout::Interleave, 1, {1500, 843.75}, {0, t + (1260 - 506.25) / 2, 900, 506.25}},
    };
    // Each coordinate is checked within 0.01 and tagged with the layout name, so a failure names
    // its case.
    for (const auto& c : cases) {
        const QRectF r = docPageRect(c.layout, c.ratio, c.natural, 1);
        EXPECT_NEAR(r.x(), c.box.x(), 0.01) << docLayoutName(c.layout).toStdString();
        EXPECT_NEAR(r.y(), c.box.y(), 0.01) << docLayoutName(c.layout).toStdString();
        EXPECT_NEAR(r.width(), c.box.width(), 0.01) << docLayoutName(c.layout).toStdString();
        EXPECT_NEAR(r.height(), c.box.height(), 0.01) << docLayoutName(c.layout).toStdString();
    }
    // An unknown name falls back to the right-margin layout.
    EXPECT_EQ(docLayoutFromName("bogus"), DocLayout::MarginRight);
}

TEST(DocumentImport, A4PagesBesideTheWritingSpaceAsOneUndoStep)
{
    // With three empty pages and default options the start page is 0, so document page i lands on
    // notebook page i.
    Fixture f;
    const ImportResult r = f.import({f.file("de.pdf", vectorPdf(3))});
    ASSERT_TRUE(r.imported) << r.message.toStdString();
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.message, QString::fromUtf8("Đã nhập 3 trang PDF (chừa lề phải viết bài)!"));
    const auto pages = f.docPages();
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const BoardObject& o = pages[size_t(i)];
        EXPECT_EQ(o.value(u"docLayout").toString(), "margin_right");
        EXPECT_TRUE(o.locked());
        EXPECT_EQ(imageSrcKind(o.value(u"src").toString()), ImageSrcKind::Jpeg);
        const QRectF box = importedBoxOf(o);
        // x 18 and 20 below the page top are the right-margin origin; a width of 475 is round(864
        // × 0.55).
        EXPECT_DOUBLE_EQ(box.x(), 18);
        EXPECT_DOUBLE_EQ(box.y(), getPageTopY(i) + 20);
        EXPECT_NEAR(box.width(), 475, 1e-9);
    }
    EXPECT_EQ(decodeImageSrc(pages[0].value(u"src").toString()).width(), 1500);
    EXPECT_EQ(f.doc.content().pageCount, 4); // an empty page after documents that end the notebook
    // Placing the pages and raising the page count form one undo step, and a single undo reverts
    // both.
    EXPECT_EQ(f.doc.history().undoDepth(), 1u);
    ASSERT_TRUE(f.doc.undo());
    EXPECT_TRUE(f.doc.content().objects.empty());
    EXPECT_EQ(f.doc.content().pageCount, 3);
}

TEST(DocumentImport, PagesGoAfterTheWritingAndUnderIt)
{
    Fixture f(3, {stroke(1400)}); // ink on page 2 (index 1)
    const ImportResult r = f.import({f.file("de.pdf", picturePdf(1))}, {DocLayout::Full, 1});
    ASSERT_TRUE(r.imported);
    // The stroke's bottom is on page index 1, so importStartPage gives 2.
    EXPECT_EQ(r.startPage, 2);
    EXPECT_EQ(r.message, QString::fromUtf8("Đã nhập 1 trang tài liệu (từ trang 3), viết đè lên luôn nhé!"));
    const auto& objects = f.doc.content().objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(objects[0].value(u"doc").toBool()); // drawn under the ink
    EXPECT_EQ(objects[1].id(), "s");
    EXPECT_GE(importedBoxOf(objects[0]).top(), getPageTopY(2));
    // Page index 2 was the last of three, so the count rises to 4 for the empty page after it.
    EXPECT_EQ(f.doc.content().pageCount, 4);
}

TEST(DocumentImport, InterleaveOnAFreshNotebookUsesExactlyItsPages)
{
    // On a fresh one-page notebook Interleave gives each document page an even page followed by a
    // blank, so 3 pages become 6.
    Fixture f(1);
    ImportOptions o{DocLayout::Interleave, 1};
    o.fresh = true;
    const ImportResult r = f.import({f.file("de.pdf", picturePdf(3))}, o);
    ASSERT_TRUE(r.imported);
    const auto pages = f.docPages();
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Page i is expected on notebook page 2i: 0, 2, 4.
        EXPECT_EQ(pageIdxAtY(importedBoxOf(pages[size_t(i)]).center().y()), 2 * i);
        // Interleave is stored as full through placedLayout.
        EXPECT_EQ(pages[size_t(i)].value(u"docLayout").toString(), "full");
    }
    EXPECT_EQ(f.doc.content().pageCount, 6);
    EXPECT_EQ(r.message, QString::fromUtf8("Đã nhập 3 trang PDF kèm trang trống xen kẽ!"));
}

TEST(DocumentImport, PicturesAndTheFirstFailure)
{
    Fixture f;
    const QString png = f.file("anh.png", pngBytes({300, 200}));
    const QString broken = f.file("hong.pdf", "not a pdf");
    const QString later = f.file("sau.pdf", picturePdf(1));
    // The .txt contributes nothing, and the broken PDF stops the read, so sau.pdf after it is
    // never placed.
    const ImportResult r = f.import({png, f.file("ghi-chu.txt", "x"), broken, later}, {DocLayout::Full, 1});
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.count, 1); // the picture; the import stopped at the broken file
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_TRUE(r.notices[0].startsWith(QString::fromUtf8("Không mở được tài liệu: File không phải là PDF")));
    EXPECT_EQ(imageSrcKind(f.docPages()[0].value(u"src").toString()), ImageSrcKind::Png);
    // The partial import is still exactly one undo step.
    EXPECT_EQ(f.doc.history().undoDepth(), 1u);

    Fixture g;
    const ImportResult none = g.import({g.file("x.pdf", "not a pdf")});
    EXPECT_FALSE(none.imported);
    EXPECT_TRUE(none.message.startsWith(QString::fromUtf8("Không mở được tài liệu: ")));
    // 24 is the length of the prefix; the worded detail after it stays within 120 characters.
    EXPECT_LE(none.message.size(), 24 + 120);
    EXPECT_TRUE(g.doc.content().objects.empty());
    // A failed import leaves the document untouched and pushes no undo step.
    EXPECT_EQ(g.doc.history().undoDepth(), 0u);
}

TEST(DocumentImport, EightyPagesPerFileAndFiveHundredPerNotebook)
{
    Fixture f(1);
    // A 100-page file keeps its first 80 pages and adds a notice saying so.
    const ImportResult r = f.import({f.file("dai.pdf", picturePdf(100, QSizeF(200, 150)))});
    EXPECT_EQ(r.count, 80);
    EXPECT_TRUE(r.notices.contains(QString::fromUtf8("File có 100 trang, đã nhập 80 trang đầu")));

    // Ink on page 498 (index 497): two pages of room are left.
    Fixture g(498, {stroke(getPageTopY(497) + 100)});
    // importRoom gives 500 − 498 = 2, so only two of three pages are placed and the count ends at
    // kMaxPages.
    const ImportResult capped = g.import({g.file("de.pdf", picturePdf(3))});
    EXPECT_EQ(capped.count, 2);
    EXPECT_EQ(g.doc.content().pageCount, kMaxPages);
    ASSERT_FALSE(capped.notices.isEmpty());
    EXPECT_TRUE(capped.notices.back().contains("500"));

    // With ink on the last allowed page the room is 0: nothing is placed, and the message names
    // the limit.
    Fixture full(kMaxPages, {stroke(getPageTopY(kMaxPages - 1) + 100)});
    const ImportResult none = full.import({full.file("de.pdf", picturePdf(1))});
    EXPECT_FALSE(none.imported);
    EXPECT_TRUE(none.message.contains("500"));
    EXPECT_EQ(full.doc.history().undoDepth(), 0u);
}

TEST(PictureFile, BoundedReadsAndRefusals)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath("huge.png");
    // The header claims 100000 × 100000, and the refusal comes from that claimed size.
    writeFile(huge, pngClaiming(100000, 100000));
    const Picture refused = readPictureFile(huge);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.startsWith(QString::fromUtf8("Ảnh quá lớn"))) << refused.error.toStdString();

    const Picture big = pictureFromBytes(pngBytes({5000, 100})); // stored scaled to 4096 wide
    ASSERT_TRUE(big.ok());
    // Fitted into 4096 × 4096 with the aspect kept, so the width becomes 4096 and the height
    // shrinks in proportion.
    EXPECT_EQ(big.size, QSize(5000, 100).scaled(4096, 4096, Qt::KeepAspectRatio));
    EXPECT_EQ(decodeImageSrc(big.src).size(), big.size);

    const Picture small = pictureFromBytes(pngBytes({30, 20}));
    ASSERT_TRUE(small.ok());
    // A small PNG keeps its bytes: the src is the data URL of the same encoding.
    EXPECT_EQ(small.src, "data:image/png;base64," + QString::fromLatin1(pngBytes({30, 20}).toBase64()));

    QImage opaque(40, 30, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    // An opaque picture is stored as JPEG.
    EXPECT_EQ(imageSrcKind(pictureFromImage(opaque).src), ImageSrcKind::Jpeg);
    EXPECT_FALSE(pictureFromBytes("not a picture").ok());
    // A directory path is refused just like unreadable bytes.
    EXPECT_FALSE(readPictureFile(dir.path()).ok());
}

TEST(PdfImportJob, ReportsProgressThenPlacesOnce)
{
    Fixture f;
    PdfImportJob job(f.doc);
    QSignalSpy progress(&job, &PdfImportJob::progress);
    QSignalSpy finished(&job, &PdfImportJob::finished);
    // While a job runs, a second start is refused.
    ASSERT_TRUE(job.start({f.file("de.pdf", picturePdf(4))}, {}));
    EXPECT_TRUE(job.isRunning());
    EXPECT_FALSE(job.start({f.file("khac.pdf", picturePdf(1))}, {}));
    ASSERT_TRUE(finished.wait(20000));
    // finished carries the ImportResult as its first argument.
    const auto result = finished.at(0).at(0).value<ImportResult>();
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(result.count, 4);
    EXPECT_EQ(f.docPages().size(), 4u);
    EXPECT_EQ(f.doc.history().undoDepth(), 1u);
    ASSERT_GE(progress.count(), 5); // "opening" and one per page
    EXPECT_EQ(progress.at(0).at(2).toString(), QString::fromUtf8("Đang mở file PDF..."));
    EXPECT_EQ(progress.last().at(2).toString(), QString::fromUtf8("Đang nhập trang 4 / 4..."));
    // Once the job has finished, a start with no importable file returns false.
    EXPECT_FALSE(job.start({f.file("notes.txt", "x")}, {})); // nothing usable
}

TEST(PdfImportJob, CancelPlacesNothing)
{
    Fixture f;
    PdfImportJob job(f.doc);
    QSignalSpy finished(&job, &PdfImportJob::finished);
    ASSERT_TRUE(job.start({f.file("de.pdf", vectorPdf(30))}, {}));
    // Cancel right after start: finished still fires, and it reports cancelled.
    job.cancel();
    ASSERT_TRUE(finished.wait(20000));
    const auto result = finished.at(0).at(0).value<ImportResult>();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.imported);
    EXPECT_TRUE(f.doc.content().objects.empty());
    // A cancelled import places nothing and pushes no undo step.
    EXPECT_EQ(f.doc.history().undoDepth(), 0u);
}

TEST(DocumentReflow, PagesTakeTheNewLayoutOnTheirOwnPage)
{
    Fixture f(3, {stroke(200)});
    // Ink on page 0 sends the two pages to notebook pages 1 and 2.
    f.import({f.file("de.pdf", picturePdf(2))}); // pages 2 and 3, beside the writing space
    const auto before = f.docPages();
    ASSERT_EQ(before.size(), 2u);
    const size_t depth = f.doc.history().undoDepth();
    // The stroke id "s" is listed but is not a document page, so only 2 change.
    const ReflowResult r = reflowDocPages(f.doc, {before[0].id(), before[1].id(), "s"}, DocLayout::Full, 1);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.message, QString::fromUtf8("Đã phóng PDF kín trang"));
    const auto after = f.docPages();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].value(u"docLayout").toString(), "full");
        // The raster is 1500 × 2123 (A4): full height, centred across.
        EXPECT_EQ(pageIdxAtY(importedBoxOf(after[i]).center().y()), int(i) + 1);
        // For the A4 raster k = min(900/1500, 1260/2123) ≈ 0.594, so the height is 1260 and the
        // width ≈ 890, centred at x 450.
        EXPECT_NEAR(importedBoxOf(after[i]).height(), 1260, 1e-6);
        EXPECT_NEAR(importedBoxOf(after[i]).center().x(), 450, 1e-6);
    }
    // The reflow is one undo step, and undoing restores the first page's box exactly.
    EXPECT_EQ(f.doc.history().undoDepth(), depth + 1);
    ASSERT_TRUE(f.doc.undo());
    EXPECT_EQ(importedBoxOf(f.docPages()[0]), importedBoxOf(before[0]));
    // A list naming only non-document objects changes nothing.
    EXPECT_EQ(reflowDocPages(f.doc, {"s"}, DocLayout::Full, 1).changed, 0);
}

TEST(ImportPrefs, FallbacksAndRoundTrip)
{
    MemorySettingsStore settings;
    const struct {
        const char* stored;
        DocLayout layout;
        double right, bottom;
        bool lock;
    } cases[] = {
        {R"({"layout":"bogus","ratioRight":"x"})", DocLayout::MarginRight, 0.55, 0.48, true},
        {R"({"layout":"interleave","ratioRight":0.65,"ratioBottom":0.4,"lockDoc":false})", DocLayout::Interleave, 0.65, 0.4,
         false},
        {"not json", DocLayout::MarginRight, 0.55, 0.48, true},
        {R"({"layout":"split","ratioBottom":null})", DocLayout::Split, 0.55, 0.48, true},
    };
    // An unknown layout, a non-number or null ratio and unparsable text fall back to right margin,
    // 0.55, 0.48 and lock on; a valid split layout is kept.
    for (const auto& c : cases) {
        settings.setValue(kImportPrefsKey, QString::fromUtf8(c.stored));
        const ImportPrefs p = readImportPrefs(settings);
        EXPECT_EQ(p.layout, c.layout) << c.stored;
        EXPECT_DOUBLE_EQ(p.ratioRight, c.right) << c.stored;
        EXPECT_DOUBLE_EQ(p.ratioBottom, c.bottom) << c.stored;
        EXPECT_EQ(p.lockDoc, c.lock) << c.stored;
    }
    ImportPrefs p;
    p.layout = DocLayout::MarginBottom;
    p.ratioBottom = 0.58;
    // Both ratios are written in a fixed key order even when the layout uses only one.
    writeImportPrefs(settings, p);
    EXPECT_EQ(settings.value(kImportPrefsKey).value_or(""),
              R"({"layout":"margin_bottom","ratioRight":0.55,"ratioBottom":0.58,"lockDoc":true})");
    // options() takes ratioBottom for the margin_bottom layout.
    EXPECT_DOUBLE_EQ(readImportPrefs(settings).options().ratio, 0.58);
}
