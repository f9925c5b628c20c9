// The board's own context menu: what can be done to the object under the click, or here.
#pragma once

#include <QPoint>
#include <QPointF>

namespace brivo::board {

class BoardCanvas;

void showCanvasMenu(BoardCanvas& canvas, QPoint globalPos, QPointF world);

} // namespace brivo::board
