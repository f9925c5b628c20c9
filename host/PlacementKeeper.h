// Restores the main window's placement at start-up, follows its normal placement while it
// moves, and writes it to the window-state file at the moments the close rules name.
#pragma once

#include "host/MonitorSource.h"
#include "host/WindowStateTracker.h"

#include <QString>

class QWidget;

namespace brivo::host {

class PlacementKeeper {
public:
    PlacementKeeper(WindowStateTracker& tracker, const MonitorSource& monitors, QString folder);

    // Sets size and position from the file (or records the current ones and maximizes on a
    // first start). Does not show the window.
    void restore(QWidget& window);
    // On move and resize: keeps the last usable normal placement until a close begins.
    void recordNormal(const QWidget& window);
    // On focus loss and destruction: writes unless this close already wrote.
    void saveUnlessSaved(const QWidget& window);
    // First step of a close: writes once and stops recording.
    void saveForClose(const QWidget& window);

    // Outer position and inner size; none when the size is empty.
    static std::optional<WindowState> capture(const QWidget& window);

private:
    void save(const QWidget& window);

    WindowStateTracker& m_tracker;
    const MonitorSource& m_monitors;
    QString m_folder;
};

} // namespace brivo::host
