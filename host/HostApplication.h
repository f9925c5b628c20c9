// The desktop program's entry: one instance per user, the main window and the event loop.
#pragma once

#include "host/HostContext.h"

#include <functional>

class QWidget;

namespace brivo::host {

struct HostSetup {
    // Builds the window's central widget; called once after the main window exists.
    std::function<QWidget*(HostContext&)> createCentralWidget;
    // Adjusts the host's options (maker sites, menu items left out) before the window exists.
    std::function<void(HostOptions&)> configure;
};

// Creates the QApplication, takes the single-instance lock (or forwards and returns 0), runs
// the start-up steps in order and the event loop. Returns the exit status.
//
// When the environment variable BRIVO_PROTOCOL_LOG names a file, every host event is
// appended to it as one JSON line.
int runHostApplication(int argc, char** argv, const HostSetup& setup);

} // namespace brivo::host
