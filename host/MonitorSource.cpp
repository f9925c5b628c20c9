/*
 * Reads each Qt screen's geometry and lets orderMonitors put the primary screen first; when there
 * is no primary screen it gets none.
 */
#include "host/MonitorSource.h"

#include <QGuiApplication>
#include <QScreen>

namespace brivo::host {

namespace {

MonitorRect rectOf(const QScreen* screen)
{
    const QRect g = screen->geometry();
    return MonitorRect{g.x(), g.y(), g.width(), g.height()};
}

} // namespace

MonitorRects ScreenMonitorSource::monitors() const
{
    std::optional<MonitorRect> primary;
    if (const QScreen* p = QGuiApplication::primaryScreen())
        primary = rectOf(p);
    MonitorRects all;
    for (const QScreen* s : QGuiApplication::screens())
        all.push_back(rectOf(s));
    return orderMonitors(primary, all);
}

} // namespace brivo::host
