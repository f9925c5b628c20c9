// Which object lies under a point and which objects meet a rectangle, in stored coordinates.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace brivo::board {

class ObjectBoxCache;

double distanceToSegment(QPointF p, QPointF a, QPointF b);

// True when the object is within tolerance of the point (strokes by their segments).
bool hitTestObject(const BoardObject& obj, QPointF p, double tolerance, ObjectBoxCache& boxes);

// The topmost object at the point: first small geometry marks (points, angle marks, segments)
// within 10/zoom, then any object within 9/zoom. Index into the list, or -1.
int findTopObjectAt(const std::vector<BoardObject>& objects, QPointF p, double zoom, bool includeLocked, ObjectBoxCache& boxes);

bool rectIntersectsObject(const QRectF& r, const BoardObject& obj, ObjectBoxCache& boxes);

} // namespace brivo::board
