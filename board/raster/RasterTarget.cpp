#include "board/raster/RasterTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// The raster engine clips to a rectangle given under a scaling transform by rounding its
// device edges to whole pixels (measured: [round(left), round(right)) columns are kept).
int roundEdge(double v)
{
    return int(std::floor(v + 0.5));
}

} // namespace

std::optional<RasterTarget> RasterTarget::of(QPainter& p)
{
    QPaintDevice* dev = p.device();
    if (!p.isActive() || !dev || dev->devType() != QInternal::Image || !p.paintEngine()
        || p.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto* img = static_cast<QImage*>(dev);
    if (img->format() != QImage::Format_ARGB32_Premultiplied || img->devicePixelRatio() != 1)
        return std::nullopt;
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || std::abs(t.m11() - t.m22()) > 1e-12 * t.m11()
        || !std::isfinite(t.m11()) || !std::isfinite(t.dx()) || !std::isfinite(t.dy()))
        return std::nullopt;
    QRect clip = img->rect();
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() != 1)
            return std::nullopt;
        const QRectF r = t.mapRect(p.clipBoundingRect());
        if (!std::isfinite(r.left()) || !std::isfinite(r.right()) || !std::isfinite(r.top()) || !std::isfinite(r.bottom()))
            return std::nullopt;
        const auto edge = [](double v) { return roundEdge(std::clamp(v, -1e9, 1e9)); };
        clip &= QRect(QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right()) - 1, edge(r.bottom()) - 1));
    }
    RasterTarget out;
    // The painter writes into the image's own buffer (it detached it when painting began).
    out.bits = const_cast<uchar*>(img->constBits());
    out.bytesPerLine = img->bytesPerLine();
    out.clip = clip;
    out.scale = t.m11();
    out.offset = QPointF(t.dx(), t.dy());
    out.opacity = p.opacity();
    return out;
}

} // namespace brivo::board
