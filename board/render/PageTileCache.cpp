/*
 * Holds rendered page tiles by page, scale, position and turn, with least-recently-used eviction
 * under a pixel budget. tileDamage compares the objects a tile was drawn from with those now over
 * it. From that it gives either the world boxes to redraw or none, meaning the whole tile must be
 * redrawn.
 */
#include "board/render/PageTileCache.h"

#include <QHashFunctions>

#include <algorithm>
#include <unordered_map>

namespace brivo::board {

size_t qHash(const TileKey& k, size_t seed)
{
    return qHashMulti(seed, k.page, k.scale, k.tx, k.ty, k.turn);
}

std::optional<std::vector<QRectF>> tileDamage(const std::vector<TileItem>& before, const std::vector<TileItem>& after)
{
    // The fast path: the same keys, boxes and order mean nothing needs to be redrawn.
    if (before == after)
        return std::vector<QRectF>{};
    // The counts form a multiset. Before {1,2,3} and after {1,3} leave key 2 at +1, so 2 is not
    // kept and its box is damage.
    std::unordered_map<quint64, int> count; // +1 per item before, −1 per item after
    for (const TileItem& t : before)
        ++count[t.key];
    for (const TileItem& t : after)
        --count[t.key];
    const auto kept = [&](const TileItem& t) { return count[t.key] == 0; };
    std::vector<QRectF> damage;
    std::vector<quint64> keptBefore, keptAfter;
    for (const auto* list : {&before, &after}) {
        for (const TileItem& t : *list) {
            if (kept(t)) {
                (list == &before ? keptBefore : keptAfter).push_back(t.key);
                continue;
            }
            // An object without a box that appeared or went away could cover any pixel.
            if (!t.box)
                return std::nullopt;
            damage.push_back(*t.box);
        }
    }
    // Kept objects are collected in their order on each side. The sequences 2,1,3 and 1,2,3
    // differ, so the result is a full redraw.
    if (keptBefore != keptAfter)
        return std::nullopt; // a reorder: what lies over what changed anywhere
    return damage;
}

PageTileCache::Tile* PageTileCache::find(const TileKey& key, const TileStamp& stamp)
{
    auto it = m_items.find(key);
    if (it == m_items.end() || !(it->tile.stamp == stamp))
        return nullptr;
    // A counter that only rises serves as the recency stamp for eviction.
    it->lastUse = ++m_clock;
    return &it->tile;
}

void PageTileCache::insert(const TileKey& key, Tile tile)
{
    const qint64 px = qint64(tile.image.width()) * tile.image.height();
    auto it = m_items.find(key);
    if (it != m_items.end()) {
        m_pixels -= it->pixels; // counted as inserted: its image may have been taken out to update
        m_items.erase(it);
    }
    // Eviction first makes room for the incoming tile's pixels.
    evictTo(kTileCacheBudgetPixels - px);
    m_items.insert(key, Entry{std::move(tile), ++m_clock, px});
    m_pixels += px;
    ++m_renders;
}

void PageTileCache::evictTo(qint64 budget)
{
    while (m_pixels > budget && !m_items.isEmpty()) {
        auto oldest = m_items.begin();
        // A linear scan finds the entry with the lowest stamp, which is the least recently used.
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_pixels -= oldest->pixels;
        m_items.erase(oldest);
    }
}

} // namespace brivo::board
