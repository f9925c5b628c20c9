// Texts of the display-list painter: cached images land where the outlines would be filled,
// at the device scale, and are reused between frames.
#include "figures/view/TextPathCache.h"
#include "figures/view/DisplayListPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace brivo::figures {
namespace {

// A bold serif italic label anchored at (100, 60) with a yellow halo 4 wide, so both the glyph
// path and the halo path are non-empty.
DisplayItem label(const QString& text)
{
    DisplayItem item;
    item.shape = DisplayItem::Shape::Text;
    item.points = QPolygonF({QPointF(100, 60)});
    item.text = text;
    item.fontPx = 18;
    item.serif = item.italic = item.bold = true;
    item.fill = Qt::black;
    item.halo = Qt::yellow;
    item.haloWidth = 4;
    return item;
}

// The box of non-white pixels.
QRect inkBox(const QImage& img)
{
    // Unions one-pixel rectangles; an all-white image leaves the box empty.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Paints the single item onto a 400×240 white image under transform t.
QImage paint(const DisplayItem& item, const QTransform& t)
{
    QImage img(400, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setTransform(t);
    DisplayList list;
    list.items.push_back(item);
    paintDisplayList(p, list);
    return img;
}

TEST(TextPathCache, CachedImagesMatchFilledOutlines)
{
    const DisplayItem item = label(QStringLiteral("A'"));
    for (double scale : {1.0, 2.0}) {
        // Under a pure scale the painter draws the cached image. The ink box of that image must
        // match the filled outlines within 2 pixels on each edge, at both 1× and 2×.
        const QRect cached = inkBox(paint(item, QTransform::fromScale(scale, scale)));
        // A turn by a hair makes the painter fill the outlines instead.
        QTransform turned = QTransform::fromScale(scale, scale);
        turned.rotate(0.0001);
        const QRect filled = inkBox(paint(item, turned));
        ASSERT_FALSE(cached.isEmpty());
        EXPECT_LE(std::abs(cached.left() - filled.left()), 2) << scale;
        EXPECT_LE(std::abs(cached.right() - filled.right()), 2) << scale;
        EXPECT_LE(std::abs(cached.top() - filled.top()), 2) << scale;
        EXPECT_LE(std::abs(cached.bottom() - filled.bottom()), 2) << scale;
    }
    QPointF a, b;
    const QImage first = TextPathCache::sprite(item, 96, 1, &a);
    const QImage again = TextPathCache::sprite(item, 96, 1, &b);
    // The same cacheKey means the second call returned the stored image rather than painting a new
    // one.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(a, b);
    DisplayItem red = item;
    red.fill = Qt::red;
    // Fill is part of the sprite key, so a red label gets its own image.
    EXPECT_NE(TextPathCache::sprite(red, 96, 1, &b).cacheKey(), first.cacheKey());
}

} // namespace
} // namespace brivo::figures
