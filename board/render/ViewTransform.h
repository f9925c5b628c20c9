// How the strip is shown on a surface: zoom, pan (logical pixels), surface size and pixel ratio.
// A display point d shows at d·zoom + pan.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace brivo::board {

struct ViewTransform {
    double zoom = 1;
    QPointF pan; // (panX, panY): panY = −scrollY·zoom
    QSizeF surface{1280, 800};
    double dpr = 1;

    QPointF toView(QPointF display) const { return display * zoom + pan; }
    QPointF toDisplay(QPointF view) const { return (view - pan) / zoom; }
    // The display rectangle the surface shows.
    QRectF visibleDisplayRect() const { return QRectF(toDisplay({0, 0}), toDisplay({surface.width(), surface.height()})); }
    double deviceScale() const { return zoom * dpr; }
    bool operator==(const ViewTransform&) const = default;
};

} // namespace brivo::board
