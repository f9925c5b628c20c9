/*
 * Maps object ids to shared geometry tagged with the revision it was built from. A hit needs the
 * same revision; a miss builds a new geometry and stores it.
 */
#include "board/pens/StrokeGeometryCache.h"

namespace brivo::board {

std::shared_ptr<const StrokeGeometry> StrokeGeometryCache::get(const BoardObject& obj)
{
    const QString id = obj.id();
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_items.constFind(id);
        if (it != m_items.constEnd() && it->revision == obj.revision())
            return it->geometry;
    }
    // Two threads missing together may both build here, and the later insert replaces the earlier
    // one.
    auto geo = std::make_shared<const StrokeGeometry>(readStroke(obj));
    const std::lock_guard lock(m_mutex);
    if (m_items.size() >= kStrokeCacheCapacity)
        m_items.clear();
    ++m_builds;
    m_items.insert(id, Item{obj.revision(), geo});
    return geo;
}

} // namespace brivo::board
