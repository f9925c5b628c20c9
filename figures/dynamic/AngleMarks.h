// The two angle marks (an arc with its value, a right-angle symbol) as display items,
// shared by polygons with their angles shown and by angle-mark objects.
#pragma once

#include "figures/view/DisplayList.h"

#include <QPointF>

namespace brivo::figures {

constexpr double kMinArcDeg = 3, kMaxArcDeg = 177; // outside: no mark
constexpr double kRightSnapDeg = 1.6;              // within this of 90°: the square symbol

// The polyline e1 → corner → e2 at width max(1.3, 0.72 × currentWidth).
void addRightAngleSymbol(DisplayList& out, QPointF v, QPointF p1, QPointF p2, double size, const QColor& color,
                         double currentWidth, const QString& key = {});

// The arc from P1 to P2 seen from V, or the square symbol near 90°, or nothing.
void addAngleArcAndDeg(DisplayList& out, QPointF v, QPointF p1, QPointF p2, const QColor& color, bool showNumber,
                       double currentWidth, const QString& key = {});

// The angle from P1 to P2 seen from V in (−180°, 180°].
double angleDiffDeg(QPointF v, QPointF p1, QPointF p2);

} // namespace brivo::figures
