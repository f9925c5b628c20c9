// A board tool: a small state machine on pointer events in stored coordinates. The router
// calls it; it changes the notebook only through the BoardDocument of its context.
#pragma once

#include "board/model/BoardObject.h"
#include "board/model/PageGeometry.h"
#include "board/render/ViewTransform.h"
#include "board/tools/PointerEvent.h"

#include <QString>

class QPainter;

namespace brivo::board {

class Tool {
public:
    virtual ~Tool() = default;
    virtual QString id() const = 0;
    virtual void pointerDown(const PointerEvent& e) = 0;
    virtual void pointerMove(const PointerEvent& e) = 0;
    virtual void pointerUp(const PointerEvent& e) = 0;
    // Two fingers, Esc, a tool switch: drop the gesture without changing the notebook further.
    virtual void cancel() = 0;
    // A gesture is in progress.
    virtual bool busy() const = 0;
    // Tools that make ink refuse presses off the paper.
    virtual bool makesInk() const { return false; }
    // The wheel is ignored while this tool draws (a stroke, a lasso path).
    virtual bool blocksWheel() const { return false; }
    // The pointer moves over the board with no gesture running (the eraser ring follows it).
    virtual void hover(const PointerEvent&) {}
    virtual void leave() {}
    // The stroke being drawn, drawn on top of everything; null when none.
    virtual const BoardObject* draft() const { return nullptr; }
    // Rubber bands, frames, handles and rings, drawn over the scene in surface pixels.
    virtual void paintOverlay(QPainter&, const ViewTransform&, const PageGeometry&) const {}
};

} // namespace brivo::board
