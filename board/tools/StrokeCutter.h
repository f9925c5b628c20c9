// Cutting a stroke where the eraser touches it. The kept pieces keep the original points
// (pressure, time and tilt untouched); only the ends at each cut are interpolated.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace brivo::board {

struct StrokeTrace;

struct CutResult {
    bool touched = false;          // some part of the stroke lies within the radius
    std::vector<JsonArray> pieces; // point lists of the pieces that remain, in order
    bool firstKept = false;        // pieces[0] begins at the stroke's first point
};

// Samples every segment with the given step; a sample within `radius` of `at` is erased.
CutResult cutStrokePoints(const JsonArray& points, QPointF at, double radius, double step);
// The same with the stroke's finite points already read (`trace` read from `points`).
CutResult cutStrokePoints(const JsonArray& points, const StrokeTrace& trace, QPointF at, double radius, double step);
// Whether cutStrokePoints would touch the stroke, without building any piece: segments that
// stay farther than the radius are passed over whole.
bool cutTouches(const StrokeTrace& trace, QPointF at, double radius, double step);

} // namespace brivo::board
