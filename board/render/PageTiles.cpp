#include "board/render/PageTiles.h"

#include "board/pens/PenEngine.h"
#include "board/render/ImageCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/RenderPool.h"
#include "board/render/SceneRenderer.h"
#include "board/spatial/SpatialIndex.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brivo::board {
namespace {

constexpr double kFullRedrawShare = 0.5; // damage over half a tile redraws all of it
constexpr size_t kParallelBoxes = 256;   // fewer objects: boxes on the calling thread
constexpr int kTileBands = 2;            // a new tile is drawn in this many bands of rows…
constexpr int kMinTileBandRows = 128;    // …of at least this many rows

quint64 mix(quint64 h, quint64 v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// The objects over a tile of the page, in paint order (objects without a box are everywhere).
std::vector<const SpatialIndex::Item*> objectsOver(SpatialIndex& index, const QRectF& reach, const QRectF& page)
{
    auto found = index.queryInOrder(reach);
    std::erase_if(found, [&](const SpatialIndex::Item* it) { return it->box && !it->box->intersects(page); });
    return found;
}

std::vector<TileItem> itemsOf(const std::vector<const SpatialIndex::Item*>& objs, const RenderContext& ctx)
{
    std::vector<TileItem> items;
    items.reserve(objs.size());
    for (const SpatialIndex::Item* it : objs) {
        quint64 key = it->object.revision(); // revisions are unique across objects
        if (it->type == u"image")            // a picture arriving from its worker (or in more detail) redraws it
            key = mix(key, ctx.caches->images.generation(it->object));
        items.push_back({key, it->box});
    }
    return items;
}

// Painting threads may draw text and the pens that fill cached polygons (their caches lock);
// everything else draws on the calling thread.
bool drawableOnWorkers(const std::vector<PlacedObject>& objs)
{
    return std::all_of(objs.begin(), objs.end(), [](const PlacedObject& po) {
        const QString t = po.obj->type();
        return (t == u"stroke" && strokeDrawsOnWorkers(*po.obj)) || t == u"text";
    });
}

struct TileJob {
    TileKey key;
    QRect dev;    // the tile in page device pixels
    QRectF world; // the same in stored coordinates
    std::vector<TileItem> items;
    std::optional<std::vector<QRectF>> damage; // none: the whole tile
    QImage image;                              // the cached tile to update, or null
    std::vector<PlacedObject> objects;         // those over the tile, in paint order
};

// The damaged rectangles of a tile in its device pixels, overlapping ones merged.
std::vector<QRect> damagedPixels(const TileJob& job, const QTransform& toPage)
{
    std::vector<QRect> out;
    const QRect tile(QPoint(0, 0), job.dev.size());
    for (const QRectF& r : *job.damage) {
        QRect px = toPage.mapRect(r).translated(-job.dev.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1).intersected(tile);
        if (px.isEmpty())
            continue;
        for (auto it = out.begin(); it != out.end();) {
            if (it->intersects(px)) {
                px = px.united(*it);
                it = out.erase(it);
                it = out.begin(); // the grown rectangle may now meet earlier ones
            } else {
                ++it;
            }
        }
        out.push_back(px);
    }
    return out;
}

// Draws the rows [top, top + height) of a job's tile from the vector content, through a view
// of those rows of its image (`bits` points at the image's first row), or, for a tile held
// before, each damaged rectangle of it.
struct TilePart {
    size_t job;
    int top = 0, height = 0;
    uchar* bits = nullptr; // the new image's first row (whole tiles only)
};

void drawPart(TileJob& job, const TilePart& part, const NotebookContent& content, int page, const QTransform& toPage,
              const RenderContext& ctx)
{
    const QTransform toTile = toPage * QTransform::fromTranslate(-job.dev.left(), -job.dev.top());
    const QTransform fromTile = toTile.inverted();
    const auto draw = [&](QPainter& tp, const QRectF& world, const QTransform& xf) {
        tp.save();
        tp.setWorldTransform(xf);
        drawPageContent(tp, content, page, world.adjusted(-1, -1, 1, 1), ctx, &job.objects);
        tp.restore();
    };
    if (!job.damage) {
        const qsizetype bpl = job.image.bytesPerLine();
        QImage rows(part.bits + qsizetype(part.top) * bpl, job.image.width(), part.height, bpl, job.image.format());
        QPainter tp(&rows);
        draw(tp, fromTile.mapRect(QRectF(0, part.top, job.dev.width(), part.height)),
             toTile * QTransform::fromTranslate(0, -part.top));
        return;
    }
    QPainter tp(&job.image);
    for (const QRect& px : damagedPixels(job, toPage)) {
        tp.setClipRect(px);
        tp.setCompositionMode(QPainter::CompositionMode_Source);
        tp.fillRect(px, Qt::transparent);
        tp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        draw(tp, fromTile.mapRect(QRectF(px)), toTile);
    }
}

// The parts the jobs are drawn in: whole tiles in bands of rows, so that both cores stay busy to
// the end of a cold frame; new tiles get their (transparent) images here, on the calling thread.
std::vector<TilePart> partsOf(std::vector<TileJob>& jobs, int bandsPerTile)
{
    std::vector<TilePart> parts;
    for (size_t i = 0; i < jobs.size(); ++i) {
        TileJob& job = jobs[i];
        if (job.damage) {
            parts.push_back({i});
            continue;
        }
        job.image = QImage(job.dev.size(), QImage::Format_ARGB32_Premultiplied);
        job.image.fill(Qt::transparent);
        uchar* bits = job.image.bits();
        const int h = job.image.height();
        const int bands = std::clamp(h / kMinTileBandRows, 1, bandsPerTile);
        for (int b = 0; b < bands; ++b)
            parts.push_back({i, h * b / bands, h * (b + 1) / bands - h * b / bands, bits});
    }
    return parts;
}

} // namespace

std::vector<std::optional<QRectF>> objectBoxes(const std::vector<BoardObject>& objects, RenderCaches& caches)
{
    const auto box = [&caches](const BoardObject& o) { return caches.bounds.get(o, &caches.strokes); };
    // Warm boxes are quicker on one thread than handed out; a cold page builds them on both cores.
    if (objects.size() >= kParallelBoxes && size_t(caches.bounds.size()) + kParallelBoxes < objects.size()) {
        std::vector<std::optional<QRectF>> out(objects.size());
        std::vector<int> indices(objects.size());
        std::iota(indices.begin(), indices.end(), 0);
        runRenderJobs(indices, [&](int i) { out[size_t(i)] = box(objects[size_t(i)]); });
        return out;
    }
    std::vector<std::optional<QRectF>> out;
    out.reserve(objects.size());
    for (const BoardObject& o : objects)
        out.push_back(box(o));
    return out;
}

void drawPageTiles(QPainter& p, const NotebookContent& content, int page, const ViewTransform& view, const RenderContext& ctx,
                   const std::optional<QTransform>& turn)
{
    RenderCaches& caches = *ctx.caches;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Device pixels of the surface itself: a widget inside a window is painted through an offset
    // that the painter adds on its own (deviceTransform would count it twice).
    const QTransform dev = p.combinedTransform();
    const double s = view.deviceScale();
    const QRectF pageRect(0, getPageTopY(page), kPageW, kPageH);
    // Where the page shows in display coordinates (turned pages: their slot in the strip).
    const QRectF slot = turn ? turn->mapRect(pageRect) : pageRect;
    // The page's origin on whole device pixels, so tiles land exactly as a page image would.
    const QPointF o = dev.map(slot.topLeft());
    const QPoint origin(int(std::lround(o.x())), int(std::lround(o.y())));
    const QSize pageDev(int(std::ceil(slot.width() * s)), int(std::ceil(slot.height() * s)));
    // Stored coordinates to the page's device pixels.
    const QTransform toPage =
        (turn ? *turn : QTransform()) * QTransform::fromTranslate(-slot.left(), -slot.top()) * QTransform::fromScale(s, s);
    const QTransform fromPage = toPage.inverted();
    const QRect deviceView(QPoint(0, 0),
                           QSize(int(std::ceil(view.surface.width() * dpr)), int(std::ceil(view.surface.height() * dpr))));
    const QRect visible = deviceView.intersected(QRect(origin, pageDev)).translated(-origin);
    if (visible.isEmpty())
        return;
    if (content.objects.size() >= kParallelBoxes && size_t(caches.bounds.size()) + kParallelBoxes < content.objects.size())
        (void)objectBoxes(content.objects, caches); // a cold page builds its boxes on both cores first
    caches.ink.match(content.objects);              // one lookup per object: unchanged ones are kept
    std::vector<PlacedObject> objs;                 // those over the tiles being drawn
    const TileStamp stamp{content.paperTemplate, caches.fontGeneration};

    std::vector<TileJob> jobs;
    std::vector<std::pair<QPoint, QImage>> shown; // tiles held as they are
    std::vector<QPoint> drawnAt;                  // the jobs' places, in job order
    for (int ty = visible.top() / kTileSize; ty <= visible.bottom() / kTileSize; ++ty) {
        for (int tx = visible.left() / kTileSize; tx <= visible.right() / kTileSize; ++tx) {
            const QRect tileDev(tx * kTileSize, ty * kTileSize, std::min(kTileSize, pageDev.width() - tx * kTileSize),
                                std::min(kTileSize, pageDev.height() - ty * kTileSize));
            const QRectF tileWorld = fromPage.mapRect(QRectF(tileDev));
            const TileKey key{page, s, tx, ty, content.pageRot.value(page, 0)};
            const QRectF reach = tileWorld.adjusted(-2 / s, -2 / s, 2 / s, 2 / s);
            const auto over = objectsOver(caches.ink, reach, pageRect);
            TileJob job{key, tileDev, tileWorld, itemsOf(over, ctx), std::nullopt, {}, {}};
            if (PageTileCache::Tile* held = caches.tiles.find(key, stamp)) {
                auto damage = tileDamage(held->items, job.items);
                if (damage && damage->empty()) {
                    shown.emplace_back(origin + tileDev.topLeft(), held->image);
                    continue;
                }
                double area = 0;
                if (damage)
                    for (const QRectF& r : *damage)
                        area += r.intersected(tileWorld).width() * r.intersected(tileWorld).height();
                if (damage && area < kFullRedrawShare * tileWorld.width() * tileWorld.height()) {
                    job.damage = std::move(damage);
                    job.image = std::move(held->image);
                    held->image = QImage();
                }
            }
            for (const SpatialIndex::Item* it : over)
                job.objects.push_back({&it->object, it->box});
            objs.insert(objs.end(), job.objects.begin(), job.objects.end());
            jobs.push_back(std::move(job));
            drawnAt.push_back(origin + tileDev.topLeft());
        }
    }
    const bool workers = drawableOnWorkers(objs);
    const std::vector<TilePart> parts = partsOf(jobs, workers ? kTileBands : 1);
    const auto run = [&](const TilePart& part) { drawPart(jobs[part.job], part, content, page, toPage, ctx); };
    if (parts.size() > 1 && workers) {
        std::vector<int> indices(parts.size());
        std::iota(indices.begin(), indices.end(), 0);
        runRenderJobs(indices, [&](int i) { run(parts[size_t(i)]); });
    } else
        std::for_each(parts.begin(), parts.end(), run);
    for (size_t i = 0; i < jobs.size(); ++i) {
        TileJob& job = jobs[i];
        if (job.damage)
            caches.tiles.notePartialRender();
        shown.emplace_back(drawnAt[i], job.image);
        caches.tiles.insert(job.key, PageTileCache::Tile{stamp, std::move(job.items), std::move(job.image)});
    }

    p.save();
    p.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    for (const auto& [at, image] : shown)
        p.drawImage(at, image);
    p.restore();
}

} // namespace brivo::board
