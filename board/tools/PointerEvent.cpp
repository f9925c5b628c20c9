/*
 * Checks pointer samples before they are routed: an event whose position is unusable is rejected,
 * and pressure, tilt and contact size are bounded in place.
 */
#include "board/tools/PointerEvent.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
constexpr double kMaxScreenCoord = 1e6; // logical pixels; anything beyond is a broken event
constexpr double kMaxTiltDeg = 90;
constexpr double kMaxContactPx = 1e4;

bool usable(double v)
{
    // Rejects NaN, infinities and any coordinate beyond a million logical pixels in either
    // direction.
    return std::isfinite(v) && std::abs(v) <= kMaxScreenCoord;
}

// A non-finite value becomes 0 and a finite one is clamped to ±limit; for example, a tilt of 120
// becomes 90.
double boundedOrZero(double v, double limit)
{
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
}
} // namespace

bool sanitizePointerEvent(PointerEvent& e)
{
    // Only the screen position is checked; world and display are left as they are.
    if (!usable(e.screen.x()) || !usable(e.screen.y()))
        return false;
    if (!std::isfinite(e.pressure)) {
        // A NaN pressure is reset to the 0.5 default and marked as not reported.
        e.pressure = 0.5;
        e.hasPressure = false;
    } else {
        e.pressure = std::clamp(e.pressure, 0.0, 1.0);
    }
    e.tilt = QPointF(boundedOrZero(e.tilt.x(), kMaxTiltDeg), boundedOrZero(e.tilt.y(), kMaxTiltDeg));
    // Contact sizes are made non-negative after bounding, so -30 becomes 30.
    e.contact = QSizeF(std::abs(boundedOrZero(e.contact.width(), kMaxContactPx)),
                       std::abs(boundedOrZero(e.contact.height(), kMaxContactPx)));
    return true;
}

} // namespace brivo::board
