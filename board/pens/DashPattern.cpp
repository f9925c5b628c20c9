#include "board/pens/DashPattern.h"

#include <QList>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace brivo::board {

std::vector<double> dashPattern(QStringView style, double lineWidth)
{
    const double lw = std::max(1.5, std::isfinite(lineWidth) && lineWidth > 0 ? lineWidth : 2.4);
    if (style == u"dashed")
        return {3.2 * lw, 2.2 * lw};
    if (style == u"dotted")
        return {0.8 * lw, 2.0 * lw};
    if (style == u"dashdot")
        return {3.6 * lw, 1.8 * lw, 0.8 * lw, 1.8 * lw};
    return {};
}

void applyDash(QPen& pen, const std::vector<double>& lengths)
{
    const double w = pen.widthF() > 0 ? pen.widthF() : 1.0;
    if (lengths.empty()) {
        pen.setStyle(Qt::SolidLine);
        return;
    }
    QList<qreal> pattern;
    pattern.reserve(qsizetype(lengths.size()));
    for (double v : lengths)
        pattern.push_back(std::max(v, 1e-3) / w);
    if (pattern.size() % 2)
        pattern += pattern;    // a canvas repeats an odd list twice
    pen.setDashPattern(pattern);
}

QPen roundPen(const QColor& c, double width, const std::vector<double>& dash)
{
    QPen pen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    applyDash(pen, dash);
    return pen;
}

void strokePath(QPainter& p, const QPainterPath& path, const QPen& pen)
{
    if (pen.style() == Qt::SolidLine) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        return;
    }
    QPainterPathStroker stroker(pen);
    const QPainterPath outline = stroker.createStroke(path);
    p.setPen(Qt::NoPen);
    p.setBrush(pen.brush());
    p.drawPath(outline);
}

} // namespace brivo::board
