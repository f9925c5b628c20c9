// Committed page content (paper, number, objects) rastered in tiles at the current device
// scale, so scroll and zoom frames are mostly copies. A tile remembers what it was drawn from:
// the paper, the font generation and, in paint order, every object over it with its revision
// and ink box. When only some objects changed, were added or went away, the tile is redrawn
// only inside their boxes; the vector drawing stays the source of truth.
#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace brivo::board {

constexpr int kTileSize = 512;                                // device pixels
constexpr qint64 kTileCacheBudgetPixels = 32LL * 1024 * 1024; // about 128 MB of tiles

struct TileKey {
    int page = 0;
    double scale = 1;
    int tx = 0, ty = 0;
    int turn = 0; // the page's rotation in degrees: a turned page has tiles of its own
    bool operator==(const TileKey&) const = default;
};
size_t qHash(const TileKey& k, size_t seed = 0);

struct TileStamp {
    QString paper;
    int fontGeneration = 0;
    bool operator==(const TileStamp&) const = default;
};

// One object as a tile saw it: identity with revision (and anything else that changes its
// picture), and the world box its ink can cover (none: it may cover anything).
struct TileItem {
    quint64 key = 0;
    std::optional<QRectF> box;
    bool operator==(const TileItem&) const = default;
};

// Where a tile drawn from `before` must be redrawn to show `after`: empty when nothing changed,
// none when the whole tile must be redrawn (an object without a box changed, or the objects
// that stayed changed their order).
std::optional<std::vector<QRectF>> tileDamage(const std::vector<TileItem>& before, const std::vector<TileItem>& after);

class PageTileCache {
public:
    struct Tile {
        TileStamp stamp;
        std::vector<TileItem> items;
        QImage image;
    };

    // The tile when held with this stamp, else null. Its image may be updated in place.
    Tile* find(const TileKey& key, const TileStamp& stamp);
    void insert(const TileKey& key, Tile tile);
    // A tile was redrawn in part (counts as a render of the part).
    void notePartialRender() { ++m_partialRenders; }
    void clear()
    {
        m_items.clear();
        m_pixels = 0;
    }
    int size() const { return int(m_items.size()); }
    int renders() const { return m_renders; }
    int partialRenders() const { return m_partialRenders; }
    qint64 pixels() const { return m_pixels; }

private:
    struct Entry {
        Tile tile;
        quint64 lastUse = 0;
        qint64 pixels = 0;
    };
    void evictTo(qint64 budget);

    QHash<TileKey, Entry> m_items;
    qint64 m_pixels = 0;
    quint64 m_clock = 0;
    int m_renders = 0;
    int m_partialRenders = 0;
};

} // namespace brivo::board
