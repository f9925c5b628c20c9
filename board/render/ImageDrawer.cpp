/*
 * Draws image objects. objectBox reads the box from x1, y1, x2 and y2, and drawImageObject
 * measures the device pixels that box covers. It then takes a picture with that much detail from
 * the shared ImageCache, or decodes one directly when there are no caches. A faint placeholder
 * stands in while no picture is there, and "doc" pictures drawn small get a thin frame.
 */
#include "board/render/ImageDrawer.h"

#include "board/render/ImageCache.h"
#include "board/render/ImageDecode.h"
#include "board/render/RenderCaches.h"

#include <QPainter>

#include <cmath>

namespace brivo::board {

std::optional<QRectF> objectBox(const BoardObject& obj)
{
    double v[4];
    const char16_t* keys[4] = {u"x1", u"y1", u"x2", u"y2"};
    for (int i = 0; i < 4; ++i) {
        const JsonValue f = obj.value(keys[i]);
        v[i] = f.toDouble(NAN);
        // A missing, non-numeric, non-finite or over-±1e7 coordinate rejects the whole box.
        if (!f.isNumber() || !std::isfinite(v[i]) || std::abs(v[i]) > 1e7)
            return std::nullopt;
    }
    // Corners may come in either order: x1 = 60, x2 = 10 gives left 10, width 50.
    return QRectF(QPointF(std::min(v[0], v[2]), std::min(v[1], v[3])), QPointF(std::max(v[0], v[2]), std::max(v[1], v[3])));
}

void drawImageObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const auto box = objectBox(obj);
    if (!box || box->isEmpty())
        return;
    // The device pixels the box covers (device pixel ratio included): the picture is decoded
    // with that much detail, not at its own size.
    const QTransform toDevice = p.combinedTransform();
    // The scale on each axis is the length of the transformed unit vector, so rotation does not
    // shrink it. With a 2× device ratio, 50 units become 100 device pixels.
    const QSizeF drawn(box->width() * std::hypot(toDevice.m11(), toDevice.m12()),
                       box->height() * std::hypot(toDevice.m21(), toDevice.m22()));
    QImage img;
    if (ctx.caches) {
        img = ctx.caches->images.image(obj, drawn, ctx.syncImages);
    } else {
        // Without caches, every draw decodes the source again.
        img = decodeImageSrcFor(obj.value(u"src").toString(), drawn).image;
    }
    if (img.isNull()) {
        p.fillRect(*box, QColor(148, 163, 184, 38)); // a light placeholder until the picture is there
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(*box, img);
    // The frame is drawn only when the box is under 892 units wide or under 1252 units tall.
    if (obj.value(u"doc").truthy() && (box->width() < 892 || box->height() < 1252)) {
        p.setRenderHint(QPainter::Antialiasing);
        QColor frame = ctx.darkPaper ? QColor(226, 232, 240) : QColor(15, 23, 42);
        frame.setAlphaF(ctx.darkPaper ? 0.25f : 0.16f);
        p.setPen(QPen(frame, 1));
        p.setBrush(Qt::NoBrush);
        // Inset by half a unit so the 1-wide pen stays inside the picture's box.
        p.drawRect(box->adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace brivo::board
