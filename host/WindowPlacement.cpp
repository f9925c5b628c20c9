/*
 * Pure placement arithmetic over 64-bit values, with no state kept between calls: overlapArea
 * feeds both the usability test and fitToMonitors' choice of target monitor, and placementToSave
 * uses the usability test to choose between the captured placement and the last normal one.
 */
#include "host/WindowPlacement.h"

#include <algorithm>

namespace brivo::host {

namespace {

constexpr qint64 kMinUsableWidth = 200;
constexpr qint64 kMinUsableHeight = 150;
constexpr qint64 kParkedBelow = -29999;

// Length of the intersection of [a, a+aLen) and [b, b+bLen); touching or disjoint spans give 0, so
// 0..1920 against 1920..3200 gives 0.
qint64 overlap1d(qint64 a, qint64 aLen, qint64 b, qint64 bLen)
{
    return std::max<qint64>(0, std::min(a + aLen, b + bLen) - std::max(a, b));
}

} // namespace

MonitorRects orderMonitors(const std::optional<MonitorRect>& primary, const MonitorRects& all)
{
    MonitorRects out;
    // A linear search keeps the first occurrence, so a primary that is also listed in all stays
    // first and later copies are skipped.
    auto add = [&out](const MonitorRect& m) {
        if (std::find(out.begin(), out.end(), m) == out.end())
            out.push_back(m);
    };
    if (primary)
        add(*primary);
    for (const MonitorRect& m : all)
        add(m);
    return out;
}

qint64 overlapArea(const WindowState& s, const MonitorRect& m)
{
    // The overlap is bounded by the monitor's size, so the product stays far inside 64 bits.
    return overlap1d(s.x, qint64(s.width), m.x, m.width) * overlap1d(s.y, qint64(s.height), m.y, m.height);
}

bool isUsablePlacement(const WindowState& s, const MonitorRects& monitors)
{
    if (qint64(s.width) < kMinUsableWidth || qint64(s.height) < kMinUsableHeight)
        return false;
    // Only a placement with both coordinates below the parked bound needs a visible overlap; any
    // other position counts as usable.
    if (!(s.x < kParkedBelow && s.y < kParkedBelow))
        return true;
    return std::any_of(monitors.begin(), monitors.end(), [&s](const MonitorRect& m) { return overlapArea(s, m) > 0; });
}

WindowState fitToMonitors(const WindowState& s, const MonitorRects& monitors)
{
    WindowState out = s;
    if (monitors.empty()) {
        out.width = std::max<quint32>(s.width, quint32(kFitMinWidth));
        out.height = std::max<quint32>(s.height, quint32(kFitMinHeight));
        return out;
    }
    const MonitorRect* best = &monitors.front();
    // Starting at 0 with a strict > makes ties keep the earlier monitor, and a placement with no
    // overlap keeps the first monitor.
    qint64 bestArea = 0;
    for (const MonitorRect& m : monitors) {
        const qint64 area = overlapArea(s, m);
        if (area > bestArea) {
            bestArea = area;
            best = &m;
        }
    }
    const qint64 mw = std::max<qint64>(best->width, 1);
    const qint64 mh = std::max<qint64>(best->height, 1);
    // Grows to the minimum only when below both it and the monitor: on a 640-wide monitor a
    // 100-wide window becomes 800, then 640 on the next line.
    qint64 w = qint64(s.width) < std::min(mw, kFitMinWidth) ? kFitMinWidth : qint64(s.width);
    qint64 h = qint64(s.height) < std::min(mh, kFitMinHeight) ? kFitMinHeight : qint64(s.height);
    w = std::min(w, mw);
    h = std::min(h, mh);
    // max before min: the window fits the monitor, so the range is never empty.
    const qint64 x = std::min(std::max<qint64>(s.x, best->x), best->x + mw - w);
    const qint64 y = std::min(std::max<qint64>(s.y, best->y), best->y + mh - h);
    // Clamped in case the computed position lies outside the 32-bit range.
    out.x = qint32(std::clamp<qint64>(x, INT32_MIN, INT32_MAX));
    out.y = qint32(std::clamp<qint64>(y, INT32_MIN, INT32_MAX));
    out.width = quint32(w);
    out.height = quint32(h);
    return out;
}

std::optional<WindowState> placementToSave(const WindowMode& mode, const std::optional<WindowState>& current,
                                           const std::optional<WindowState>& lastNormal, const MonitorRects& monitors)
{
    // A minimized window's captured rectangle is never saved; the last normal one is used instead.
    if (mode.minimized)
        return lastNormal;
    if (mode.maximized || mode.fullScreen) {
        if (lastNormal) {
            WindowState s = *lastNormal;
            s.maximized = mode.maximized;
            return s;
        }
        if (current) {
            WindowState s = *current;
            s.maximized = mode.maximized;
            if (isUsablePlacement(s, monitors))
                return s;
        }
        return std::nullopt;
    }
    if (current) {
        WindowState s = *current;
        s.maximized = false;
        if (isUsablePlacement(s, monitors))
            return s;
    }
    return lastNormal;
}

} // namespace brivo::host
