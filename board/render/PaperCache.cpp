/*
 * Keeps page backgrounds pre-rendered as images in a most-recently-used-first list. picture()
 * either moves a hit to the front or paints a miss through drawPaperBackground and then trims the
 * tail back to kPaperCacheCapacity. draw() stretches that picture over a page rectangle grown by
 * the shadow margin.
 */
#include "board/render/PaperCache.h"

#include "board/model/PageGeometry.h"
#include "board/render/PaperPainter.h"

#include <QPainter>

namespace brivo::board {

const QImage& PaperCache::picture(const PaperKey& key)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->key == key) {
            // splice relinks the node without copying it, so the returned reference stays valid
            // until that entry is evicted or cleared.
            m_items.splice(m_items.begin(), m_items, it);
            return m_items.front().image;
        }
    }
    const int s = key.scale;
    // The size is the page grown by the margin, times the scale. The tests expect 956 × 1316 at
    // scale 1, so scale 2 gives 1912 × 2632.
    QImage img(int((kPageW + 2 * kPaperShadowMargin) * s), int((kPageH + 2 * kPaperShadowMargin) * s),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.scale(s, s);
        drawPaperBackground(p, QRectF(kPaperShadowMargin, kPaperShadowMargin, kPageW, kPageH), paperSpec(key.paper), true);
    }
    ++m_renders;
    m_items.push_front(Item{key, std::move(img)});
    while (int(m_items.size()) > kPaperCacheCapacity)
        m_items.pop_back();
    return m_items.front().image;
}

void PaperCache::draw(QPainter& p, const QRectF& r, const PaperKey& key)
{
    const QImage& img = picture(key);
    const QRectF target = r.adjusted(-kPaperShadowMargin, -kPaperShadowMargin, kPaperShadowMargin, kPaperShadowMargin);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, img);
    p.restore();
}

} // namespace brivo::board
