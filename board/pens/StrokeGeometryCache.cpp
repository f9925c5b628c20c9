#include "board/pens/StrokeGeometryCache.h"

namespace brivo::board {

std::shared_ptr<const StrokeGeometry> StrokeGeometryCache::get(const BoardObject& obj)
{
    const QString id = obj.id();
    auto it = m_items.find(id);
    if (it != m_items.end() && it->revision == obj.revision())
        return it->geometry;
    if (m_items.size() >= kStrokeCacheCapacity)
        m_items.clear();
    auto geo = std::make_shared<const StrokeGeometry>(readStroke(obj));
    ++m_builds;
    m_items.insert(id, Item{obj.revision(), geo});
    return geo;
}

} // namespace brivo::board
