// The filled outline of a stroked centre line, built by our own offsetting: the centre path is
// flattened once, each run of it is offset by half the width with round (or flat) caps, round
// outer joins and inner joins through the centre point. Filled with the winding rule the
// outline covers exactly what a round-joined pen of that width covers, at a fraction of the
// cost of the general path stroker, and it is built once per stroke revision.
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace brivo::board {

// World units: far below a device pixel at the largest zoom and export scale.
constexpr double kOutlineTolerance = 0.01;

enum class OutlineCap { Round, Flat };

// The runs of a path (one per move), curves replaced by lines within the tolerance.
std::vector<std::vector<QPointF>> flattenPath(const QPainterPath& path, double tolerance = kOutlineTolerance);

// Adds the outline of one run to `out` (whose fill rule must be the winding rule), as closed
// polygons of positive signed area, so outlines and other positive shapes unite. A run whose
// points all coincide becomes a disc with round caps and nothing with flat caps.
void addRunOutline(QPainterPath& out, const std::vector<QPointF>& run, double width, OutlineCap cap,
                   double tolerance = kOutlineTolerance);

// The outline of every run of `path` at `width`, winding fill.
QPainterPath strokeOutline(const QPainterPath& path, double width, OutlineCap cap = OutlineCap::Round);

} // namespace brivo::board
