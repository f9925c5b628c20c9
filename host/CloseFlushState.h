// The two flags of the close handshake. Both start false and are never cleared: once a
// close has been requested the process is on its way out.
#pragma once

#include <atomic>

namespace brivo::host {

struct CloseFlushState {
    // The interface finished flushing, or the wait ran out: the main window may close.
    std::atomic<bool> ready{false};
    // "before-close" has been raised for this process.
    std::atomic<bool> closeRequested{false};
};

} // namespace brivo::host
