// Stroke geometry by object id, valid for one revision of the object.
#pragma once

#include "board/model/BoardObject.h"
#include "board/pens/StrokeGeometry.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace brivo::board {

constexpr int kStrokeCacheCapacity = 50000; // emptied when a notebook outgrows it

// Safe to use from several painting threads at once; a geometry is built outside the lock.
class StrokeGeometryCache {
public:
    // The geometry of a stroke object, built on a miss or when the revision changed.
    std::shared_ptr<const StrokeGeometry> get(const BoardObject& obj);
    // Forgets an object's geometry (edits that change points in place call this).
    void invalidate(const QString& id)
    {
        const std::lock_guard lock(m_mutex);
        m_items.remove(id);
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }
    int size() const
    {
        const std::lock_guard lock(m_mutex);
        return int(m_items.size());
    }
    int builds() const
    {
        const std::lock_guard lock(m_mutex);
        return m_builds;
    }

private:
    struct Item {
        quint64 revision;
        std::shared_ptr<const StrokeGeometry> geometry;
    };
    QHash<QString, Item> m_items;
    int m_builds = 0;
    mutable std::mutex m_mutex;
};

} // namespace brivo::board
