// Pre-drawn page backgrounds (shadow, paper, ruling; no page number), the least recently
// used one evicted beyond kPaperCacheCapacity.
#pragma once

#include "board/render/Theme.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <list>

class QPainter;

namespace brivo::board {

constexpr int kPaperCacheCapacity = 4;
constexpr double kPaperShadowMargin = 28; // the picture covers the page grown by this much

struct PaperKey {
    QString paper;
    Theme theme = Theme::Light;
    int scale = 1; // 1, or 2 above a device scale of 1.15
    int fontGeneration = 0;
    bool operator==(const PaperKey&) const = default;
};

class PaperCache {
public:
    // The cache scale for a device scale (dpr · zoom).
    static int scaleFor(double deviceScale) { return deviceScale <= 1.15 ? 1 : 2; }

    // Whether the picture for a key is held (without counting as a use).
    bool holds(const PaperKey& key) const
    {
        return std::any_of(m_items.begin(), m_items.end(), [&](const Item& it) { return it.key == key; });
    }
    // The picture for a key, drawn on a miss.
    const QImage& picture(const PaperKey& key);
    // Draws the picture over page rectangle r (grown by the shadow margin).
    void draw(QPainter& p, const QRectF& r, const PaperKey& key);

    void clear() { m_items.clear(); }
    int size() const { return int(m_items.size()); }
    int renders() const { return m_renders; } // pictures drawn so far

private:
    struct Item {
        PaperKey key;
        QImage image;
    };
    std::list<Item> m_items; // most recently used first
    int m_renders = 0;
};

} // namespace brivo::board
