#include "board/render/PageTileCache.h"

#include <QHashFunctions>

namespace brivo::board {

size_t qHash(const TileKey& k, size_t seed)
{
    return qHashMulti(seed, k.page, k.scale, k.tx, k.ty);
}

const QImage* PageTileCache::find(const TileKey& key, const TileStamp& stamp)
{
    auto it = m_items.find(key);
    if (it == m_items.end() || !(it->stamp == stamp))
        return nullptr;
    it->lastUse = ++m_clock;
    return &it->image;
}

void PageTileCache::insert(const TileKey& key, const TileStamp& stamp, QImage image)
{
    const qint64 px = qint64(image.width()) * image.height();
    auto it = m_items.find(key);
    if (it != m_items.end()) {
        m_pixels -= qint64(it->image.width()) * it->image.height();
        m_items.erase(it);
    }
    evictTo(kTileCacheBudgetPixels - px);
    m_items.insert(key, Entry{stamp, std::move(image), ++m_clock});
    m_pixels += px;
    ++m_renders;
}

void PageTileCache::evictTo(qint64 budget)
{
    while (m_pixels > budget && !m_items.isEmpty()) {
        auto oldest = m_items.begin();
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_pixels -= qint64(oldest->image.width()) * oldest->image.height();
        m_items.erase(oldest);
    }
}

} // namespace brivo::board
