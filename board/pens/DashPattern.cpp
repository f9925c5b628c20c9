/*
 * Turns a named dash style into lengths in world units using the table the dynamic figures also
 * use. It then converts those lengths into the pen-width units QPen counts in. Dashed pens are
 * drawn by filling their stroked outline rather than by drawing the path with the pen.
 */
#include "board/pens/DashPattern.h"

#include "figures/dynamic/DashPattern.h"

#include <QList>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace brivo::board {

std::vector<double> dashPattern(QStringView style, double lineWidth)
{
    // One table for the board's ink and the dynamic shapes.
    const QVector<double> lengths = figures::getDashPattern(style.toString(), lineWidth);
    return {lengths.begin(), lengths.end()};
}

void applyDash(QPen& pen, const std::vector<double>& lengths)
{
    // A zero or negative pen width divides by 1 instead, so the lengths never become infinite or
    // change sign.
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
        pattern += pattern; // a canvas repeats an odd list twice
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
    // The outline is filled with the pen's brush and no pen, so its edges are not stroked a second
    // time.
    p.setPen(Qt::NoPen);
    p.setBrush(pen.brush());
    p.drawPath(outline);
}

} // namespace brivo::board
