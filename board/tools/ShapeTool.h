// The shape tool: drag out the chosen dynamic shape on the page (a click makes the standard
// box, Shift squares the box); then the board selects it and switches to selection.
#pragma once

#include "board/tools/Tool.h"

#include <optional>

namespace brivo::board {

struct ToolContext;

class ShapeTool : public Tool {
public:
    explicit ShapeTool(ToolContext& ctx) : m_ctx(ctx) {}

    QString id() const override { return QStringLiteral("shape"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_start.has_value(); }
    // The shape as it will be placed, drawn while dragging.
    const BoardObject* draft() const override { return m_draft.isNull() ? nullptr : &m_draft; }

    // Where the tool switches after placing ("select" by default).
    void setAfterPlaceTool(const QString& id) { m_afterTool = id; }

private:
    BoardObject makeShape(QPointF end, bool square, const QString& id) const;

    ToolContext& m_ctx;
    std::optional<QPointF> m_start;
    BoardObject m_draft;
    QString m_afterTool = QStringLiteral("select");
};

} // namespace brivo::board
