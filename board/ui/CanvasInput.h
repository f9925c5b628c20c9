// Turns Qt's tablet, mouse and touch events on the surface into our pointer events and hands
// them to the router. A mouse has no pressure; events Qt made up from touch or a stylus are
// skipped, since the originals arrive too.
#pragma once

#include "board/tools/PointerEvent.h"

class QMouseEvent;
class QTabletEvent;
class QTouchEvent;

namespace brivo {
class Clock;
}

namespace brivo::board {

class PointerRouter;

class CanvasInput {
public:
    static constexpr int kTouchIdBase = 100;

    CanvasInput(PointerRouter& router, const Clock& clock) : m_router(router), m_clock(clock) {}

    // Each returns true when the event was used.
    bool tablet(QTabletEvent* e);
    bool mouse(QMouseEvent* e);
    bool mouseDoubleClick(QMouseEvent* e);
    bool touch(QTouchEvent* e);

    static PointerEvent fromTablet(const QTabletEvent& e);
    static PointerEvent fromMouse(const QMouseEvent& e);

private:
    PointerRouter& m_router;
    const Clock& m_clock;
};

} // namespace brivo::board
