// A Gaussian-like blur for shadows and glows (three box passes per axis), since QPainter
// has no shadow blur of its own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace brivo::board {

// Blurs a premultiplied ARGB image in place; sigma in pixels.
void blurImage(QImage& image, double sigma);

// Fills `shape` (painter coordinates) with its soft shadow: canvas shadowBlur `blur`,
// offset `offset`, colour `color`. The blur follows the painter's scale.
void drawShadow(QPainter& p, const QPainterPath& shape, const QColor& color, double blur, QPointF offset);

} // namespace brivo::board
