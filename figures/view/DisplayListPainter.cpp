// QPainter backend of the display list: pens with dash patterns in surface units, halo texts.
#include "figures/view/DisplayListPainter.h"

#include "figures/view/TextPathCache.h"
#include "figures/view/ViewportClip.h"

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

// A circle much larger than the area, or far outside it: only the arc facing the area is
// drawn, fine enough to look round there, and its disc filled as the slice reaching that arc.
void paintClippedCircle(QPainter& painter, const DisplayItem& item, const QRectF& area)
{
    const QPointF c = item.points.value(0);
    const double r = item.radius;
    if (!std::isfinite(r) || r <= 0 || !std::isfinite(c.x()) || !std::isfinite(c.y()))
        return;
    const QPointF mid = area.center();
    const double toward = std::atan2(mid.y() - c.y(), mid.x() - c.x());
    const double span = std::min(M_PI, 2 * std::hypot(area.width(), area.height()) / r);
    constexpr int kSteps = 720;
    QPolygonF arc;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = toward - span + 2 * span * i / kSteps;
        arc << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    if (item.fill.isValid()) {
        QPolygonF slice = arc;
        slice << c;
        const QPen pen = painter.pen();
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(clipPolygon(slice, area));
        painter.setPen(pen);
    }
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : clipPolyline(arc, area))
        painter.drawPolyline(run);
}

} // namespace

void paintDisplayList(QPainter& painter, const DisplayList& list)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!list.clip.isNull())
        painter.setClipRect(list.clip);
    const QRectF area = generousPaintArea(painter);
    for (const DisplayItem& item : list.items) {
        switch (item.shape) {
        case DisplayItem::Shape::Polyline:
            painter.setPen(penFor(item));
            painter.setBrush(Qt::NoBrush);
            if (!needsViewportClip(item.points.boundingRect(), area))
                painter.drawPolyline(item.points);
            else
                for (const QPolygonF& run : clipPolyline(item.points, area))
                    painter.drawPolyline(run);
            break;
        case DisplayItem::Shape::Polygon:
            painter.setPen(penFor(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawPolygon(needsViewportClip(item.points.boundingRect(), area) ? clipPolygon(item.points, area)
                                                                                    : item.points);
            break;
        case DisplayItem::Shape::Circle: {
            painter.setPen(penFor(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            const QPointF c = item.points.value(0);
            const QRectF bounds(c.x() - item.radius, c.y() - item.radius, 2 * item.radius, 2 * item.radius);
            if (!needsViewportClip(bounds, area))
                painter.drawEllipse(c, item.radius, item.radius);
            else
                paintClippedCircle(painter, item, area);
            break;
        }
        case DisplayItem::Shape::Text:
            paintText(painter, item);
            break;
        }
    }
    painter.restore();
}

} // namespace brivo::figures
