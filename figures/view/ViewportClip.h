// Geometry far outside the surface (a circle of radius 1e199 drawn on a view three units wide)
// is cut to the area around what can be seen before it reaches QPainter, whose stroker and
// rasteriser take seconds on coordinates that large.
#pragma once

#include <QPolygonF>
#include <QRectF>

#include <vector>

class QPainter;

namespace brivo::figures {

/// The part of the painter's coordinates that lands on its device, widened on every side by
/// the area's own size (so that strokes, dashes and joins near the edge are never touched).
/// Empty when the painter has no device or its transform cannot be inverted.
QRectF generousPaintArea(const QPainter& painter);

/// True when drawing `bounds` needs cutting: it is not inside `area`, or holds a non-finite
/// coordinate.
bool needsViewportClip(const QRectF& bounds, const QRectF& area);

/// The runs of a polyline inside `area` (Liang–Barsky per segment); runs break where the line
/// leaves the area or a point is not finite.
std::vector<QPolygonF> clipPolyline(const QPolygonF& line, const QRectF& area);

/// A closed polygon cut to `area` (Sutherland–Hodgman); points that are not finite are dropped.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& area);

} // namespace brivo::figures
