// The laser pointer: fading trails on screen; nothing reaches the notebook.
#pragma once

#include "board/tools/Tool.h"

namespace brivo::board {

struct ToolContext;

class LaserTool : public Tool {
public:
    explicit LaserTool(ToolContext& ctx) : m_ctx(ctx) {}

    QString id() const override { return QStringLiteral("laser"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_drawing; }

private:
    void addPoint(const PointerEvent& e);

    ToolContext& m_ctx;
    bool m_drawing = false;
};

} // namespace brivo::board
