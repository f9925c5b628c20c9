// QPainter backend of the display list: pens with dash patterns in surface units, halo texts.
#include "figures/view/DisplayListPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace brivo::figures {
namespace {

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

QFont fontFor(const DisplayItem& item, const QPaintDevice* device)
{
    QFont font;
    if (item.serif)
        font.setFamilies({QStringLiteral("STIX Two Text"), QStringLiteral("Times New Roman"),
                          QStringLiteral("Liberation Serif"), QStringLiteral("Georgia"), QStringLiteral("serif")});
    else
        font.setFamilies({QStringLiteral("Inter"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    font.setPointSizeF(item.fontPx * 72.0 / dpi);
    font.setItalic(item.italic);
    font.setBold(item.bold);
    return font;
}

void paintText(QPainter& painter, const DisplayItem& item)
{
    const QFont font = fontFor(item, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const double w = metrics.horizontalAdvance(item.text);
    const QPointF anchor = item.points.value(0);
    const QPointF baseline(anchor.x() - w / 2, anchor.y() + (metrics.ascent() - metrics.descent()) / 2);
    if (item.boxFill.isValid()) {
        const QRectF box(anchor.x() - w / 2 - 6, anchor.y() - 10, w + 12, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.boxFill);
        painter.drawRoundedRect(box, item.boxRadius, item.boxRadius);
    }
    QPainterPath path;
    path.addText(baseline, font, item.text);
    if (item.haloWidth > 0 && item.halo.isValid())
        painter.strokePath(path, QPen(item.halo, item.haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, item.fill);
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
