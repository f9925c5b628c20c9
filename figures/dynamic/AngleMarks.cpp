// Angle arcs, degree values and right-angle symbols.
#include "figures/dynamic/AngleMarks.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Degenerate arms count as length 1.
double armLength(QPointF v, QPointF p)
{
    // A zero-length arm counts as length 1, so callers never divide by zero; for coincident
    // points, unitTowards then returns the zero vector.
    const double l = std::hypot(p.x() - v.x(), p.y() - v.y());
    return l > 0 ? l : 1;
}

// Direction from v towards p scaled to length 1, or (0, 0) when p equals v.
QPointF unitTowards(QPointF v, QPointF p)
{
    const double l = armLength(v, p);
    return QPointF((p.x() - v.x()) / l, (p.y() - v.y()) / l);
}

} // namespace

// Takes each arm's direction with atan2, wraps the difference into one turn, then moves −180° to
// +180° so the result lies in (−180°, 180°]; arms at 170° and −170° differ by −340°, which wraps
// to +20°.
double angleDiffDeg(QPointF v, QPointF p1, QPointF p2)
{
    const double a1 = std::atan2(p1.y() - v.y(), p1.x() - v.x());
    const double a2 = std::atan2(p2.y() - v.y(), p2.x() - v.x());
    // remainder rounds the quotient to the nearest integer, so the result lies in [−π, π], and
    // only the −π end needs moving.
    double diff = std::remainder(a2 - a1, 2 * M_PI);
    if (diff <= -M_PI)
        diff += 2 * M_PI;
    return diff * 180 / M_PI;
}

void addRightAngleSymbol(DisplayList& out, QPointF v, QPointF p1, QPointF p2, double size, const QColor& color,
                         double currentWidth, const QString& key)
{
    // The side is the requested size (13 when it is not positive), capped at a quarter of each
    // arm: size 14 with arms 40 and 100 gives min(14, 10, 25) = 10.
    const double s = std::min({size > 0 ? size : 13, 0.25 * armLength(v, p1), 0.25 * armLength(v, p2)});
    const QPointF u1 = unitTowards(v, p1), u2 = unitTowards(v, p2);
    // The corner completes a parallelogram on the two arms, which is a square only when the arms
    // are perpendicular.
    const QPointF e1 = v + u1 * s, e2 = v + u2 * s, corner = e1 + u2 * s;
    DisplayItem item;
    item.role = DisplayRole::RightMark;
    item.key = key;
    item.points = QPolygonF({e1, corner, e2});
    item.stroke = color;
    // Example: currentWidth 2 gives max(1.3, 1.44) = 1.44.
    item.width = std::max(1.3, 0.72 * currentWidth);
    out.items.push_back(item);
}

void addAngleArcAndDeg(DisplayList& out, QPointF v, QPointF p1, QPointF p2, const QColor& color, bool showNumber,
                       double currentWidth, const QString& key)
{
    const double diffDeg = angleDiffDeg(v, p1, p2);
    const double absDeg = std::abs(diffDeg);
    // Non-finite angles (for example, from NaN coordinates) and nearly flat or nearly closed
    // angles get no mark.
    if (!std::isfinite(diffDeg) || absDeg < kMinArcDeg || absDeg > kMaxArcDeg)
        return;
    // Near 90° the square of size 14 is drawn instead of the arc, and no value is shown even when
    // showNumber is set.
    if (std::abs(absDeg - 90) <= kRightSnapDeg) {
        addRightAngleSymbol(out, v, p1, p2, 14, color, currentWidth, key);
        return;
    }
    // The radius is 24% of the shorter arm, clamped to 12..24: arms of 80 and 200 give 19.2.
    const double r = std::clamp(0.24 * std::min(armLength(v, p1), armLength(v, p2)), 12.0, 24.0);
    const double a1 = std::atan2(p1.y() - v.y(), p1.x() - v.x()), diff = diffDeg * M_PI / 180;
    // About 6° per segment, with at least 6 segments: 120° gives 20 steps and 30° gives 6.
    const int steps = std::max(6, int(absDeg / 6));
    QPolygonF arc;
    for (int i = 0; i <= steps; ++i) {
        // The signed difference makes the arc run from the p1 arm to the p2 arm the short way
        // round.
        const double a = a1 + diff * i / steps;
        arc << v + QPointF(std::cos(a), std::sin(a)) * r;
    }
    DisplayItem sector;
    sector.shape = DisplayItem::Shape::Polygon;
    sector.role = DisplayRole::Sector;
    sector.key = key;
    // A fan from the vertex through the arc, with a fixed translucent fill (alpha 36) that does
    // not depend on color.
    sector.points = QPolygonF({v}) + arc;
    sector.fill = QColor(56, 189, 248, int(std::lround(0.14 * 255)));
    out.items.push_back(sector);
    DisplayItem stroke;
    stroke.role = DisplayRole::Arc;
    stroke.key = key;
    stroke.points = arc;
    stroke.stroke = color;
    stroke.width = 1.4;
    out.items.push_back(stroke);
    if (!showNumber)
        return;
    // The label sits at the arc's middle angle, 13 units beyond the arc.
    const double mid = a1 + diff / 2;
    DisplayItem text;
    text.shape = DisplayItem::Shape::Text;
    text.role = DisplayRole::Measure;
    text.key = key;
    text.points = QPolygonF({v + QPointF(std::cos(mid), std::sin(mid)) * (r + 13)});
    // Shows the rounded absolute value, so the arc's direction does not appear in the text.
    text.text = QString::number(std::lround(absDeg)) + QStringLiteral("°");
    text.fontPx = 11.5;
    text.bold = true;
    text.fill = color;
    out.items.push_back(text);
}

} // namespace brivo::figures
