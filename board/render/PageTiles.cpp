#include "board/render/PageTiles.h"

#include "board/render/ImageCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

struct PlacedObject {
    const BoardObject* obj;
    std::optional<QRectF> box;
};

quint64 mix(quint64 h, quint64 v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Objects over the page, in paint order.
std::vector<PlacedObject> objectsOver(const NotebookContent& c, const QRectF& page, RenderCaches& caches)
{
    std::vector<PlacedObject> out;
    for (const BoardObject& o : c.objects) {
        const auto b = caches.bounds.get(o, &caches.strokes);
        if (!b || b->intersects(page))
            out.push_back({&o, b});
    }
    return out;
}

quint64 contentHash(const std::vector<PlacedObject>& objs, const QRectF& area, const RenderContext& ctx)
{
    quint64 h = 1469598103934665603ULL;
    for (const PlacedObject& po : objs) {
        if (po.box && !po.box->intersects(area))
            continue;
        h = mix(h, qHash(po.obj->id()));
        h = mix(h, po.obj->revision());
        if (po.obj->type() == u"image")   // a picture arriving from its worker redraws the tile
            h = mix(h, quint64(ctx.caches->images.state(*po.obj, ctx.syncImages)));
    }
    return h;
}

} // namespace

void drawPageTiles(QPainter& p, const NotebookContent& content, int page, const ViewTransform& view,
                   const RenderContext& ctx)
{
    RenderCaches& caches = *ctx.caches;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QTransform dev = p.deviceTransform();
    const double s = view.deviceScale();
    const QRectF pageRect(0, getPageTopY(page), kPageW, kPageH);
    // The page's origin on whole device pixels, so tiles land exactly as a page image would.
    const QPointF o = dev.map(pageRect.topLeft());
    const QPoint origin(int(std::lround(o.x())), int(std::lround(o.y())));
    const QSize pageDev(int(std::ceil(kPageW * s)), int(std::ceil(kPageH * s)));
    const QRect deviceView(QPoint(0, 0), QSize(int(std::ceil(view.surface.width() * dpr)),
                                               int(std::ceil(view.surface.height() * dpr))));
    const QRect visible = deviceView.intersected(QRect(origin, pageDev)).translated(-origin);
    if (visible.isEmpty())
        return;
    const auto objs = objectsOver(content, pageRect, caches);
    const TileStamp base{content.paperTemplate, caches.fontGeneration, 0};

    p.save();
    p.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    for (int ty = visible.top() / kTileSize; ty <= visible.bottom() / kTileSize; ++ty) {
        for (int tx = visible.left() / kTileSize; tx <= visible.right() / kTileSize; ++tx) {
            const QRect tileDev(tx * kTileSize, ty * kTileSize, std::min(kTileSize, pageDev.width() - tx * kTileSize),
                                std::min(kTileSize, pageDev.height() - ty * kTileSize));
            const QRectF tileWorld(pageRect.x() + tileDev.x() / s, pageRect.y() + tileDev.y() / s,
                                   tileDev.width() / s, tileDev.height() / s);
            TileStamp stamp = base;
            stamp.content = contentHash(objs, tileWorld.adjusted(-2 / s, -2 / s, 2 / s, 2 / s), ctx);
            const TileKey key{page, s, tx, ty};
            const QImage* img = caches.tiles.find(key, stamp);
            if (!img) {
                QImage tile(tileDev.size(), QImage::Format_ARGB32_Premultiplied);
                tile.fill(Qt::transparent);
                {
                    QPainter tp(&tile);
                    tp.translate(-tileDev.topLeft());
                    tp.scale(s, s);
                    tp.translate(-pageRect.topLeft());
                    drawPageContent(tp, content, page, tileWorld.adjusted(-1, -1, 1, 1), ctx);
                }
                caches.tiles.insert(key, stamp, std::move(tile));
                img = caches.tiles.find(key, stamp);
            }
            p.drawImage(origin + tileDev.topLeft(), *img);
        }
    }
    p.restore();
}

} // namespace brivo::board
