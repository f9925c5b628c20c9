// Turning objects in the plane of the page. Strokes turn their points, text its position and
// its `trot`, dynamic shapes their `rotation` about their own centre; free points, segment ends
// and angle-mark steps turn their positions. Pictures, figures, graphs, tables and simple
// shapes have no angle in the notebook format, so they never turn.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace brivo::board {

// The object may turn as part of a group.
bool turnsInGroup(const BoardObject& obj);
// A single selection of this object shows a rotation handle.
bool hasRotateHandle(const BoardObject& obj);

// The point a single object turns about: a shape's own centre (circle and ellipse and solids
// their (cx, cy), other plane shapes the mean of their vertices); otherwise none (the caller
// uses the box centre).
std::optional<QPointF> ownTurnCentre(const BoardObject& obj);

// The angle the object already carries, in degrees clockwise (text `trot`, shape `rotation`);
// 0 for kinds without one. Shift-snapping rounds this plus the turn to 15°.
double carriedAngleDeg(const BoardObject& obj);

// Turns the object by `radians` (clockwise on the page) about `centre`.
BoardObject rotateObjectAbout(const BoardObject& obj, QPointF centre, double radians);

// The turn from a drag, snapped so that carried + turn is a multiple of 15° when `snap`.
double snappedTurn(double carriedDeg, double turnRad, bool snap);

} // namespace brivo::board
