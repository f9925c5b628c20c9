/*
 * Turns notebook content into files. For a PDF, it counts the used pages, draws each page on its
 * own into a fixed-size RGB picture, encodes that as JPEG and hands it to PdfImageWriter; the PNG
 * paths draw one page or some chosen objects and write them with writeFileAtomically.
 * writeNotebookPdfFile wraps the device writer in an AtomicFile that is committed only on success.
 * Each page is drawn from only the strokes near it, and the stroke caches shared between pages are
 * emptied after every page. Failures come back as an ExportResult with a Vietnamese message.
 */
#include "board/pdf/NotebookExport.h"

#include "board/edit/ObjectBox.h"
#include "board/edit/ObjectClipboard.h"
#include "board/model/PageGeometry.h"
#include "board/pdf/PdfImageWriter.h"
#include "board/render/PaperTable.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// The board's page proportions on the width of A4.
constexpr double kPdfPageW = 595.28;
// Keeps the board page's proportions; the tests expect 833.39 points.
constexpr double kPdfPageH = kPdfPageW * kPageH / kPageW;
// A stroke that only grazes the top of the next page does not pull it into the export.
constexpr double kBottomAllowance = 4;

// An empty array means either a null image or a failed save, and every caller treats empty as
// failure; quality -1 takes the format's default.
QByteArray encode(const QImage& img, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (img.isNull() || !img.save(&buffer, format, quality))
        return {};
    return bytes;
}

// writing = false marks a page that could not be drawn rather than a file that could not be
// written.
ExportResult pdfFailure(const QString& why, bool writing = true)
{
    ExportResult r;
    r.writeFailed = writing;
    r.message = QStringLiteral("Không lưu được PDF: %1").arg(why);
    return r;
}

// A null picture fails before any file is touched, so a selection that matched nothing creates no
// PNG; ok is set only after the atomic write succeeds.
ExportResult writePng(const QImage& img, const QString& path)
{
    ExportResult r;
    r.path = path;
    const QByteArray png = encode(img, "PNG", -1);
    if (png.isEmpty()) {
        r.message = QStringLiteral("Không lưu được ảnh PNG: chưa có nội dung để vẽ");
        return r;
    }
    if (!writeFileAtomically(path, png)) {
        r.writeFailed = true;
        r.message = QStringLiteral("Không lưu được ảnh PNG: không ghi được file %1").arg(path);
        return r;
    }
    r.ok = true;
    r.pages = 1;
    r.message = QStringLiteral("Đã lưu ảnh PNG!");
    return r;
}

// Each page is drawn from the strokes near it only, so the outlines built for one page are
// dropped before the next and memory stays flat however long the notebook is. Other kinds
// are few and may refer to each other: they are always handed over.
class PageObjects {
public:
    explicit PageObjects(const NotebookContent& content) : m_content(content)
    {
        // Boxes are computed once. A non-stroke, or a stroke with no box, stores nullopt, which
        // contentOf reads as "always include".
        m_boxes.reserve(content.objects.size());
        for (const BoardObject& o : content.objects)
            m_boxes.push_back(o.type() == u"stroke" ? objectSelectionBox(o) : std::nullopt);
    }

    NotebookContent contentOf(int page) const
    {
        // Grown by kNear on each side so ink hanging over an edge still draws: page 1, with top
        // 1310 and height 1260, keeps strokes meeting y 1270 to 2610.
        const QRectF near = QRectF(0, getPageTopY(page), kPageW, kPageH).adjusted(-kNear, -kNear, kNear, kNear);
        NotebookContent c = m_content;
        c.objects.clear();
        for (size_t i = 0; i < m_boxes.size(); ++i)
            if (!m_boxes[i] || m_boxes[i]->intersects(near))
                c.objects.push_back(m_content.objects[i]);
        return c;
    }

private:
    static constexpr double kNear = 40;
    // Held by reference, so the content must outlive this object, as it does inside
    // writeNotebookPdf.
    const NotebookContent& m_content;
    std::vector<std::optional<QRectF>> m_boxes;
};

} // namespace

// Takes the lowest bottom edge of any object with a box, lifts it by kBottomAllowance, then
// divides by the page step. With page 2 starting at 1310, a box ending at 1313 becomes 1309 and
// stays on page 1, while one ending at 1320 becomes 1316 and counts page 2.
int exportPageCount(const NotebookContent& content)
{
    std::optional<double> bottom;
    for (const BoardObject& o : content.objects)
        if (const auto box = objectSelectionBox(o))
            bottom = std::max(bottom.value_or(box->bottom()), box->bottom());
    if (!bottom)
        return 1;
    // The max with kTopPad stops ink above the first page from giving a negative index.
    const double y = std::max(kTopPad, *bottom - kBottomAllowance);
    const int last = int(std::floor((y - kTopPad) / kPageStep));
    // At least 1 even when pageCount is 0, and never above pageCount, so ink far below the last
    // page adds nothing.
    return std::clamp(last + 1, 1, std::max(1, content.pageCount));
}

QImage renderExportPage(const NotebookContent& content, int page, RenderCaches* caches)
{
    const QImage drawn = renderPageImage(content, page, kExportScale, Theme::Light, caches);
    if (drawn.isNull())
        return {};
    const QSize size(int(std::lround(kPageW * kExportScale)), int(std::lround(kPageH * kExportScale)));
    QImage surface(size, QImage::Format_RGB32);
    // Any size other than the export size is taken as a turned page.
    const bool upright = drawn.size() == size;
    // A quarter-turned page is shrunk into the upright page, with white around it.
    surface.fill(upright ? paperSpec(content.paperTemplate).paper : QColor(Qt::white));
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (upright) {
        p.drawImage(0, 0, drawn);
    } else {
        // A turned 2520 × 1800 picture fits as about 1800 × 1286 and is offset about 617 pixels
        // from the top.
        const QSizeF fit = QSizeF(drawn.size()).scaled(QSizeF(size), Qt::KeepAspectRatio);
        const QRectF target(QPointF((size.width() - fit.width()) / 2, (size.height() - fit.height()) / 2), fit);
        p.drawImage(target, drawn);
    }
    return surface;
}

ExportResult writeNotebookPdf(const NotebookContent& content, QIODevice& device, const ExportProgress& progress,
                              const std::atomic<bool>* cancel)
{
    const int total = exportPageCount(content);
    PdfImageWriter writer(device);
    if (!writer.begin(total))
        return pdfFailure(QStringLiteral("không ghi được dữ liệu"));
    RenderCaches caches;
    // Pictures are decoded at the page's resolution and kept within a small budget, so a picture
    // reaching over two pages is decoded once while a long notebook's pictures never pile up.
    caches.images.setBudget(kExportImageBudgetBytes);
    PageObjects pageObjects(content);
    for (int i = 0; i < total; ++i) {
        // Cancel is checked before each page; it returns with no message and a partly written
        // device, which only writeNotebookPdfFile discards.
        if (cancel && cancel->load()) {
            ExportResult r;
            r.cancelled = true;
            return r;
        }
        const QImage page = renderExportPage(pageObjects.contentOf(i), i, &caches);
        // Stroke outlines are not needed again once their page is drawn.
        caches.strokes.clear();
        caches.bounds.clear();
        const QByteArray jpeg = encode(page, "JPG", kExportJpegQuality);
        if (jpeg.isEmpty())
            return pdfFailure(QStringLiteral("không vẽ được trang %1").arg(i + 1), false);
        if (!writer.addPage(jpeg, page.size(), QSizeF(kPdfPageW, kPdfPageH)))
            return pdfFailure(QStringLiteral("không ghi được dữ liệu"));
        if (progress)
            progress(i + 1, total);
    }
    if (!writer.finish())
        return pdfFailure(QStringLiteral("không ghi được dữ liệu"));
    ExportResult r;
    r.ok = true;
    r.pages = total;
    r.message = QStringLiteral("Đã lưu bài giảng ra PDF (%1 trang)!").arg(total);
    return r;
}

ExportResult writeNotebookPdfFile(const NotebookContent& content, const QString& path, const ExportProgress& progress,
                                  const std::atomic<bool>* cancel)
{
    AtomicFile file(path);
    if (!file.open())
        return pdfFailure(QStringLiteral("không tạo được file %1").arg(path));
    // r.path is set on every result from here, whether the export succeeded, failed or was
    // cancelled.
    ExportResult r = writeNotebookPdf(content, file.device(), progress, cancel);
    r.path = path;
    if (!r.ok) {
        // The temporary file is dropped, so the existing file at path stays as it was.
        file.cancel();
        return r;
    }
    if (!file.commit()) {
        ExportResult failed = pdfFailure(QStringLiteral("không ghi được file %1").arg(path));
        failed.path = path;
        return failed;
    }
    return r;
}

ExportResult writePagePng(const NotebookContent& content, int page, const QString& path, double scale)
{
    return writePng(renderPageImage(content, page, scale, Theme::Light), path);
}

QImage renderSelectionImage(const NotebookContent& content, const QStringList& ids)
{
    // Ids that name no object are skipped; with none matched, the null result makes
    // writeSelectionPng fail without creating a file.
    const QSet<QString> wanted(ids.begin(), ids.end());
    std::vector<BoardObject> chosen;
    for (const BoardObject& o : content.objects)
        if (wanted.contains(o.id()))
            chosen.push_back(o);
    if (chosen.empty())
        return {};
    return ObjectClipboard::renderObjectsPng(chosen, content.paperTemplate);
}

ExportResult writeSelectionPng(const NotebookContent& content, const QStringList& ids, const QString& path)
{
    return writePng(renderSelectionImage(content, ids), path);
}

QString defaultPdfFileName(const QDateTime& now)
{
    // Zero-padded fields, with hours and minutes joined without a separator.
    return QStringLiteral("Brivo-%1.pdf").arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

} // namespace brivo::board
