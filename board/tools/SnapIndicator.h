// The ring and hint of the magnetic snap under the pointer, for the companion tools.
#pragma once

#include "figures/dynamic/MagneticSnap.h"

#include <optional>

class QPainter;

namespace brivo::board {

class BoardDocument;
class PageGeometry;
struct ViewTransform;

constexpr double kSnapRadiusPx = 18; // screen pixels, divided by the zoom
constexpr double kAngleSnapRadiusPx = 20;

class SnapIndicator {
public:
    // Recomputes the snap at a stored point; returns it.
    const std::optional<figures::DynamicSnap>& update(const BoardDocument& doc, QPointF world, double radius);
    void clear() { m_snap.reset(); }
    const std::optional<figures::DynamicSnap>& snap() const { return m_snap; }
    void paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const;

private:
    std::optional<figures::DynamicSnap> m_snap;
};

// A step of a companion: the snapped position and its anchor, or the raw point and null.
struct SnappedStep {
    QPointF pos;
    JsonValue anchor;
};
SnappedStep snappedStep(const std::optional<figures::DynamicSnap>& snap, QPointF raw);

} // namespace brivo::board
