/*
 * Restores and saves the main window's placement, keeping the last normal rectangle in the tracker
 * and reading and writing the file through the window-state file functions. The tracker's saved
 * flag ties the steps together: once a close has written, recording stops and later save calls
 * write nothing.
 */
#include "host/PlacementKeeper.h"

#include "host/WindowStateFile.h"

#include <QWidget>

namespace brivo::host {

namespace {

WindowMode modeOf(const QWidget& w)
{
    return WindowMode{w.isMinimized(), w.isMaximized(), w.isFullScreen()};
}

} // namespace

PlacementKeeper::PlacementKeeper(WindowStateTracker& tracker, const MonitorSource& monitors, QString folder)
    : m_tracker(tracker), m_monitors(monitors), m_folder(std::move(folder))
{
}

std::optional<WindowState> PlacementKeeper::capture(const QWidget& window)
{
    const QPoint pos = window.pos();
    const QSize size = window.size();
    // An empty size gives no state, so nothing is recorded or fitted from it.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    // Always normal here; callers decide whether the window is maximized.
    return WindowState{pos.x(), pos.y(), quint32(size.width()), quint32(size.height()), false};
}

void PlacementKeeper::restore(QWidget& window)
{
    const MonitorRects monitors = m_monitors.monitors();
    if (const auto saved = readWindowStateFile(m_folder)) {
        WindowState fitted = fitToMonitors(*saved, monitors);
        // Clamps the unsigned size so converting it to int cannot overflow.
        window.resize(int(std::min<quint32>(fitted.width, QWIDGETSIZE_MAX)),
                      int(std::min<quint32>(fitted.height, QWIDGETSIZE_MAX)));
        window.move(fitted.x, fitted.y);
        // The tracker holds the normal rectangle; maximizing after the resize means leaving
        // maximized returns to it.
        fitted.maximized = false;
        m_tracker.reset(fitted);
        if (saved->maximized)
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    // On a first start the current rectangle is fitted and recorded before maximizing, so a close
    // while maximized still has a normal rectangle to write.
    if (const auto current = capture(window)) {
        WindowState fitted = fitToMonitors(*current, monitors);
        fitted.maximized = false;
        m_tracker.reset(fitted);
    }
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void PlacementKeeper::recordNormal(const QWidget& window)
{
    if (m_tracker.saved())
        return;
    const WindowMode mode = modeOf(window);
    // Only normal placements are recorded, so maximizing or going full screen keeps the previous
    // rectangle.
    if (mode.minimized || mode.maximized || mode.fullScreen)
        return;
    const auto current = capture(window);
    if (current && isUsablePlacement(*current, m_monitors.monitors()))
        m_tracker.record(*current);
}

void PlacementKeeper::saveUnlessSaved(const QWidget& window)
{
    if (!m_tracker.saved())
        save(window);
}

void PlacementKeeper::saveForClose(const QWidget& window)
{
    if (m_tracker.saved())
        return;
    save(window);
    // Marked after writing, so a later focus loss or destruction cannot overwrite the close's
    // placement.
    m_tracker.markSaved();
}

void PlacementKeeper::save(const QWidget& window)
{
    const auto state = placementToSave(modeOf(window), capture(window), m_tracker.lastNormal(), m_monitors.monitors());
    // When there is no state to save, the file is left untouched.
    if (state)
        writeWindowStateFile(m_folder, *state);
}

} // namespace brivo::host
