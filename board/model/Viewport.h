// What part of the strip the surface shows: vertical scroll, horizontal pan and zoom about
// an anchor, with the limits that keep the page in sight. Surface sizes are logical pixels.
#pragma once

#include "board/model/PageGeometry.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace brivo::board {

struct ScrollThumb {
    int top = 0;
    int height = 0;
};

class Viewport {
public:
    static constexpr double kMinZoom = 0.3;
    static constexpr double kMaxZoom = 2.8;
    static constexpr double kZoomStep = 1.15;
    static constexpr double kMinThumbPx = 36;

    double zoom() const { return m_zoom; }
    double scrollY() const { return m_scrollY; }
    double panXOffset() const { return m_panXOffset; }
    QSizeF surface() const { return m_surface; }

    void setSurface(QSizeF logicalSize) { m_surface = logicalSize; }
    void setScrollY(double y) { m_scrollY = y; }
    void setPanXOffset(double x) { m_panXOffset = x; }
    // Sets the zoom with no anchor rules (a narrow window's first fit); clamped to the range.
    void setZoomDirect(double z);

    // Screen offset (pixels) of display point (0, 0); resets panXOffset while the page fits.
    QPointF effectivePan();
    void clampScroll(const PageGeometry& g);
    // Zooms about an anchor given in surface pixels (the centre when none); clamps into
    // [minZoom, maxZoom]. Returns false when the zoom did not change.
    bool setZoomLevel(double z, const PageGeometry& g, std::optional<QPointF> anchor = std::nullopt, double minZoom = kMinZoom,
                      double maxZoom = kMaxZoom);
    // Pans sideways by dx pixels where the page is wider than the surface.
    void panBy(double dxPx);

    // The page under the line at 38 % of the surface height.
    int currentPageIndex(const PageGeometry& g) const;
    void goPage(int i, const PageGeometry& g);
    // After the first sizing: a surface narrower than 85 % of a page fits the page width.
    void applyInitialZoom();

    QPointF surfaceToDisplay(QPointF px); // surface pixels → display units
    QPointF displayToSurface(QPointF display);

    ScrollThumb thumb(const PageGeometry& g, double trackH) const;
    double maxScroll(const PageGeometry& g) const;

private:
    double maxShift() const;

    double m_zoom = 1;
    double m_scrollY = 0;
    double m_panXOffset = 0;
    QSizeF m_surface{1280, 800};
};

} // namespace brivo::board
