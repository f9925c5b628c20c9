/*
 * Keeps zoom, vertical scroll and sideways offset, and turns them into the pixel pan used by both
 * coordinate conversions. effectivePan both computes the pan and clamps the stored offset, so each
 * conversion and panBy keeps the offset within maxShift. Scroll limits come from the document
 * height that PageGeometry reports.
 */
#include "board/model/Viewport.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

void Viewport::setZoomDirect(double z)
{
    // Non-finite values are ignored.
    if (std::isfinite(z))
        m_zoom = std::clamp(z, kMinZoom, kMaxZoom);
}

double Viewport::maxShift() const
{
    const double w = m_surface.width();
    const double s = kPageW * m_zoom;
    // s is the page width in pixels. Example: w = 1280 and zoom 1.5 give s = 1350, so
    // min((1350-1280)/2 + 32, (1350-1256)*0.8) = min(67, 75.2) = 67.
    return std::min((s - w) / 2 + 32, std::max(0.0, (s - (w - 24)) * 0.8));
}

QPointF Viewport::effectivePan()
{
    const double w = m_surface.width();
    const double s = kPageW * m_zoom;
    double panX;
    // While the page fits (s <= w - 24) it is centred and any stored offset is discarded. For
    // example, at zoom 1 a 900-wide page gives panX (1280-900)/2 = 190.
    if (s <= w - 24) {
        panX = (w - s) / 2;
        m_panXOffset = 0;
    } else {
        const double limit = maxShift();
        m_panXOffset = std::clamp(m_panXOffset, -limit, limit);
        panX = (w - s) / 2 + m_panXOffset;
    }
    return QPointF(panX, -m_scrollY * m_zoom);
}

double Viewport::maxScroll(const PageGeometry& g) const
{
    const double visible = m_surface.height() / m_zoom;
    // Scroll may reach the total height minus 0.85 of the visible height. Example from the tests:
    // 3 pages on an 800-pixel surface at zoom 1 give 3946 - 680 = 3266.
    return std::max(0.0, g.totalDocHeight() - 0.85 * visible);
}

void Viewport::clampScroll(const PageGeometry& g)
{
    // NaN would pass through std::clamp unchanged, so it is reset first.
    if (!std::isfinite(m_scrollY))
        m_scrollY = 0;
    m_scrollY = std::clamp(m_scrollY, 0.0, maxScroll(g));
}

bool Viewport::setZoomLevel(double z, const PageGeometry& g, std::optional<QPointF> anchor, double minZoom, double maxZoom)
{
    if (!std::isfinite(z))
        return false;
    // The value is clamped to the caller's range, not the class constants. A change under 1e-6
    // counts as no change.
    z = std::clamp(z, minZoom, maxZoom);
    if (std::abs(z - m_zoom) < 1e-6)
        return false;
    // The anchor is turned into display coordinates (wx, wy) with the old zoom and pan before the
    // zoom changes. Scroll is then set so wy lands back under a.y, since pan y is -scroll*zoom.
    // The x offset puts wx under a.x within the shift limit, but while the page fits, centring
    // wins over the anchor. clampScroll can still move y at the ends.
    const QPointF a = anchor.value_or(QPointF(m_surface.width() / 2, m_surface.height() / 2));
    const QPointF pan = effectivePan();
    const double wx = (a.x() - pan.x()) / m_zoom;
    const double wy = (a.y() - pan.y()) / m_zoom;
    m_zoom = z;
    m_scrollY = wy - a.y() / z;
    const double w = m_surface.width();
    if (kPageW * z <= w - 24) {
        m_panXOffset = 0;
    } else {
        const double limit = maxShift();
        m_panXOffset = std::clamp((a.x() - wx * z) - (w - kPageW * z) / 2, -limit, limit);
    }
    clampScroll(g);
    return true;
}

void Viewport::panBy(double dxPx)
{
    if (std::isfinite(dxPx))
        m_panXOffset += dxPx;
    // Calling effectivePan clamps the new offset at once, or resets it while the page fits.
    effectivePan();
}

int Viewport::currentPageIndex(const PageGeometry& g) const
{
    // m is the display y of the line at 38% of the surface height. Example: scroll 1000 at zoom 1
    // on 800 pixels gives 1304. Rotated pages change page heights, so the lookup then goes through
    // the geometry.
    const double m = m_scrollY + 0.38 * m_surface.height() / m_zoom;
    if (g.anyRotated())
        return g.dispPageAt(m);
    const int i = int(std::floor((m - kTopPad) / kPageStep));
    return std::clamp(i, 0, g.pageCount() - 1);
}

void Viewport::goPage(int i, const PageGeometry& g)
{
    // Out-of-range pages clamp to the first or last. The view lands 20 display units above the
    // page top, then the scroll is clamped.
    i = std::clamp(i, 0, g.pageCount() - 1);
    m_scrollY = g.dispTop(i) - 20;
    clampScroll(g);
}

void Viewport::applyInitialZoom()
{
    const double w = m_surface.width();
    // Only surfaces narrower than 0.85 * kPageW are refitted, leaving a 10-pixel margin. A
    // 700-wide surface gives 690/900, and a 5-wide one gives a negative zoom that clamps to
    // kMinZoom.
    if (w > 0 && w < 0.85 * kPageW)
        setZoomDirect((w - 10) / kPageW);
}

QPointF Viewport::surfaceToDisplay(QPointF px)
{
    const QPointF pan = effectivePan();
    return QPointF((px.x() - pan.x()) / m_zoom, (px.y() - pan.y()) / m_zoom);
}

QPointF Viewport::displayToSurface(QPointF d)
{
    const QPointF pan = effectivePan();
    return QPointF(pan.x() + d.x() * m_zoom, pan.y() + d.y() * m_zoom);
}

ScrollThumb Viewport::thumb(const PageGeometry& g, double trackH) const
{
    const double visible = m_surface.height() / m_zoom;
    const double total = g.totalDocHeight();
    // The thumb is at least kMinThumbPx tall, and maxS is at least 1 so the division cannot be by
    // zero. Example: 780 * 800 / 3946 rounds to 158.
    const double ratio = std::min(1.0, visible / total);
    const double h = std::max(kMinThumbPx, std::round(trackH * ratio));
    const double maxS = std::max(1.0, total - 0.85 * visible);
    const double progress = std::clamp(m_scrollY / maxS, 0.0, 1.0);
    return ScrollThumb{int(std::round((trackH - h) * progress)), int(h)};
}

} // namespace brivo::board
