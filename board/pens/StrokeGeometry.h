// What a committed stroke's drawing needs, computed once per (id, revision): the checked
// data and its box, and on first use the smooth centre path, the nib ribbon and the width batches.
#pragma once

#include "board/pens/StrokeData.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace brivo::board {

// Flattening levels of an ink shape: level L keeps curves within inkTolerance(L) world units,
// a quarter of a device pixel up to a device scale of 2^L.
constexpr int kInkLevels = 6;
double inkTolerance(int level);
int inkLevelForScale(double deviceScale);

// The ink of a committed stroke as filled shapes, each filled on its own with the winding rule:
// polygons (which painting threads may share) and a path (which they may not: QPainter
// caches its conversion inside the path).
struct InkShape {
    std::vector<QPolygonF> pieces;
    QPainterPath path;
};

using WidthBatches = std::vector<std::pair<double, QPainterPath>>; // width → segments

class StrokeGeometry {
public:
    explicit StrokeGeometry(StrokeData data);

    const StrokeData& data() const { return m_data; }
    // Built on first use: pens that write raster images never need it.
    const QPainterPath& smoothPath() const;
    // The box the ink can cover (points grown by the widest mark any pen makes at this width).
    QRectF bounds() const { return m_bounds; }

    const QPainterPath& nibRibbon() const;
    const WidthBatches& brushBatches() const;
    const WidthBatches& pressureBatches() const;

    // The filled shape of the stroke's ink as its pen builds it at one flattening level, made by
    // the first call's `build` (given the level's tolerance) and kept: a geometry belongs to one
    // revision, so to one pen. Safe to call from several painting threads at once.
    const InkShape& inkShape(int level, const std::function<InkShape(double tolerance)>& build) const;

private:
    StrokeData m_data;
    QRectF m_bounds;
    mutable std::once_flag m_smoothOnce, m_ribbonOnce, m_brushOnce, m_pressureOnce;
    mutable QPainterPath m_smooth;
    mutable QPainterPath m_ribbon;
    mutable WidthBatches m_brush;
    mutable WidthBatches m_pressure;
    mutable std::array<std::once_flag, kInkLevels> m_inkOnce;
    mutable std::array<InkShape, kInkLevels> m_ink;
};

// Half the widest mark a stroke of this nib and width can leave beyond its points.
double inkMargin(const StrokeData& s);

} // namespace brivo::board
