// Stroke objects: the pen engine's ink, then the arrowheads of lines.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

class QPainter;

namespace brivo::board {

struct StrokeData;

void drawStrokeObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);
// Heads of a two-point line whose `arrow` is "end" or "both".
void drawArrowheads(QPainter& p, const StrokeData& s, bool darkPaper);

} // namespace brivo::board
