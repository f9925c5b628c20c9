// The board drawers of dynamic shapes and their companions, in stored coordinates.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

class QPainter;

namespace brivo::board {

void drawShapeObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);
void drawPointObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);
void drawDynSegmentObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);
void drawAngleMarkObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);

} // namespace brivo::board
