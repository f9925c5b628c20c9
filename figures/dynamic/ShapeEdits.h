// The edits a teacher makes on a dynamic shape, as pure functions from the record before to
// the record after: vertex drags, 3D orbit, plane rotation, the pose reset and the toggles.
#pragma once

#include "common/JsonValue.h"

#include <QPointF>
#include <QString>

namespace brivo::figures {

constexpr double kOrbitYawPerPx = 0.012, kOrbitPitchPerPx = 0.010, kMaxOrbitPitch = 1.25;
constexpr double kFigureThPerPx = 0.011, kFigurePhPerPx = 0.010;
constexpr double kFigurePhMin = -1.5, kFigurePhMax = 1.56;
constexpr double kFigureThStart = -0.45, kFigurePhStart = 0.32;
constexpr double kRotationSnapDeg = 15; // with Shift

// Plane shapes: the vertex `key` goes to the pointer. A turned polygon first takes its turn
// into its stored vertices (rotation 0, same picture), so the other vertices stay put.
// Circle/ellipse: O moves the whole shape, R sets the radius. Solids: the pointer movement
// since `lastPointer` is added to the vertex's hand offset.
JsonObject dragShapeVertex(const JsonObject& shape, const QString& key, QPointF pointer, QPointF lastPointer);

// Solids: yaw and pitch from their values at the press and the travel in screen pixels.
JsonObject orbitSolid(const JsonObject& shape, double yawAtPress, double pitchAtPress, double dxPx, double dyPx);
// 3D figures: th and ph likewise (unset values start at −0.45 and 0.32).
JsonObject orbitFigure(const JsonObject& figure, const JsonObject& atPress, double dxPx, double dyPx);

// The point a shape turns about on the page.
QPointF shapeRotationCentre(const JsonObject& shape);
// rotation = at press + (angle now − angle at press) of the pointer about the centre.
JsonObject rotateShape(const JsonObject& shape, double rotationAtPress, QPointF pressPointer, QPointF pointer, bool snap15);

// "Chuẩn": rebuilt from its current bounds, keeping id, colour, width, dash and labels.
JsonObject resetShapePose(const JsonObject& shape);
// "Góc°": showAngles and showAllDegrees both become !showAngles. "Đỉnh": showLabels flips.
JsonObject toggleShapeAngles(const JsonObject& shape);
JsonObject toggleShapeLabels(const JsonObject& shape);

// The point-name sequence of the point tool: M→N→P→Q, H→K→I→J, A→…→F; others stay.
QString nextPointName(const QString& name);

} // namespace brivo::figures
