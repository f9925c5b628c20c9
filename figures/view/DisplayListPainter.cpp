// QPainter backend of the display list: pens with dash patterns in surface units, halo texts.
#include "figures/view/DisplayListPainter.h"

#include "figures/view/TextPathCache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brivo::figures {
namespace {

constexpr double kMaxSpriteScale = 16; // deeper zooms fill outlines (sprites would be huge)

QPen penFor(const DisplayItem& item)
{
    if (!item.stroke.isValid() || item.width <= 0)
        return Qt::NoPen;
    QPen pen(item.stroke, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (item.dashed()) {
        // Qt counts dashes in pen widths; the list holds surface units.
        QVector<qreal> pattern;
        for (double d : item.dash)
            pattern << d / item.width;
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
    }
    return pen;
}

void paintText(QPainter& painter, const DisplayItem& item)
{
    const QPaintDevice* device = painter.device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    const TextOutline text = TextPathCache::outline(item, dpi);
    const QPointF anchor = item.points.value(0);
    if (item.boxFill.isValid()) {
        const QRectF box(anchor.x() - text.width / 2 - 6, anchor.y() - 10, text.width + 12, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.boxFill);
        painter.drawRoundedRect(box, item.boxRadius, item.boxRadius);
    }
    // Under a plain scale and shift (every frame of the board and the studio) the text comes
    // from a cached image at the device scale; turned or sheared painters fill the outlines.
    const QTransform t = painter.combinedTransform(); // the surface's own pixels, without a widget's offset
    const double scale = t.m11();
    if (t.type() <= QTransform::TxScale && scale > 0 && std::abs(t.m22() - scale) < 1e-9 && scale <= kMaxSpriteScale) {
        QPointF offset;
        const QImage sprite = TextPathCache::sprite(item, dpi, scale, &offset);
        const QPointF devicePoint = t.map(anchor + offset);
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.save();
        painter.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
        painter.drawImage(QPointF(std::round(devicePoint.x()), std::round(devicePoint.y())), sprite);
        painter.restore();
        return;
    }
    painter.translate(anchor);
    if (!text.halo.isEmpty())
        painter.fillPath(text.halo, item.halo);
    painter.fillPath(text.glyphs, item.fill);
    painter.translate(-anchor);
}

} // namespace

void paintDisplayList(QPainter& painter, const DisplayList& list)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!list.clip.isNull())
        painter.setClipRect(list.clip);
    for (const DisplayItem& item : list.items) {
        switch (item.shape) {
        case DisplayItem::Shape::Polyline:
            painter.setPen(penFor(item));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(item.points);
            break;
        case DisplayItem::Shape::Polygon:
            painter.setPen(penFor(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawPolygon(item.points);
            break;
        case DisplayItem::Shape::Circle:
            painter.setPen(penFor(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawEllipse(item.points.value(0), item.radius, item.radius);
            break;
        case DisplayItem::Shape::Text:
            paintText(painter, item);
            break;
        }
    }
    painter.restore();
}

} // namespace brivo::figures
