/*
 * Works out how far a stroke's ink can reach beyond its points and holds the shapes a committed
 * stroke is drawn from. The constructor fixes the box from the points grown by inkMargin. Each
 * path or batch accessor builds its value on the first call through its own once-flag, so painting
 * threads share one build. Ink shapes are kept per flattening level, and a level comes from the
 * device scale.
 */
#include "board/pens/StrokeGeometry.h"

#include "board/pens/PenDrawers.h"
#include "board/pens/SmoothPath.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

double inkMargin(const StrokeData& s)
{
    // Pens that fill their outline reach half their widest width (and a pixel of antialiasing).
    const QString& nib = s.nib;
    // Only solid strokes without an arrow get a margin for their nib. For lw 2.5 a marker gets
    // 2.4·2.5/2 + 2 = 5, while the fallback gives max(12, 20) + 2 = 22.
    if (s.solid() && s.arrow.isEmpty()) {
        if (nib == u"pen_smooth")
            return std::max(0.35, pressureWidth(s.lw, 1)) / 2 + 2;
        if (nib == u"pen_fineliner")
            return std::max(0.8, 0.6 * s.lw) / 2 + 2;
        if (nib == u"pen_marker")
            return 2.4 * s.lw / 2 + 2;
        if (nib == u"pen_brush")
            return brushWidth(s.lw, 1) / 2 + 2;
    }
    // The airbrush spray (4·lw·1.2), the flat brush (2.2·lw), the highlighter (max(15, 5·lw)/2)
    // and the neon glow (3σ of 2.5·lw) all stay inside this.
    return std::max(12.0, 8 * s.lw) + 2;
}

StrokeGeometry::StrokeGeometry(StrokeData data) : m_data(std::move(data))
{
    // With no points the box stays a null QRectF.
    if (!m_data.points.empty()) {
        const double m = inkMargin(m_data);
        m_bounds = m_data.pointBounds().adjusted(-m, -m, m, m);
    }
}

double inkTolerance(int level)
{
    // The tolerance halves with each level: level 0 gives 0.25, level 3 gives 0.03125.
    return 0.25 / double(1 << std::clamp(level, 0, kInkLevels - 1));
}

int inkLevelForScale(double deviceScale)
{
    // A scale of 1 or less, or NaN, gives level 0; infinity gives the finest level. Scale 3 gives
    // ceil(log2 3) = 2, and the 1e-9 keeps scale 4 at level 2.
    if (!(deviceScale > 1) || !std::isfinite(deviceScale))
        return deviceScale > 1 ? kInkLevels - 1 : 0;
    return std::clamp(int(std::ceil(std::log2(deviceScale) - 1e-9)), 0, kInkLevels - 1);
}

const QPainterPath& StrokeGeometry::smoothPath() const
{
    std::call_once(m_smoothOnce, [&] { m_smooth = traceSmoothPath(m_data.points); });
    return m_smooth;
}

const QPainterPath& StrokeGeometry::nibRibbon() const
{
    std::call_once(m_ribbonOnce, [&] { m_ribbon = buildNibRibbon(m_data); });
    return m_ribbon;
}

const WidthBatches& StrokeGeometry::brushBatches() const
{
    std::call_once(m_brushOnce, [&] { m_brush = buildBrushBatches(m_data); });
    return m_brush;
}

const WidthBatches& StrokeGeometry::pressureBatches() const
{
    std::call_once(m_pressureOnce, [&] { m_pressure = buildPressureBatches(m_data); });
    return m_pressure;
}

const InkShape& StrokeGeometry::inkShape(int level, const std::function<InkShape(double)>& build) const
{
    level = std::clamp(level, 0, kInkLevels - 1);
    // Concurrent first callers wait for one build; a later `build` for the same level is never
    // run.
    std::call_once(m_inkOnce[size_t(level)], [&] { m_ink[size_t(level)] = build(inkTolerance(level)); });
    return m_ink[size_t(level)];
}

} // namespace brivo::board
