// Any of the pens: a stroke from press to release, clamped into the page where it started.
#pragma once

#include "board/tools/StrokeCapture.h"
#include "board/tools/Tool.h"

namespace brivo::board {

struct ToolContext;

class PenTool : public Tool {
public:
    PenTool(ToolContext& ctx, QString penId);

    QString id() const override { return m_id; }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_state == State::Drawing; }
    bool makesInk() const override { return true; }
    bool blocksWheel() const override { return busy(); }
    const BoardObject* draft() const override;

private:
    enum class State { Idle, Drawing };

    JsonObject strokeFields() const;

    ToolContext& m_ctx;
    QString m_id;
    State m_state = State::Idle;
    StrokeCapture m_capture;
    JsonObject m_fields;         // every field but the points, fixed at the press
    mutable BoardObject m_draft; // rebuilt when the points changed
    mutable bool m_draftStale = true;
};

// Builds the stroke object of captured points.
BoardObject makeStroke(const JsonObject& fields, const std::vector<CapturedPoint>& points);

} // namespace brivo::board
