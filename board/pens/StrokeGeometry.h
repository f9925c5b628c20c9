// What a committed stroke's drawing needs, computed once per (id, revision): the checked
// data, the smooth centre path, the nib ribbon and the width batches, and its box.
#pragma once

#include "board/pens/StrokeData.h"

#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace brivo::board {

using WidthBatches = std::vector<std::pair<double, QPainterPath>>;   // width → segments

class StrokeGeometry {
public:
    explicit StrokeGeometry(StrokeData data);

    const StrokeData& data() const { return m_data; }
    const QPainterPath& smoothPath() const { return m_smooth; }
    // The box the ink can cover (points grown by the widest mark any pen makes at this width).
    QRectF bounds() const { return m_bounds; }

    const QPainterPath& nibRibbon() const;
    const WidthBatches& brushBatches() const;
    const WidthBatches& pressureBatches() const;

    // The filled shape of the stroke's ink as its pen builds it, made by the first call's
    // `build` and kept (a geometry belongs to one revision, so to one pen). Safe to call from
    // several painting threads at once.
    const QPainterPath& inkShape(const std::function<QPainterPath()>& build) const;

private:
    StrokeData m_data;
    QPainterPath m_smooth;
    QRectF m_bounds;
    mutable std::optional<QPainterPath> m_ribbon;
    mutable std::optional<WidthBatches> m_brush;
    mutable std::optional<WidthBatches> m_pressure;
    mutable std::once_flag m_inkOnce;
    mutable QPainterPath m_ink;
};

// Half the widest mark a stroke of this nib and width can leave beyond its points.
double inkMargin(const StrokeData& s);

} // namespace brivo::board
