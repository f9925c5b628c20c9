// The drags on a selected dynamic shape or 3D figure: vertex drag, plane rotation and 3D
// orbit. Each takes its undo entry at the press; the edits go through the document, whose
// link sync keeps the companions attached.
#pragma once

#include "board/tools/PointerEvent.h"
#include "board/tools/select/ShapeHandles.h"

class QPainter;

namespace brivo::board {

struct ToolContext;

class ShapeGesture {
public:
    explicit ShapeGesture(ToolContext& ctx) : m_ctx(ctx) {}

    // A press on a handle of the single selected shape or figure starts its drag.
    bool pressHandles(const PointerEvent& e);
    // Alt on a solid or 3D figure orbits it (the caller has selected it).
    bool pressOrbit(const PointerEvent& e, const BoardObject& obj);
    void move(const PointerEvent& e);
    void release(const PointerEvent& e);
    void cancel() { m_kind = ShapeHandleKind::None; }
    bool active() const { return m_kind != ShapeHandleKind::None; }

    // The handles of the single selected shape or figure, if any.
    std::optional<ShapeHandles> selectedHandles() const;
    void paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const;

private:
    void start(ShapeHandleKind kind, const BoardObject& obj, const PointerEvent& e, const QString& key = {});
    const BoardObject* current() const;

    ToolContext& m_ctx;
    ShapeHandleKind m_kind = ShapeHandleKind::None;
    QString m_id, m_key;
    JsonObject m_atPress;
    QPointF m_pressWorld, m_pressScreen, m_lastWorld;
};

} // namespace brivo::board
