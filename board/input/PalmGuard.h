// Which touches to ignore while a stylus writes: touches while the pen is down, shortly after
// it lifts or hovers in pen-only mode, and palm-sized contacts.
#pragma once

#include "board/tools/PointerEvent.h"

#include <limits>

namespace brivo::board {

class PalmGuard {
public:
    static constexpr qint64 kAfterLiftMs = 380;
    static constexpr qint64 kAfterHoverMs = 180;
    static constexpr double kPalmSidePx = 48;
    static constexpr double kPalmAreaPx = 2400;

    void stylusHover(qint64 nowMs) { m_lastHover = nowMs; }
    void stylusDown() { m_penDown = true; }
    void stylusUp(qint64 nowMs)
    {
        m_penDown = false;
        m_lastLift = nowMs;
    }
    void reset() { *this = PalmGuard(); }
    bool penDown() const { return m_penDown; }

    // A contact size of 0 is unknown (many drivers report none) and never a palm.
    static bool isPalm(QSizeF contact);
    bool swallowTouch(const PointerEvent& e, bool penOnly, bool fingersTracked) const;

private:
    static constexpr qint64 kNever = std::numeric_limits<qint64>::min() / 2;
    bool m_penDown = false;
    qint64 m_lastLift = kNever;
    qint64 m_lastHover = kNever;
};

} // namespace brivo::board
