// The main window's last normal placement and whether the placement has been written for
// the close under way. Behind a mutex because commands may read it from worker threads.
#pragma once

#include "host/WindowPlacement.h"

#include <mutex>
#include <optional>

namespace brivo::host {

class WindowStateTracker {
public:
    std::optional<WindowState> lastNormal() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastNormal;
    }

    bool saved() const
    {
        std::lock_guard lock(m_mutex);
        return m_saved;
    }

    // After the placement was restored: the restored rectangle, not yet saved.
    void reset(const WindowState& normal)
    {
        std::lock_guard lock(m_mutex);
        m_lastNormal = normal;
        m_saved = false;
    }

    // Stores a normal placement unless a close has begun; returns whether it was stored.
    bool record(const WindowState& normal)
    {
        std::lock_guard lock(m_mutex);
        if (m_saved)
            return false;
        m_lastNormal = normal;
        return true;
    }

    // Marks the placement as written for this close; returns whether it already was.
    bool markSaved()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_saved, true);
    }

private:
    mutable std::mutex m_mutex;
    std::optional<WindowState> m_lastNormal;
    bool m_saved = false;
};

} // namespace brivo::host
