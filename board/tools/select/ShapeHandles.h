// The handles of a selected dynamic shape or 3D figure: a dot on every vertex that can be
// dragged, the rotation handle above the frame (plane turn) and the orange 3D orbit button.
// Sizes are screen pixels turned into stored units by the zoom.
#pragma once

#include "board/model/BoardObject.h"
#include "figures/dynamic/ShapeProjection.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace brivo::board {

class PageGeometry;
struct ViewTransform;

enum class ShapeHandleKind { None, Orbit, Rotate, Vertex };

struct ShapeHandlePick {
    ShapeHandleKind kind = ShapeHandleKind::None;
    QString vertexKey;
};

struct ShapeHandles {
    static constexpr double kFramePadPx = 10, kRotateAbovePx = 26;
    static constexpr double kOrbitHitPx = 22, kRotateHitPx = 13, kVertexHitPx = 10;

    QRectF box; // the object's page box
    double zoom = 1;
    bool rotatable = false;                         // plane shapes but segments, and solids
    bool orbitable = false;                         // solids and 3D figures
    std::vector<figures::ProjectedVertex> vertices; // the draggable ones

    // Handles of a shape or figure; none for other kinds or objects without a box.
    static std::optional<ShapeHandles> of(const BoardObject& obj, double zoom);

    QRectF frame() const;
    QPointF rotatePos() const;
    QPointF orbitPos() const;
    // In the board's hit order: orbit, then rotation, then vertices.
    ShapeHandlePick pick(QPointF world) const;
    void paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const;
};

} // namespace brivo::board
