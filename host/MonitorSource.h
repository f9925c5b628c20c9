// Where the host learns which monitors are attached. The Qt implementation reads the
// screens; tests substitute a fixed list.
#pragma once

#include "host/WindowPlacement.h"

namespace brivo::host {

class MonitorSource {
public:
    virtual ~MonitorSource() = default;
    // Monitor rectangles in logical pixels, primary first, no duplicates.
    virtual MonitorRects monitors() const = 0;
};

class ScreenMonitorSource : public MonitorSource {
public:
    MonitorRects monitors() const override;
};

class FixedMonitorSource : public MonitorSource {
public:
    explicit FixedMonitorSource(MonitorRects rects) : m_rects(std::move(rects)) {}
    MonitorRects monitors() const override { return m_rects; }
    void setMonitors(MonitorRects rects) { m_rects = std::move(rects); }

private:
    MonitorRects m_rects;
};

} // namespace brivo::host
