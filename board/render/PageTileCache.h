// Committed page content (paper, number, objects) rastered in tiles at the current device
// scale, so scroll and zoom frames are mostly copies. A tile is valid while its stamp (paper,
// font generation and a hash of the objects over it, in paint order, with their revisions)
// is unchanged; the vector drawing stays the source of truth.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace brivo::board {

constexpr int kTileSize = 512;                               // device pixels
constexpr qint64 kTileCacheBudgetPixels = 32LL * 1024 * 1024;  // about 128 MB of tiles

struct TileKey {
    int page = 0;
    double scale = 1;
    int tx = 0, ty = 0;
    bool operator==(const TileKey&) const = default;
};
size_t qHash(const TileKey& k, size_t seed = 0);

struct TileStamp {
    QString paper;
    int fontGeneration = 0;
    quint64 content = 0;
    bool operator==(const TileStamp&) const = default;
};

class PageTileCache {
public:
    // The tile when held with this stamp, else null.
    const QImage* find(const TileKey& key, const TileStamp& stamp);
    void insert(const TileKey& key, const TileStamp& stamp, QImage image);
    void clear() { m_items.clear(); m_pixels = 0; }
    int size() const { return int(m_items.size()); }
    int renders() const { return m_renders; }

private:
    struct Entry {
        TileStamp stamp;
        QImage image;
        quint64 lastUse = 0;
    };
    void evictTo(qint64 budget);

    QHash<TileKey, Entry> m_items;
    qint64 m_pixels = 0;
    quint64 m_clock = 0;
    int m_renders = 0;
};

} // namespace brivo::board
