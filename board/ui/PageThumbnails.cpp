/*
 * Renders page thumbnails as JPEG bytes and keeps them per page for a panel. update() bumps a
 * shared generation counter, then queues one pass on a single-thread pool that works on its own
 * copy of the content. That pass hashes what each page depends on, skips pages whose hash matches
 * a snapshot of the stored signatures, renders the rest in the requested order and posts each JPEG
 * back to the application thread. made() accepts a result only while its generation is current, so
 * clear(), the destructor or a newer update() void older passes. image() decodes stored JPEGs
 * lazily into a cache whose costs are kilobytes.
 */
#include "board/ui/PageThumbnails.h"

#include "board/render/ImageCache.h"
#include "board/render/ObjectBounds.h"
#include "board/render/PaperPainter.h"
#include "board/render/PaperTable.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace brivo::board {
namespace {

// Decoded pictures kept for the pages in view: about 100 of 200 × 280.
constexpr int kDecodedBudgetKb = 24 * 1024;

// Folds one value into a running 64-bit hash with xor, a multiply and an add; the result depends
// on folding order, so a page's signature follows the order of objects in the content.
quint64 mixSignature(quint64 h, quint64 v)
{
    return (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

// What a page's thumbnail depends on: its objects (by revision), its rotation, the paper and
// the theme. Objects without a box may reach any page and count everywhere.
std::vector<quint64> pageSignatures(const NotebookContent& c, Theme theme, RenderCaches& caches)
{
    std::vector<quint64> sig(size_t(c.pageCount), 0);
    // The theme sets one high bit of the base, so the same page gets different signatures in light
    // and dark and is redrawn when the theme changes.
    const quint64 base = qHash(c.paperTemplate) ^ (quint64(theme == Theme::Dark) << 40);
    for (int i = 0; i < c.pageCount; ++i)
        sig[size_t(i)] = mixSignature(base, quint64(c.pageRot.value(i, 0)) + 1);
    for (const BoardObject& o : c.objects) {
        const std::optional<QRectF> b = caches.bounds.get(o, &caches.strokes);
        int first = 0, last = c.pageCount - 1;
        if (b) {
            // Maps the box's top and bottom to page indices and clamps them. For example, a box
            // from kTopPad + 1.5·kPageStep to kTopPad + 2.2·kPageStep touches pages 1 and 2 only.
            // A box wholly above the first page or below the last gives an empty range.
            first = std::max(0, int(std::floor((b->top() - kTopPad) / kPageStep)));
            last = std::min(c.pageCount - 1, int(std::floor((b->bottom() - kTopPad) / kPageStep)));
        }
        for (int i = first; i <= last; ++i)
            sig[size_t(i)] = mixSignature(sig[size_t(i)], o.revision());
    }
    return sig;
}

} // namespace

QImage renderPageThumbImage(const NotebookContent& content, int page, int width, Theme theme, RenderCaches* caches)
{
    // A null image here becomes empty bytes in renderPageThumb, which made() then drops.
    if (page < 0 || page >= content.pageCount || width <= 0)
        return {};
    const int height = int(std::lround(kPageH * width / kPageW));
    QImage thumb(width, height, QImage::Format_RGB32);
    const PaperSpec& paper = paperSpec(content.paperTemplate);
    // The desk colour shows wherever a turned page, drawn smaller, leaves the thumbnail uncovered.
    thumb.fill(deskColor(paper, theme));
    const double scale = double(width) / kPageW;
    // Unturned and at the thumbnail's scale; a turned page is turned in place below.
    NotebookContent flat = content;
    const int rotation = flat.pageRot.value(page, 0);
    flat.pageRot.clear();
    const QImage pageImage = renderPageImage(flat, page, scale, theme, caches);
    QPainter p(&thumb);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(width / 2.0, height / 2.0);
    p.rotate(rotation);
    if (rotation % 180 != 0) {
        // A 200×280 upright image turned 90° is 280 wide; k = 200/280 ≈ 0.714 brings it to 200
        // wide and about 143 high.
        const double k = double(width) / height; // the turned page fits the thumbnail's width
        p.scale(k, k);
    }
    p.drawImage(QPointF(-pageImage.width() / 2.0, -pageImage.height() / 2.0), pageImage);
    return thumb;
}

QByteArray renderPageThumb(const NotebookContent& content, int page, int width, Theme theme, RenderCaches* caches)
{
    const QImage img = renderPageThumbImage(content, page, width, theme, caches);
    if (img.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG", kThumbJpegQuality);
    return bytes;
}

PageThumbnails::PageThumbnails(QObject* parent) : QObject(parent)
{
    // One worker: thumbnails never take both cores from the pen.
    m_pool.setMaxThreadCount(1);
    // Costs are kilobytes, matching the cost image() gives each decoded picture.
    m_decoded.setMaxCost(kDecodedBudgetKb);
}

PageThumbnails::~PageThumbnails()
{
    // Bumping the generation stops the running pass before its next page, clear() drops passes not
    // yet started, and the wait keeps the worker from outliving the pool.
    ++*m_generation;
    m_pool.clear();
    m_pool.waitForDone();
}

void PageThumbnails::update(const NotebookContent& content, Theme theme, QList<int> first)
{
    // Any pass still running sees the new number and breaks, and made() discards whatever it
    // already posted.
    const int generation = ++*m_generation;
    m_pool.clear();
    // Pages past the end are gone.
    for (auto it = m_jpegs.begin(); it != m_jpegs.end();) {
        if (it.key() >= content.pageCount) {
            m_signatures.remove(it.key());
            m_decoded.remove(it.key());
            it = m_jpegs.erase(it);
        } else {
            ++it;
        }
    }
    // Valid requested pages come first without duplicates, then every other page; e.g. first
    // {5,3,5} with 6 pages gives 5,3,0,1,2,4.
    QList<int> order;
    for (int p : first)
        if (p >= 0 && p < content.pageCount && !order.contains(p))
            order << p;
    for (int p = 0; p < content.pageCount; ++p)
        if (!first.contains(p))
            order << p;
    // Decremented by the posted lambda when the pass ends, even if it broke early, so busy()
    // covers every unfinished pass.
    ++m_running;
    QPointer<PageThumbnails> self(this);
    auto gen = m_generation;
    // Caches of this pass only: the stroke shapes of a whole notebook are not kept for it.
    auto caches = std::make_shared<RenderCaches>();
    caches->images.setBudget(16LL * 1024 * 1024); // pictures are decoded at thumbnail size
    // The worker reads this snapshot and its own copy of the content, never the object's members.
    const QHash<int, quint64> known = m_signatures;
    (void)QtConcurrent::run(&m_pool, [self, gen, generation, caches, content, theme, order, known] {
        const std::vector<quint64> sig = pageSignatures(content, theme, *caches);
        for (int page : order) {
            if (gen->load() != generation)
                break;
            const quint64 s = sig[size_t(page)];
            // The contains() check keeps a page with no stored signature from matching a computed
            // signature of 0.
            if (known.value(page, 0) == s && known.contains(page))
                continue;
            QByteArray jpeg = renderPageThumb(content, page, kThumbWidth, theme, caches.get());
            // Queued to the application object's thread; the QPointer drops the result if the
            // panel's thumbnails object is gone.
            QMetaObject::invokeMethod(
                qApp,
                [self, generation, page, s, jpeg = std::move(jpeg)]() mutable {
                    if (self)
                        self->made(generation, page, s, std::move(jpeg));
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    --self->m_running;
            },
            Qt::QueuedConnection);
    });
}

void PageThumbnails::made(int generation, int page, quint64 signature, QByteArray jpeg)
{
    if (generation != m_generation->load() || jpeg.isEmpty())
        return;
    m_jpegs.insert(page, std::move(jpeg));
    m_signatures.insert(page, signature);
    // The stale decoded picture is removed so the next image() decodes the new JPEG.
    m_decoded.remove(page);
    emit thumbnailReady(page);
}

void PageThumbnails::clear()
{
    // Does not wait: the running pass stops at its next page and its queued results fail the
    // generation check in made().
    ++*m_generation;
    m_pool.clear();
    m_jpegs.clear();
    m_signatures.clear();
    m_decoded.clear();
}

QImage PageThumbnails::image(int page)
{
    if (QImage* img = m_decoded.object(page))
        return *img;
    const auto it = m_jpegs.constFind(page);
    if (it == m_jpegs.constEnd())
        return {};
    auto* img = new QImage(QImage::fromData(*it, "JPG"));
    // The copy is taken before insert because QCache deletes an object whose cost exceeds the
    // limit at once, and may evict others.
    const QImage out = *img;
    // A 200×280 picture at 4 bytes per pixel is 224000 bytes, cost 218 + 1 = 219, so the budget
    // holds about 112.
    m_decoded.insert(page, img, int(img->sizeInBytes() / 1024) + 1);
    return out;
}

qint64 PageThumbnails::jpegBytes() const
{
    qint64 n = 0;
    for (const QByteArray& b : m_jpegs)
        n += b.size();
    return n;
}

qint64 PageThumbnails::decodedBytes() const
{
    return qint64(m_decoded.totalCost()) * 1024;
}

} // namespace brivo::board
