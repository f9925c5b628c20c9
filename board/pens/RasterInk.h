// Round pens written straight into a raster image: the smooth centre line or the width
// batches of a committed stroke, or a dot, as capsules in device pixels. Each returns false,
// having drawn nothing, when the painter's target cannot take them (see RasterTarget); the
// caller then fills the outline through the painter. Frames, thumbnails and page images all
// draw raster images through here, so a stroke looks the same in each.
#pragma once

#include "board/pens/StrokeData.h"

#include <QColor>
#include <QPointF>

class QPainter;

namespace brivo::board {

// Device pixels: the smooth centre line is flattened to within this of the curve, a quarter of
// a pixel as the painter's outlines always were (a tenth costs a cold page a quarter more time).
constexpr double kRasterFlatness = 0.25;

// The smooth centre path at `width` with round caps and joins.
bool rasterCentreLine(QPainter& p, const StrokeData& s, const QColor& c, double width);

// Each segment between consecutive points at the width `segmentWidth(mean pressure)` gives
// it, round caps and joins (the pressure law and the soft brush of committed strokes).
using SegmentWidthFn = double (*)(const StrokeData& s, double meanPressure);
bool rasterSegments(QPainter& p, const StrokeData& s, const QColor& c, SegmentWidthFn segmentWidth);

bool rasterDisc(QPainter& p, QPointF centre, double radius, const QColor& c);

} // namespace brivo::board
