// Files handed to the program from outside (command line, second starts) that the
// interface has not taken yet. Shared with file-reading workers, hence the mutex.
#pragma once

#include <QStringList>

#include <mutex>

namespace brivo::host {

class PendingFiles {
public:
    // Appends the paths the queue does not hold yet, in order; returns how many were added.
    int appendNew(const QStringList& paths);
    // Empties the queue and returns what it held, in arrival order.
    QStringList takeAll();
    QStringList snapshot() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_paths;
};

} // namespace brivo::host
