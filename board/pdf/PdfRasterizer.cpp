/*
 * Turns the first pages of a PDF into JPEGs with several workers. rasterizePdf opens the bytes
 * once and uses that reader on the calling thread, while each pool worker opens its own, and all
 * of them take page numbers from one shared counter. Each result goes straight into its page's
 * slot, so order is kept without sorting. The lowest failing page cuts the result there and
 * supplies the message. Cancel is checked between pages and is passed into each render.
 */
#include "board/pdf/PdfRasterizer.h"

#include "board/pdf/PdfDocument.h"

#include <QBuffer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <mutex>

namespace brivo::board {
namespace {

constexpr int kMaxWorkers = 4;

// The pages shared by the workers: each takes the next page number until none is left or
// one page failed (pages after a failed one are not wanted).
struct Shared {
    const QByteArray& bytes;
    int total;
    const RasterProgress& progress;
    const std::atomic<bool>* cancel;
    std::vector<RasterPage> pages;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    // Starts at total, meaning no page has failed. Pages at or past it are dropped from the
    // result.
    std::atomic<int> firstFailed;
    std::mutex errorMutex;
    QString error;

    Shared(const QByteArray& b, int t, const RasterProgress& p, const std::atomic<bool>* c)
        : bytes(b), total(t), progress(p), cancel(c), pages(size_t(t)), firstFailed(t)
    {
    }

    bool stopped() const { return cancel && cancel->load(); }

    // Only the lowest failing page keeps its message, even when a higher page failed first on
    // another thread.
    void fail(int page, const QString& why)
    {
        std::lock_guard lock(errorMutex);
        if (page < firstFailed.load()) {
            firstFailed = page;
            error = why;
        }
    }
};

RasterPage drawPage(const PdfDocument& doc, int index, const std::atomic<bool>* cancel)
{
    const QSizeF size = doc.pageSizePt(index);
    if (size.isEmpty())
        return {};
    const QImage img = doc.renderPage(index, importRasterScale(size.width(), size.height()), cancel);
    if (img.isNull())
        return {};
    RasterPage page;
    QBuffer buffer(&page.jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "JPG", kImportJpegQuality))
        return {};
    page.pixels = img.size();
    return page;
}

void work(Shared& s, const PdfDocument* own)
{
    std::unique_ptr<PdfDocument> opened;
    if (!own) {
        PdfOpenResult r = openPdfBytes(s.bytes);
        if (!r.doc) {
            // Page 0 makes this the lowest possible failure, so the result has no pages and
            // carries this message.
            s.fail(0, r.error);
            return;
        }
        opened = std::move(r.doc);
        own = opened.get();
    }
    for (;;) {
        const int i = s.next.fetch_add(1);
        // Pages past the lowest failure would be cut away anyway, so they are not drawn.
        if (i >= s.total || i >= s.firstFailed.load() || s.stopped())
            return;
        RasterPage page = drawPage(*own, i, s.cancel);
        if (page.jpeg.isEmpty()) {
            // An empty page after cancel is not recorded as an error. The whole result is reported
            // as cancelled instead.
            if (!s.stopped())
                s.fail(i, QStringLiteral("không vẽ được trang %1").arg(i + 1));
            return;
        }
        s.pages[size_t(i)] = std::move(page);
        const int done = s.done.fetch_add(1) + 1;
        if (s.progress)
            s.progress(done, s.total);
    }
}

} // namespace

double importRasterScale(double pageWidthPt, double pageHeightPt)
{
    const double wanted = std::min(kImportMaxScale, kImportRasterWidth / pageWidthPt);
    return boundedRasterScale(QSizeF(pageWidthPt, pageHeightPt), wanted);
}

PdfRaster rasterizePdf(const QByteArray& bytes, int maxPages, const RasterProgress& progress, const std::atomic<bool>* cancel,
                       int workers)
{
    PdfRaster out;
    PdfOpenResult first = openPdfBytes(bytes);
    if (!first.doc) {
        out.error = first.error;
        return out;
    }
    out.pageCount = first.doc->pageCount();
    // For 7 pages in the file and maxPages 80, total is 7. With maxPages 5 it is 5, and a negative
    // maxPages gives 0.
    const int total = std::clamp(std::min(out.pageCount, maxPages), 0, out.pageCount);
    if (workers <= 0)
        workers = std::clamp(QThread::idealThreadCount(), 1, kMaxWorkers);
    // There are never more workers than pages. Three workers for 5 pages stays 3, 4 workers for a
    // 1-page file becomes 1, and a 0-page file still gets 1.
    workers = std::clamp(workers, 1, std::max(1, total));

    Shared shared(bytes, total, progress, cancel);
    QThreadPool pool;
    // The calling thread is one of the workers, so the pool needs workers − 1 threads. With one
    // worker, no pool thread starts.
    pool.setMaxThreadCount(std::max(1, workers - 1));
    for (int k = 1; k < workers; ++k)
        pool.start([&shared] { work(shared, nullptr); });
    work(shared, first.doc.get()); // this thread is a worker too
    pool.waitForDone();

    if (shared.stopped()) {
        out.cancelled = true;
        return out;
    }
    const int good = shared.firstFailed.load();
    out.error = shared.error;
    // Keeps only the pages before the first failure. With no failure, firstFailed is still total
    // and every page stays.
    shared.pages.resize(size_t(good));
    out.pages = std::move(shared.pages);
    return out;
}

} // namespace brivo::board
