// Draws a stroke object in stored coordinates, whatever its pen.
#pragma once

#include "board/model/BoardObject.h"
#include "board/pens/StrokeGeometry.h"

class QPainter;

namespace brivo::board {

class StrokeGeometryCache;

struct PenContext {
    bool darkPaper = false;
    bool live = false; // the stroke being drawn: exact per-segment widths, nothing cached
};

// Whether several painting threads may draw this committed stroke at once: its pen fills only
// polygons of its cached outline (pens that draw shared paths or textures draw on one thread).
bool strokeDrawsOnWorkers(const BoardObject& obj);

// Draws with the painter's state saved and restored.
void renderStroke(QPainter& p, const StrokeGeometry& geo, const PenContext& ctx);
void renderStrokeObject(QPainter& p, const BoardObject& obj, const PenContext& ctx, StrokeGeometryCache* cache);

} // namespace brivo::board
