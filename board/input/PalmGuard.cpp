/*
 * Decides per touch whether to drop it, using the pen state from the stylus calls and the contact
 * size.
 */
#include "board/input/PalmGuard.h"

namespace brivo::board {

bool PalmGuard::isPalm(QSizeF c)
{
    // Contacts like 50×50 or 40×60 count as palms.
    return (c.width() >= kPalmSidePx && c.height() >= kPalmSidePx) || c.width() * c.height() >= kPalmAreaPx;
}

bool PalmGuard::swallowTouch(const PointerEvent& e, bool penOnly, bool fingersTracked) const
{
    if (m_penDown)
        return true;
    if (penOnly && (e.timeMs - m_lastLift <= kAfterLiftMs || (!fingersTracked && e.timeMs - m_lastHover <= kAfterHoverMs)))
        return true;
    return isPalm(e.contact);
}

} // namespace brivo::board
