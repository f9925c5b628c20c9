// A painter's raster image, when its state lets ink be written straight into the pixels.
#pragma once

#include <QPointF>
#include <QRect>

#include <optional>

class QPainter;

namespace brivo::board {

// What the pixels of an ARGB32 premultiplied image look like to a painter whose transform is a
// uniform scale and a translation, whose composition is SourceOver and whose clip is one
// rectangle: device = world · scale + offset. Ink blended here lands exactly where the painter's
// own fills would, under the same clip.
struct RasterTarget {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QRect clip; // device pixels the painter may change, inside the image
    double scale = 1;
    QPointF offset;
    double opacity = 1;

    QPointF toDevice(QPointF world) const { return world * scale + offset; }

    // None when the painter draws elsewhere (widgets, PDF, other formats), through a rotation,
    // shear or uneven scale, with another composition mode, or under a clip that is not one
    // rectangle.
    static std::optional<RasterTarget> of(QPainter& p);
};

} // namespace brivo::board
