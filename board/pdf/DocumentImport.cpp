/*
 * Brings PDFs and picture files onto the board as page images in two steps. First, readImportFiles
 * reads the importable files into an ImportBatch of data-URL sources and pixel sizes, rasterizing
 * PDFs with progress and cancellation. It stops at the first error, at cancellation or when
 * maxItems is used up. Then placeImport fits as many items as importRoom allows from
 * importStartPage on and builds one image object per item in the chosen layout. It either replaces
 * the content outright or adds pages and objects behind one undo snapshot, and reports limits and
 * errors as notices and a message.
 */
#include "board/pdf/DocumentImport.h"

#include "board/io/InputFile.h"
#include "board/io/PictureFile.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/pdf/DocumentLayout.h"
#include "board/pdf/PdfRasterizer.h"
#include "board/render/PaperTable.h"

#include <QFileInfo>

#include <algorithm>

namespace brivo::board {
namespace {

// Keeps failure toasts short by cutting longer error text.
constexpr int kMaxErrorChars = 120;

bool isPdfName(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QString failureText(const QString& error)
{
    return QStringLiteral("Không mở được tài liệu: ") + error.left(kMaxErrorChars);
}

int stepOf(DocLayout layout)
{
    // Interleave puts documents on every second page, leaving the pages between them free.
    return layout == DocLayout::Interleave ? 2 : 1;
}

// Reads one PDF into the batch; false when the import must stop here.
bool readPdf(const QString& path, int room, ImportBatch& batch, const ImportProgress& progress, const std::atomic<bool>* cancel)
{
    if (progress)
        progress(0, 0, QStringLiteral("Đang mở file PDF..."));
    const InputFile file = readInputFile(path);
    if (!file.ok()) {
        batch.error = failureText(file.error);
        return false;
    }
    const int wanted = std::min(kMaxPdfImportPages, room);
    // Tells which limit cut the PDF. With room 10 and a 30-page file, the batch is marked as full;
    // a file cut by kMaxPdfImportPages only gets a notice.
    const bool roomBinds = room < kMaxPdfImportPages;
    PdfRaster raster = rasterizePdf(
        file.bytes, wanted,
        [&](int done, int total) {
            if (progress)
                progress(done, total, QStringLiteral("Đang nhập trang %1 / %2...").arg(done).arg(total));
        },
        cancel);
    if (raster.cancelled) {
        batch.cancelled = true;
        return false;
    }
    for (RasterPage& page : raster.pages) {
        batch.items.push_back(
            {QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(page.jpeg.toBase64()), page.pixels});
        // Frees each page's JPEG bytes once the base64 copy holds them.
        page.jpeg.clear();
    }
    // Pages rendered before an error stay in the batch, but reading stops.
    if (!raster.error.isEmpty()) {
        batch.error = failureText(raster.error);
        return false;
    }
    if (roomBinds && raster.pageCount > room)
        batch.pageLimitReached = true;
    else if (raster.pageCount > kMaxPdfImportPages)
        batch.notices << QStringLiteral("File có %1 trang, đã nhập %2 trang đầu").arg(raster.pageCount).arg(kMaxPdfImportPages);
    return true;
}

QString doneToast(DocLayout layout, int count, int startPage)
{
    switch (layout) {
    case DocLayout::MarginRight:
        return QStringLiteral("Đã nhập %1 trang PDF (chừa lề phải viết bài)!").arg(count);
    case DocLayout::MarginBottom:
        return QStringLiteral("Đã nhập %1 trang PDF (chừa nửa dưới viết bài)!").arg(count);
    case DocLayout::Interleave:
        return QStringLiteral("Đã nhập %1 trang PDF kèm trang trống xen kẽ!").arg(count);
    default:
        // startPage is zero-based, while the message counts pages from 1.
        return QStringLiteral("Đã nhập %1 trang tài liệu (từ trang %2), viết đè lên luôn nhé!").arg(count).arg(startPage + 1);
    }
}

BoardObject docPageObject(const ImportItem& item, const QRectF& box, DocLayout layout, bool lock, qint64 nowMs)
{
    JsonObject o;
    o.append(QStringLiteral("id"), BoardDocument::nextId(nowMs));
    o.append(QStringLiteral("type"), "image");
    o.append(QStringLiteral("src"), item.src);
    o.append(QStringLiteral("x1"), box.left());
    o.append(QStringLiteral("y1"), box.top());
    o.append(QStringLiteral("x2"), box.right());
    o.append(QStringLiteral("y2"), box.bottom());
    o.append(QStringLiteral("doc"), true);
    o.append(QStringLiteral("docLayout"), docLayoutName(placedLayout(layout)));
    if (lock)
        o.append(QStringLiteral("locked"), true);
    return BoardObject(std::move(o));
}

bool paperExists(const QString& key)
{
    const auto& papers = allPapers();
    return std::any_of(papers.begin(), papers.end(), [&](const PaperSpec& p) { return key == QLatin1String(p.key); });
}

// The page count after placing pages up to `lastPage`.
int pageCountAfter(const NotebookContent& before, const ImportOptions& options, int lastPage, bool onlyImported)
{
    const bool interleave = options.layout == DocLayout::Interleave;
    // Interleave counts one more page for the blank after the last document, so lastPage 4 gives
    // 6.
    const int used = lastPage + 1 + (interleave ? 1 : 0);
    int count;
    // A fresh import into a notebook without objects keeps exactly the pages used, with at least
    // 1.
    if (options.fresh && onlyImported)
        count = std::max(1, used);
    else if (interleave)
        count = std::max(before.pageCount, used);
    else {
        // An empty page follows documents that end the notebook.
        const int raised = std::max(before.pageCount, lastPage + 1);
        // For example, 3 pages before and documents on pages 0 to 4 give 6 pages, the last one
        // empty; with 10 pages before, the count stays 10.
        count = raised == lastPage + 1 ? lastPage + 2 : raised;
    }
    return std::min(count, kMaxPages);
}

} // namespace

QStringList importableFiles(const QStringList& files)
{
    QStringList out;
    for (const QString& f : files)
        if (isPdfName(f) || isPictureFileName(f))
            out << f;
    return out;
}

ImportBatch readImportFiles(const QStringList& files, int maxItems, const ImportProgress& progress,
                            const std::atomic<bool>* cancel)
{
    ImportBatch batch;
    for (const QString& path : importableFiles(files)) {
        // Room is counted again before each file, from the items already read.
        const int room = maxItems - int(batch.items.size());
        if (room <= 0) {
            batch.pageLimitReached = true;
            break;
        }
        // Cancellation is checked between files; inside a PDF, the rasterizer gets the same flag.
        if (cancel && cancel->load()) {
            batch.cancelled = true;
            break;
        }
        if (isPdfName(path)) {
            if (!readPdf(path, room, batch, progress, cancel))
                break;
            continue;
        }
        const Picture picture = readPictureFile(path);
        if (!picture.ok()) {
            batch.error = failureText(picture.error);
            break;
        }
        batch.items.push_back({picture.src, picture.size});
    }
    // A cancelled batch carries no items, not even pages read before the cancel.
    if (batch.cancelled)
        batch.items.clear();
    return batch;
}

int importRoom(const NotebookContent& content, const ImportOptions& options)
{
    const int start = importStartPage(content);
    const int step = stepOf(options.layout);
    // A ceiling division of the free pages by the step. For example, 7 free pages under Interleave
    // give 4 items, on pages start, start+2, start+4 and start+6; the result is zero once start
    // reaches the limit.
    return std::max(0, (kMaxPages - start + step - 1) / step);
}

ImportResult placeImport(BoardDocument& doc, const ImportBatch& batch, const ImportOptions& options, qint64 nowMs)
{
    ImportResult r;
    r.mode = options.layout;
    r.cancelled = batch.cancelled;
    r.notices = batch.notices;
    if (batch.cancelled)
        return r;
    // "keep" and unknown paper keys leave the paper as it is.
    if (options.paper != QLatin1String("keep") && paperExists(options.paper))
        doc.setPaper(options.paper);

    const NotebookContent& before = doc.content();
    const int start = importStartPage(before);
    const int step = stepOf(options.layout);
    const int room = importRoom(before, options);
    const int count = std::min(int(batch.items.size()), room);
    r.startPage = start;
    // Limited when reading already stopped at the limit, or when the notebook has less room than
    // the batch has items.
    const bool limited = batch.pageLimitReached || count < int(batch.items.size());
    if (limited && count > 0)
        r.notices << QStringLiteral("Sổ đã đủ %1 trang: chỉ nhập được %2 trang").arg(kMaxPages).arg(count);
    if (!batch.error.isEmpty())
        r.notices << batch.error;
    if (count == 0) {
        // When nothing is placed, the message is the page-limit text, else the read error, which
        // may be empty.
        r.message = limited ? QStringLiteral("Sổ đã đủ %1 trang, không thêm được trang mới").arg(kMaxPages) : batch.error;
        return r;
    }

    std::vector<BoardObject> placed;
    for (int i = 0; i < count; ++i) {
        const ImportItem& item = batch.items[size_t(i)];
        // Item i goes on page start + step·i.
        const QRectF box = docPageRect(options.layout, options.ratio, QSizeF(item.pixels), start + step * i);
        placed.push_back(docPageObject(item, box, options.layout, options.lockDoc, nowMs));
    }
    const int lastPage = start + step * (count - 1);
    // onlyImported holds when the notebook had no objects before.
    const int pages = pageCountAfter(before, options, lastPage, before.objects.empty());

    std::vector<BoardObject> order = placed; // under everything already there
    order.insert(order.end(), before.objects.begin(), before.objects.end());
    // The count falls below the current one through pageCountAfter's fresh case.
    if (pages < before.pageCount) {
        // A new notebook made from documents keeps exactly the pages it uses; there is
        // nothing to undo back to.
        NotebookContent fresh = before;
        fresh.pageCount = pages;
        fresh.objects = std::move(order);
        doc.resetContent(std::move(fresh));
    } else {
        doc.pushUndoSnapshot();
        if (pages > before.pageCount)
            doc.appendPages(pages - doc.content().pageCount);
        // Adding and then reordering, both under the one undo snapshot, puts the pages before the
        // existing objects.
        doc.addObjects(placed);
        doc.reorderObjects(std::move(order));
    }
    r.imported = true;
    r.count = count;
    r.message = doneToast(options.layout, count, start);
    return r;
}

} // namespace brivo::board
