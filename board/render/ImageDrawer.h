// Image objects: the picture stretched into its rectangle, a light placeholder while it
// decodes, and the thin frame of document pages.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace brivo::board {

// x1, y1, x2, y2 normalised (corners in any order); none when a corner is not a finite number.
std::optional<QRectF> objectBox(const BoardObject& obj);

void drawImageObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);

} // namespace brivo::board
