#include "board/pens/StrokeGeometry.h"

#include "board/pens/PenDrawers.h"
#include "board/pens/SmoothPath.h"

#include <algorithm>

namespace brivo::board {

double inkMargin(const StrokeData& s)
{
    // The airbrush spray (4·lw·1.2), the flat brush (2.2·lw), the highlighter (max(15, 5·lw)/2)
    // and the neon glow (3σ of 2.5·lw) all stay inside this.
    return std::max(12.0, 8 * s.lw) + 2;
}

StrokeGeometry::StrokeGeometry(StrokeData data)
    : m_data(std::move(data)), m_smooth(traceSmoothPath(m_data.points))
{
    if (!m_data.points.empty()) {
        const double m = inkMargin(m_data);
        m_bounds = m_data.pointBounds().adjusted(-m, -m, m, m);
    }
}

const QPainterPath& StrokeGeometry::nibRibbon() const
{
    if (!m_ribbon)
        m_ribbon = buildNibRibbon(m_data);
    return *m_ribbon;
}

const WidthBatches& StrokeGeometry::brushBatches() const
{
    if (!m_brush)
        m_brush = buildBrushBatches(m_data);
    return *m_brush;
}

const WidthBatches& StrokeGeometry::pressureBatches() const
{
    if (!m_pressure)
        m_pressure = buildPressureBatches(m_data);
    return *m_pressure;
}

const QPainterPath& StrokeGeometry::inkShape(const std::function<QPainterPath()>& build) const
{
    std::call_once(m_inkOnce, [&] { m_ink = build(); });
    return m_ink;
}

} // namespace brivo::board
