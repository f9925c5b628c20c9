// The PDF reader over Poppler-Qt6: the only file that includes Poppler. A Poppler document is
// used by one thread at a time; parallel readers open the same bytes once each.
#include "board/pdf/PdfDocument.h"

#include "board/io/InputFile.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace brivo::board {
namespace {

// Poppler writes its complaints about broken files to standard error; the teacher gets our
// message instead.
void silencePoppler()
{
    // Installs a handler that discards every Poppler debug and error message. The call_once makes
    // the install happen a single time, even when several threads open PDFs at once.
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

// Abort callback that Poppler polls during rendering. The closure carries the cancel flag's
// address as an integer: a null address means no flag and never aborts, otherwise it aborts once
// the flag reads true. A relaxed load is enough because the flag is only a stop signal.
bool shouldAbort(const QVariant& closure)
{
    const auto* flag = reinterpret_cast<const std::atomic<bool>*>(closure.value<quintptr>());
    return flag && flag->load(std::memory_order_relaxed);
}

class PopplerPdfDocument final : public PdfDocument {
public:
    // The render hints and white paper colour are set once here, so every later renderPage uses
    // them.
    explicit PopplerPdfDocument(std::unique_ptr<Poppler::Document> doc) : m_doc(std::move(doc))
    {
        m_doc->setRenderHint(Poppler::Document::Antialiasing);
        m_doc->setRenderHint(Poppler::Document::TextAntialiasing);
        m_doc->setPaperColor(Qt::white);
    }

    int pageCount() const override { return m_doc->numPages(); }

    // Returns an empty size for an out-of-range index, a page Poppler cannot load, or a size that
    // is not finite or is under one point on either side. renderPage relies on that empty size to
    // reject the page.
    QSizeF pageSizePt(int index) const override
    {
        if (index < 0 || index >= pageCount())
            return {};
        const std::unique_ptr<Poppler::Page> page = m_doc->page(index);
        if (!page)
            return {};
        const QSizeF s = page->pageSizeF();
        if (!std::isfinite(s.width()) || !std::isfinite(s.height()) || s.width() < 1 || s.height() < 1)
            return {};
        return s;
    }

    // Validates the page and scale first, then caps the scale. Cancellation is checked before the
    // costly render and again after it, so a cancel that arrives while rendering drops whatever
    // came back.
    QImage renderPage(int index, double scale, const std::atomic<bool>* cancel) const override
    {
        const QSizeF size = pageSizePt(index);
        if (size.isEmpty() || !(scale > 0) || !std::isfinite(scale))
            return {};
        scale = boundedRasterScale(size, scale);
        const std::unique_ptr<Poppler::Page> page = m_doc->page(index);
        if (!page || (cancel && cancel->load()))
            return {};
        // Page sizes are in points (1/72 inch), so a scale of 2 gives 144 dpi.
        const double dpi = 72 * scale;
        // The cancel pointer travels as an integer inside a QVariant because that is the closure
        // type Poppler hands back to shouldAbort.
        const QVariant closure = QVariant::fromValue(quintptr(cancel));
        QImage img =
            page->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr, nullptr, shouldAbort, closure);
        if (img.isNull() || (cancel && cancel->load()))
            return {};
        return onWhite(std::move(img));
    }

private:
    // Flattens any transparency onto white so callers always get an opaque RGB32 image. Images
    // with no alpha only need the format conversion.
    static QImage onWhite(QImage img)
    {
        if (!img.hasAlphaChannel())
            return img.convertToFormat(QImage::Format_RGB32);
        QImage out(img.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, img);
        return out;
    }

    std::unique_ptr<Poppler::Document> m_doc;
};

} // namespace

// Two limits are applied and the smaller wins: the longer page side must fit kMaxRasterSide, and
// the total area must fit kMaxRasterPixels. For a 600×800 pt page, the first limit is
// kMaxRasterSide/800. An empty page, or a wanted scale that is not positive (including NaN), is
// returned unchanged.
double boundedRasterScale(QSizeF pagePt, double wanted)
{
    if (pagePt.isEmpty() || !(wanted > 0))
        return wanted;
    double s = wanted;
    s = std::min(s, kMaxRasterSide / std::max(pagePt.width(), pagePt.height()));
    s = std::min(s, std::sqrt(double(kMaxRasterPixels) / (pagePt.width() * pagePt.height())));
    return s;
}

PdfOpenResult openPdfBytes(const QByteArray& bytes)
{
    silencePoppler();
    PdfOpenResult r;
    // The header may start anywhere within the first 1024 bytes. The startsWith check is the fast
    // path for well-formed files.
    if (!bytes.startsWith("%PDF-") && !bytes.left(1024).contains("%PDF-")) {
        r.error = QStringLiteral("File không phải là PDF hoặc đã bị hỏng");
        return r;
    }
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
    if (!doc) {
        r.error = QStringLiteral("File PDF bị hỏng, không đọc được");
        return r;
    }
    // A locked document needs a password, which this reader never supplies.
    if (doc->isLocked()) {
        r.error = QStringLiteral("File PDF có mật khẩu, không mở được");
        return r;
    }
    if (doc->numPages() < 1) {
        r.error = QStringLiteral("File PDF không có trang nào đọc được");
        return r;
    }
    r.doc = std::make_unique<PopplerPdfDocument>(std::move(doc));
    return r;
}

PdfOpenResult openPdfFile(const QString& path)
{
    // Read failures pass their error text through unchanged; PDF checks start only once the bytes
    // are in hand.
    const InputFile file = readInputFile(path);
    if (!file.ok()) {
        PdfOpenResult r;
        r.error = file.error;
        return r;
    }
    return openPdfBytes(file.bytes);
}

} // namespace brivo::board
