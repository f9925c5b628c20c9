// Pointer questions about a drawn figure: snapping, dragging free points, picking, what a
// click deletes and which closed region a click fills. Local coordinates are relative to the
// box's top-left corner, in surface units.
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/view/FigureViewTypes.h"

#include <optional>

namespace brivo::figures {

struct SnapOptions {
    bool edgeOnly = false; // only the nearest edge (perpendicular tool)
};

/// The snap under the pointer, by priority: point, intersection, edge point, circle point, free space.
SnapResult findVisualStudioSnap(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box, QPointF local,
                                const SnapOptions& options = {});

struct DragResult {
    Vec3 coord;
    QStringList guides; // points the dragged one was aligned with
};

/// Where a dragged free point goes; nothing for a point that is not free.
std::optional<DragResult> dragFreeVertexSmart(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                              const QString& name, QPointF local, bool shift, bool snapOn);

/// The nearest visible point within 18 units, among the free ones only when asked.
std::optional<QString> pickPointOnScreen(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box, QPointF local,
                                         bool onlyFree);

struct DeleteHit {
    int line = -1;     // 0-based line of the element in the code
    QString desc;      // Vietnamese description: "đoạn AB", "điểm M"...
    QString pointName; // set when a point was hit
};

/// What a click at `local` would delete, in the fixed priority order; hull edges never.
std::optional<DeleteHit> hitTestDeletableLine(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                              QPointF local);

struct FillRegion {
    QStringList names; // polygon corners, or empty for a disc
    QString circle;    // the disc's centre
    double area = 0;   // on screen
};

/// The smallest closed region of the figure's segments (3 to 6 corners) or circle disc around the click.
std::optional<FillRegion> findFillRegion(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                         QPointF local);

} // namespace brivo::figures
