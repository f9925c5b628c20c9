#include "host/PendingFiles.h"

namespace brivo::host {

// Keeps a list of distinct paths, locking the mutex for each whole call. A path repeated within
// one call is also counted once.
int PendingFiles::appendNew(const QStringList& paths)
{
    std::lock_guard lock(m_mutex);
    int added = 0;
    for (const QString& p : paths) {
        if (!m_paths.contains(p)) {
            m_paths.append(p);
            ++added;
        }
    }
    return added;
}

QStringList PendingFiles::takeAll()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_paths, {});
}

QStringList PendingFiles::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_paths;
}

} // namespace brivo::host
