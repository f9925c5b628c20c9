// Text outlines of the display-list painter, kept between frames: resolving the font, shaping
// the text and stroking its halo cost far more than filling the result, and an orbiting figure
// repaints the same labels every frame. Shared by every thread that paints display lists.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>

namespace brivo::figures {

struct DisplayItem;

struct TextOutline {
    QPainterPath glyphs; // centred horizontally on 0, vertically about the anchor's line
    QPainterPath halo;   // the glyphs stroked at the halo width (empty without a halo)
    double width = 0;    // advance of the text
};

class TextPathCache {
public:
    static constexpr int kMaxEntries = 1024; // emptied when full (labels of open figures fit)

    // The outline of a text item at a logical dpi (the font size is in pixels at that dpi).
    static TextOutline outline(const DisplayItem& item, int dpi);
    // The text with its halo painted into an image for a device scale (pixels per unit); its
    // top-left corner relative to the anchor goes to `offset`. Drawn unscaled, it looks like
    // the outlines filled at that scale.
    static QImage sprite(const DisplayItem& item, int dpi, double scale, QPointF* offset);
    static void clear();
};

} // namespace brivo::figures
