// The select tool with the dynamic-shape gestures: presses on the handles of a selected shape
// or 3D figure (vertex dots, ↻, 3D↻) and Alt-presses on solids and 3D figures drive the shape
// gesture; every other press is the plain select tool's. Registered under the id "select".
#pragma once

#include "board/tools/select/ShapeGesture.h"
#include "board/tools/Tool.h"
#include "board/tools/select/SelectTool.h"

namespace brivo::board {

class ShapeEditTool : public Tool {
public:
    explicit ShapeEditTool(ToolContext& ctx) : m_ctx(ctx), m_select(ctx), m_gesture(ctx) {}

    QString id() const override { return QStringLiteral("select"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_gesture.active() || m_select.busy(); }
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;
    // The rest is the select tool's.
    bool blocksWheel() const override { return m_select.blocksWheel(); }
    void hover(const PointerEvent& e) override { m_select.hover(e); }
    void leave() override { m_select.leave(); }
    const BoardObject* draft() const override { return m_select.draft(); }

private:
    bool pressAltOrbit(const PointerEvent& e);

    ToolContext& m_ctx;
    SelectTool m_select;
    ShapeGesture m_gesture;
};

} // namespace brivo::board
