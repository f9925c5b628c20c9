/*
 * Draws a triangle figure object, boxed from (100, 80) to (500, 440), on a 600×500 white image and
 * counts dark pixels. The tests check that figures ink only inside their box, that broken fields
 * neither crash nor hang, and that the compiled-figure cache empties once it is full.
 */
#include "board/render/FigureDrawer.h"

#include "board/render/ObjectRenderer.h"
#include "board/render/RenderCaches.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// Counts pixels darker than gray 160 in the area, with the right and bottom edges included.
int inkedPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 160)
                ++n;
    return n;
}

QImage draw(const BoardObject& figure, RenderCaches* caches = nullptr)
{
    QImage img(600, 500, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    RenderContext ctx;
    ctx.caches = caches;
    renderSingleObject(p, figure, ctx);
    return img;
}

BoardObject triangle(JsonValue mode3 = false)
{
    return BoardObject(JsonObject{{"id", "f"},
                                  {"type", "figure"},
                                  {"code", "A = (0, 0)\nB = (4, 0)\nC = (1, 3)\ndoan A B\ndoan B C\ndoan C A"},
                                  {"mode3", mode3},
                                  {"x1", 100},
                                  {"y1", 80},
                                  {"x2", 500},
                                  {"y2", 440}});
}

} // namespace

TEST(FigureDrawer, FiguresDrawInsideTheirBoxOnly)
{
    const QImage img = draw(triangle());
    EXPECT_GT(inkedPixels(img, QRect(100, 80, 400, 360)), 200);
    EXPECT_EQ(inkedPixels(img, QRect(0, 0, 600, 70)), 0);
    EXPECT_EQ(inkedPixels(img, QRect(510, 0, 90, 500)), 0);
}

TEST(FigureDrawer, BrokenFieldsDrawNothingOrWhatCompiled)
{
    // A NaN corner, a box side of about 1e12 (past the 20000 limit), uncompilable code, and
    // out-of-range pitch and zoom. The last two still draw, using whatever compiled and the
    // clamped view.
    const BoardObject bad[] = {
        triangle().with("x1", JsonValue(std::nan(""))),
        triangle().with("x2", 1e12),
        triangle().with("code", "doan A\n???"),
        triangle().with("ph", 1e300).with("figZoom", -5),
    };
    for (const BoardObject& o : bad)
        draw(o); // no crash, no hang
    EXPECT_EQ(inkedPixels(draw(bad[0]), QRect(0, 0, 600, 500)), 0);
}

TEST(FigureDrawer, TheCompiledFigureCacheEmptiesPastSixty)
{
    FigureCache cache;
    for (int i = 0; i < 60; ++i)
        cache.get(QStringLiteral("A = (%1, 0)").arg(i));
    EXPECT_EQ(cache.size(), 60);
    cache.get(QStringLiteral("A = (3, 0)"));
    EXPECT_EQ(cache.size(), 60); // a hit adds nothing
    // The 61st distinct code first clears the 60 entries. Fetching it twice after that returns the
    // same compiled object.
    cache.get(QStringLiteral("A = (99, 0)"));
    EXPECT_EQ(cache.size(), 1); // the 61st figure starts a fresh cache
    EXPECT_EQ(cache.get(QStringLiteral("A = (99, 0)")).get(), cache.get(QStringLiteral("A = (99, 0)")).get());
}
