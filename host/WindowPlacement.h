// Window placement rules: which saved placements are usable, how a placement is fitted
// onto the attached monitors and which placement is written when the window closes.
// All coordinates are logical pixels; arithmetic is 64-bit so that an i32 position plus
// a u32 size cannot overflow.
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace brivo::host {

struct WindowState {
    qint32 x = 0; // outer (frame) position
    qint32 y = 0;
    quint32 width = 0; // inner (content) size
    quint32 height = 0;
    bool maximized = false;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

struct MonitorRect {
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;

    friend bool operator==(const MonitorRect&, const MonitorRect&) = default;
};

using MonitorRects = std::vector<MonitorRect>;

// How the window is shown when its placement is computed.
struct WindowMode {
    bool minimized = false;
    bool maximized = false;
    bool fullScreen = false;
};

// Smallest size a fitted window gets (unless the monitor is smaller).
constexpr qint64 kFitMinWidth = 800;
constexpr qint64 kFitMinHeight = 560;

// The primary monitor first (when known), then every monitor in platform order, each
// rectangle only once.
MonitorRects orderMonitors(const std::optional<MonitorRect>& primary, const MonitorRects& all);

// Positive overlap area of a placement and a monitor, 0 when they do not overlap.
qint64 overlapArea(const WindowState& s, const MonitorRect& m);

// At least 200 × 150 and, when parked far off screen (x and y below -29999, where some
// systems keep minimized windows), overlapping some monitor.
bool isUsablePlacement(const WindowState& s, const MonitorRects& monitors);

// Moves and shrinks a placement onto the monitor it overlaps most (the first monitor when it
// overlaps none), growing it to at least 800 × 560 where the monitor allows.
WindowState fitToMonitors(const WindowState& s, const MonitorRects& monitors);

// The placement to write for a window in `mode`. `current` is the window's captured outer
// position and inner size (none when it could not be read); its `maximized` is ignored.
std::optional<WindowState> placementToSave(const WindowMode& mode, const std::optional<WindowState>& current,
                                           const std::optional<WindowState>& lastNormal, const MonitorRects& monitors);

} // namespace brivo::host
