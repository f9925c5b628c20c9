// A Gaussian-like blur for shadows and glows (three box passes per axis), since QPainter
// has no shadow blur of its own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

#include <functional>

class QPainter;

namespace brivo::board {

// Blurs a premultiplied ARGB image in place; sigma in pixels.
void blurImage(QImage& image, double sigma);

// Fills `shape` (painter coordinates) with its soft shadow: canvas shadowBlur `blur`,
// offset `offset`, colour `color`. The blur follows the painter's scale.
void drawShadow(QPainter& p, const QPainterPath& shape, const QColor& color, double blur, QPointF offset);

// The same for any drawing: `paint` draws the shape (in painter coordinates, covering at most
// `bounds`) in the shadow's colour; its blurred copy is drawn.
void drawBlurred(QPainter& p, const QRectF& bounds, double blur, QPointF offset, const std::function<void(QPainter&)>& paint);

} // namespace brivo::board
