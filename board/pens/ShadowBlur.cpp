#include "board/pens/ShadowBlur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brivo::board {
namespace {

// One box pass of radius r over n values of stride `stride` (4 channels packed in a uint32).
void boxPass(quint32* line, int n, int stride, int r, std::vector<quint32>& tmp)
{
    if (r <= 0 || n <= 0)
        return;
    tmp.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        tmp[size_t(i)] = line[i * stride];
    const int w = 2 * r + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 v, int sign) {
        for (int c = 0; c < 4; ++c)
            sum[c] += sign * int((v >> (8 * c)) & 0xff);
    };
    for (int i = -r; i <= r; ++i)
        add(i >= 0 && i < n ? tmp[size_t(i)] : 0u, 1);
    for (int i = 0; i < n; ++i) {
        quint32 out = 0;
        for (int c = 0; c < 4; ++c)
            out |= quint32(std::clamp((sum[c] + w / 2) / w, 0, 255)) << (8 * c);
        line[i * stride] = out;
        const int leaving = i - r, entering = i + r + 1;
        add(leaving >= 0 ? tmp[size_t(leaving)] : 0u, -1);
        add(entering < n ? tmp[size_t(entering)] : 0u, 1);
    }
}

} // namespace

void blurImage(QImage& image, double sigma)
{
    if (sigma < 0.3 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes of equal width approximate a Gaussian of this sigma.
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    const int w = image.width(), h = image.height();
    std::vector<quint32> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(reinterpret_cast<quint32*>(image.scanLine(y)), w, 1, r, tmp);
        auto* bits = reinterpret_cast<quint32*>(image.bits());
        const int stride = int(image.bytesPerLine() / 4);
        for (int x = 0; x < w; ++x)
            boxPass(bits + x, h, stride, r, tmp);
    }
}

void drawShadow(QPainter& p, const QPainterPath& shape, const QColor& color, double blur, QPointF offset)
{
    if (shape.isEmpty())
        return;
    drawBlurred(p, shape.boundingRect(), blur, offset, [&](QPainter& ip) { ip.fillPath(shape, color); });
}

void drawBlurred(QPainter& p, const QRectF& bounds, double blur, QPointF offset, const std::function<void(QPainter&)>& paint)
{
    const QTransform t = p.combinedTransform(); // the surface's own pixels (see PageTiles)
    const double scale = std::sqrt(std::abs(t.determinant()));
    if (!(scale > 0) || !std::isfinite(scale) || bounds.isNull())
        return;
    const double sigma = blur / 2 * scale; // a canvas shadowBlur b is a Gaussian of σ = b/2
    const double pad = std::ceil(3 * sigma) + 2;
    QRectF dev = t.mapRect(bounds.translated(offset)).adjusted(-pad, -pad, pad, pad);
    if (p.hasClipping())
        dev &= t.mapRect(p.clipBoundingRect()).adjusted(-pad, -pad, pad, pad);
    if (const QPaintDevice* d = p.device()) { // never beyond the surface (generous for scaled devices)
        const double k = std::max(1.0, d->devicePixelRatioF());
        dev &= QRectF(-pad, -pad, d->width() * k + 2 * pad, d->height() * k + 2 * pad);
    }
    QRect area = dev.toAlignedRect();
    if (area.isEmpty())
        return;
    // A wide blur is smooth: work at a reduced resolution (at most about 4 Mpixels) and scale up.
    // The step is a power of two and the area snapped to it, so pieces of one picture drawn
    // separately (tiles at multiples of 512) sample the same grid.
    const double pixels = double(area.width()) * area.height();
    const double want = std::max(sigma / 3, std::sqrt(pixels / 4e6));
    int down = 1;
    while (down < want && down < 256)
        down *= 2;
    auto snapDown = [down](int v) { return int(std::floor(double(v) / down)) * down; };
    auto snapUp = [down](int v) { return int(std::ceil(double(v) / down)) * down; };
    area = QRect(QPoint(snapDown(area.left()), snapDown(area.top())),
                 QPoint(snapUp(area.right() + 1) - 1, snapUp(area.bottom() + 1) - 1));
    const QSize small((area.width() + down - 1) / down, (area.height() + down - 1) / down);
    QImage img(small, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.scale(1.0 / down, 1.0 / down);
        ip.translate(-area.topLeft());
        ip.setTransform(t * ip.transform());
        ip.translate(offset);
        paint(ip);
    }
    blurImage(img, sigma / down);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    p.save();
    p.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(area.topLeft(), QSizeF(small) * down), img);
    p.restore();
}

} // namespace brivo::board
