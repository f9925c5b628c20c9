/*
 * Turns display-list text items into glyph and halo paths, and paints those paths into images at a
 * device scale, keeping both results between calls. outline() resolves the font from the item's
 * pixel size and dpi, then centres the shaped text on its anchor. sprite() gets its outline
 * through outline() and fills it into a transparent image, returning where the image's corner sits
 * relative to the anchor. Both caches are function-local statics behind one mutex. The lock is
 * dropped while building, so two threads may build the same entry and the later insert replaces
 * the earlier one. When a cache holds kMaxEntries it is emptied whole before the new insert;
 * clear() empties both caches.
 */
#include "figures/view/TextPathCache.h"

#include "figures/view/DisplayList.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

namespace brivo::figures {
namespace {

// Everything that changes the outline's shape; colours are left out so that texts differing only
// in colour share one outline.
struct Key {
    QString text;
    double fontPx, haloWidth;
    int dpi;
    bool serif, italic, bold;
    bool operator==(const Key&) const = default;
};

// Found by argument-dependent lookup, so QHash can use Key directly.
size_t qHash(const Key& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.fontPx, k.haloWidth, k.dpi, k.serif, k.italic, k.bold);
}

QMutex& cacheMutex()
{
    static QMutex m;
    return m;
}

QHash<Key, TextOutline>& cache()
{
    static QHash<Key, TextOutline> c;
    return c;
}

// Adds the fill colour, the halo colour and the device scale, since a sprite bakes all three into
// its pixels.
struct SpriteKey {
    Key text;
    QRgb fill, halo;
    double scale;
    bool operator==(const SpriteKey&) const = default;
};

size_t qHash(const SpriteKey& k, size_t seed = 0)
{
    return qHashMulti(seed, qHash(k.text), k.fill, k.halo, k.scale);
}

struct Sprite {
    QImage image;
    QPointF offset;
};

QHash<SpriteKey, Sprite>& sprites()
{
    static QHash<SpriteKey, Sprite> c;
    return c;
}

QFont fontFor(const DisplayItem& item, int dpi)
{
    QFont font;
    if (item.serif)
        font.setFamilies({QStringLiteral("STIX Two Text"), QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                          QStringLiteral("Georgia"), QStringLiteral("serif")});
    else
        font.setFamilies({QStringLiteral("Inter"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
    // Pixel size becomes points at the given dpi: 18 px at 96 dpi gives 18·72/96 = 13.5 pt.
    font.setPointSizeF(item.fontPx * 72.0 / dpi);
    font.setItalic(item.italic);
    font.setBold(item.bold);
    return font;
}

TextOutline build(const DisplayItem& item, int dpi)
{
    const QFont font = fontFor(item, dpi);
    const QFontMetricsF metrics(font);
    TextOutline out;
    out.width = metrics.horizontalAdvance(item.text);
    // The baseline sits (ascent − descent)/2 below the anchor, which centres the text vertically.
    // With ascent 14 and descent 4 the baseline is at y = 5, so the glyph box runs from 5 − 14 =
    // −9 to 5 + 4 = 9.
    out.glyphs.addText(QPointF(-out.width / 2, (metrics.ascent() - metrics.descent()) / 2), font, item.text);
    if (item.haloWidth > 0 && item.halo.isValid()) {
        // The pen colour does not matter: only the stroked shape is kept, and it is filled with
        // the halo colour later.
        QPainterPathStroker stroker(QPen(Qt::black, item.haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        out.halo = stroker.createStroke(out.glyphs);
    }
    return out;
}

Key keyOf(const DisplayItem& item, int dpi)
{
    // The halo width counts only when the halo colour is valid, matching build(), which also skips
    // the halo then.
    return Key{item.text, item.fontPx, item.halo.isValid() ? item.haloWidth : 0, dpi, item.serif, item.italic, item.bold};
}

Sprite paintSprite(const TextOutline& text, const DisplayItem& item, double scale)
{
    // The path box is padded by one unit on each side for antialiasing, scaled to pixels and
    // rounded outward to whole pixels. For example, a padded left edge of −10.3 at scale 2 becomes
    // −20.6, is aligned to −21, and gives an offset of −10.5 units.
    const QRectF bounds = (text.halo.isEmpty() ? text.glyphs.boundingRect() : text.halo.boundingRect()).adjusted(-1, -1, 1, 1);
    const QRect px = QRectF(bounds.topLeft() * scale, bounds.bottomRight() * scale).toAlignedRect();
    Sprite out;
    out.offset = QPointF(px.topLeft()) / scale;
    // At least one pixel on each side, so empty text still gives a usable image.
    out.image = QImage(px.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    out.image.fill(Qt::transparent);
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing);
    // The translation is applied first, so the pixel box's corner lands on the image origin before
    // unit coordinates are scaled up.
    p.translate(-px.topLeft());
    p.scale(scale, scale);
    if (!text.halo.isEmpty())
        p.fillPath(text.halo, item.halo);
    p.fillPath(text.glyphs, item.fill);
    return out;
}

} // namespace

QImage TextPathCache::sprite(const DisplayItem& item, int dpi, double scale, QPointF* offset)
{
    // An invalid halo colour is keyed as 0.
    const SpriteKey key{keyOf(item, dpi), item.fill.rgba(), item.halo.isValid() ? item.halo.rgba() : 0, scale};
    {
        const QMutexLocker lock(&cacheMutex());
        const auto it = sprites().constFind(key);
        if (it != sprites().constEnd()) {
            *offset = it->offset;
            return it->image;
        }
    }
    // Called with the lock released, because outline() takes the same mutex itself; painting also
    // runs unlocked.
    const Sprite s = paintSprite(outline(item, dpi), item, scale);
    *offset = s.offset;
    const QMutexLocker lock(&cacheMutex());
    if (sprites().size() >= kMaxEntries)
        sprites().clear();
    sprites().insert(key, s);
    return s.image;
}

TextOutline TextPathCache::outline(const DisplayItem& item, int dpi)
{
    const Key key = keyOf(item, dpi);
    {
        const QMutexLocker lock(&cacheMutex());
        const auto it = cache().constFind(key);
        if (it != cache().constEnd())
            return *it;
    }
    TextOutline out = build(item, dpi);
    const QMutexLocker lock(&cacheMutex());
    if (cache().size() >= kMaxEntries)
        cache().clear();
    cache().insert(key, out);
    return out;
}

void TextPathCache::clear()
{
    const QMutexLocker lock(&cacheMutex());
    cache().clear();
    sprites().clear();
}

} // namespace brivo::figures
