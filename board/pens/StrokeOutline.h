// The filled outline of a stroked centre line, built by our own offsetting: the centre path is
// flattened once, each run of it is offset by half the width with round (or flat) caps, round
// outer joins and inner joins through the centre point. Filled with the winding rule the
// outline covers exactly what a round-joined pen of that width covers, at a fraction of the
// cost of the general path stroker, and it is built once per stroke revision.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

#include <span>
#include <vector>

namespace brivo::board {

// World units: a quarter of a device pixel at scale 1; callers pass a finer one for larger scales.
constexpr double kOutlineTolerance = 0.25;

enum class OutlineCap { Round, Flat };

// The runs of a path (one per move), curves replaced by lines within the tolerance.
std::vector<std::vector<QPointF>> flattenPath(const QPainterPath& path, double tolerance = kOutlineTolerance);

// The outline of one run as one closed polygon of positive signed area, to fill with the
// winding rule; empty for a bad width, a disc for coinciding points with round caps.
QPolygonF runOutline(std::span<const QPointF> run, double width, OutlineCap cap, double tolerance = kOutlineTolerance);

// Adds the outline of one run to `out` (whose fill rule must be the winding rule), as closed
// polygons of positive signed area, so outlines and other positive shapes unite. A run whose
// points all coincide becomes a disc with round caps and nothing with flat caps.
void addRunOutline(QPainterPath& out, const std::vector<QPointF>& run, double width, OutlineCap cap,
                   double tolerance = kOutlineTolerance);

// An opaque ink's outline in pieces of about this many flattened points. The rasteriser
// behind QPainter fills a long outline more slowly per point than a few short ones (it re-reads
// a shape for every band of rows whose cells overflow its small pool); measured on a page of
// 3,000 strokes, pieces of 32 points fill faster than pieces of 8 (fewer fills) and than whole
// outlines, and take less time to build (fewer caps).
constexpr size_t kOutlinePiecePoints = 32;

// Adds the round-capped outline of one run as pieces of `piecePoints` flattened points (0: the
// whole run), each closed and filled on its own; the pieces overlap by a cap at every cut, so
// opaque ink shows no seam.
void addRunOutlinePieces(std::vector<QPolygonF>& out, const std::vector<QPointF>& run, double width,
                         double tolerance = kOutlineTolerance, size_t piecePoints = kOutlinePiecePoints);

// The outline of every run of `path` at `width`, winding fill.
QPainterPath strokeOutline(const QPainterPath& path, double width, OutlineCap cap = OutlineCap::Round,
                           double tolerance = kOutlineTolerance);

} // namespace brivo::board
