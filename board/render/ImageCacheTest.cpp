#include "board/render/ImageCache.h"
#include "board/render/ImageDecode.h"
#include "board/render/ObjectRenderer.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace brivo;
using namespace brivo::board;

namespace {

int g_ids = 0;

QString dataUrl(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, 95);
    const bool png = QByteArray(format) == "PNG";
    return QString::fromLatin1(png ? "data:image/png;base64," : "data:image/jpeg;base64,")
           + QString::fromLatin1(bytes.toBase64());
}

QString solid(QSize size, QColor fill, const char* format = "PNG")
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(fill);
    return dataUrl(img, format);
}

// Black on the left half, white on the right: a sharp edge down the middle.
QString edge(QSize size, const char* format = "PNG")
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, size.width() / 2, size.height(), Qt::black);
    return dataUrl(img, format);
}

BoardObject imageObject(const QString& src, QRectF r)
{
    return BoardObject(JsonObject{{"id", QStringLiteral("pic_%1").arg(++g_ids)},
                                  {"type", "image"},
                                  {"src", src},
                                  {"x1", r.left()},
                                  {"y1", r.top()},
                                  {"x2", r.right()},
                                  {"y2", r.bottom()}});
}

NotebookContent notebook(std::vector<BoardObject> objs)
{
    NotebookContent c;
    c.paperTemplate = "blank";
    c.pageCount = 1;
    c.objects = std::move(objs);
    return c;
}

QColor hue(int i)
{
    return QColor(QColor::fromHsv((i * 47) % 360, 220, 200).rgb());
}

bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Columns over which row `y` of `img` goes from dark (< 40) to light (> 215), between x0 and x1.
int edgeWidth(const QImage& img, int y, int x0, int x1)
{
    int lastDark = x0, firstLight = x1;
    for (int x = x0; x < x1; ++x)
        if (qGray(img.pixel(x, y)) < 40)
            lastDark = x;
    for (int x = x1 - 1; x >= x0; --x)
        if (qGray(img.pixel(x, y)) > 215)
            firstLight = x;
    return firstLight - lastDark - 1;
}

} // namespace

TEST(ImageDetail, CoversTheDrawnPixelsWithinAQuarterOctaveAndNeverExceedsTheSource)
{
    struct Case {
        QSize full;
        QSizeF drawn;
        QSize exact; // when the result is known exactly
    };
    const Case cases[] = {
        {{6000, 4000}, {600, 400}, {}},
        {{6000, 4000}, {600, 800}, {}}, // stretched: the taller side decides
        {{4000, 3000}, {199.5, 149.6}, {}},
        {{4000, 3000}, {3999, 2999}, {4000, 3000}},
        {{1500, 2100}, {1800, 2520}, {1500, 2100}}, // an imported page at export size: its own pixels
        {{6000, 4000}, {60000, 40000}, {6000, 4000}},
        {{6000, 4000}, {0, 0}, {6000, 4000}},
        {{6000, 4000}, {NAN, 10}, {6000, 4000}},
        {{6000, 4000}, {INFINITY, INFINITY}, {6000, 4000}},
        {{3000, 20}, {0.5, 0.5}, {}},
    };
    for (const Case& c : cases) {
        const double detail = imageDetailFor(c.full, c.drawn);
        const QSize size = imageSizeAt(c.full, detail);
        const std::string what = std::to_string(c.drawn.width()) + "x" + std::to_string(c.drawn.height());
        if (c.exact.isValid()) {
            EXPECT_EQ(size, c.exact) << what;
            continue;
        }
        EXPECT_GE(size.width(), 1) << what;
        EXPECT_GE(size.height(), 1) << what;
        EXPECT_GE(size.width(), std::ceil(c.drawn.width())) << what;
        EXPECT_GE(size.height(), std::ceil(c.drawn.height())) << what;
        const double need = std::max(c.drawn.width() / c.full.width(), c.drawn.height() / c.full.height());
        EXPECT_LE(detail, need * 1.19) << what;
    }
}

TEST(ImageCache, DecodesAtTheDrawnSizeAndAgainWhenAZoomNeedsMoreDetail)
{
    for (const char* format : {"JPEG", "PNG"}) {
        SCOPED_TRACE(format);
        ImageCache cache;
        const BoardObject photo = imageObject(edge({1600, 1200}, format), QRectF(0, 0, 160, 120));
        const QImage small = cache.image(photo, QSizeF(160, 120), true);
        EXPECT_GE(small.width(), 160);
        EXPECT_LE(small.width(), 191);
        EXPECT_EQ(cache.bytes(), small.sizeInBytes());
        EXPECT_EQ(cache.decodes(), 1);
        // Less or as much detail as held: the same decode.
        EXPECT_EQ(cache.image(photo, QSizeF(100, 75), true).size(), small.size());
        EXPECT_EQ(cache.image(photo, QSizeF(small.size()), true).size(), small.size());
        EXPECT_EQ(cache.decodes(), 1);
        // A zoom in: decoded again with the detail it needs, in place of the small one.
        const QImage larger = cache.image(photo, QSizeF(800, 600), true);
        EXPECT_GE(larger.width(), 800);
        EXPECT_LE(larger.width(), 952);
        EXPECT_EQ(cache.decodes(), 2);
        EXPECT_EQ(cache.bytes(), larger.sizeInBytes());
        // Never above the picture's own size, and no decode once that is held.
        EXPECT_EQ(cache.image(photo, QSizeF(5000, 3750), true).size(), QSize(1600, 1200));
        EXPECT_EQ(cache.image(photo, QSizeF(9000, 9000), true).size(), QSize(1600, 1200));
        EXPECT_EQ(cache.decodes(), 3);
    }
}

TEST(ImageCache, StaysWithinItsBudgetLettingGoOfTheLeastRecentlyDrawn)
{
    const qint64 one = 100 * 100 * 4;
    ImageCache cache(3 * one + 100);
    std::vector<BoardObject> pics;
    for (int i = 0; i < 8; ++i)
        pics.push_back(imageObject(solid({100, 100}, hue(i)), QRectF(0, 0, 100, 100)));
    const QSizeF drawn(100, 100);
    for (int i : {0, 1, 2, 0}) // 0 is drawn again: 1 is now the least recent
        ASSERT_FALSE(cache.image(pics[size_t(i)], drawn, true).isNull());
    const quint64 generationOf1 = cache.generation(pics[1]);
    EXPECT_EQ(cache.image(pics[3], drawn, true).pixelColor(50, 50), hue(3));
    EXPECT_EQ(cache.held(), 3);
    EXPECT_LE(cache.bytes(), cache.budget());
    EXPECT_EQ(cache.state(pics[1]), ImageState::Pending);
    EXPECT_EQ(cache.state(pics[0]), ImageState::Ready);
    EXPECT_EQ(cache.state(pics[2]), ImageState::Ready);
    EXPECT_EQ(cache.generation(pics[1]), generationOf1); // letting go does not redraw the tiles that show it

    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(cache.image(pics[size_t(i)], drawn, true).pixelColor(50, 50), hue(i));
            EXPECT_LE(cache.bytes(), cache.budget());
            EXPECT_LE(cache.held(), 3);
        }
    // A smaller budget lets go at once; a picture larger than the whole budget is still drawn.
    cache.setBudget(one);
    EXPECT_LE(cache.bytes(), one);
    cache.setBudget(10);
    EXPECT_EQ(cache.image(pics[5], drawn, true).pixelColor(50, 50), hue(5));
    EXPECT_EQ(cache.held(), 1);
}

TEST(ImageCache, DecodesOffTheUiThreadAndRedrawsWhenMoreDetailLands)
{
    ImageCache cache;
    int ready = 0;
    cache.setReadyCallback([&] { ++ready; });
    const QString src = edge({400, 400});
    const BoardObject a = imageObject(src, QRectF(0, 0, 40, 40));
    const BoardObject b = imageObject(src, QRectF(50, 0, 40, 40));
    const quint64 before = cache.generation(a);
    EXPECT_TRUE(cache.image(a, QSizeF(40, 40), false).isNull()); // a placeholder until it lands
    EXPECT_EQ(cache.state(a), ImageState::Pending);
    cache.waitForAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(cache.state(a), ImageState::Ready);
    EXPECT_NE(cache.generation(a), before);
    const QImage small = cache.image(b, QSizeF(40, 40), false); // the same source: the same decode
    EXPECT_LT(small.width(), 60);
    EXPECT_EQ(cache.decodes(), 1);

    // Zoomed in: the small picture is drawn until the detailed one lands, which changes the
    // generation (tiles showing it are redrawn).
    const quint64 landed = cache.generation(b);
    EXPECT_EQ(cache.image(b, QSizeF(300, 300), false).size(), small.size());
    cache.waitForAll();
    EXPECT_NE(cache.generation(b), landed);
    EXPECT_GE(cache.image(a, QSizeF(300, 300), false).width(), 300);
    EXPECT_EQ(cache.decodes(), 2);

    const BoardObject path = imageObject(QStringLiteral("C:/x.png"), QRectF(0, 0, 1, 1));
    EXPECT_TRUE(cache.image(path, QSizeF(1, 1), false).isNull());
    EXPECT_EQ(cache.state(path), ImageState::Failed);
    EXPECT_EQ(cache.decodes(), 2);
}

TEST(ImageCache, BackgroundDecodesKeepWhatTheFrameDrew)
{
    // Two pictures over one tile, together above the budget: letting one go when the other
    // lands would make them take turns for ever. What was drawn since the last landing stays.
    const qint64 one = 100 * 100 * 4;
    ImageCache cache(one);
    std::vector<BoardObject> pics;
    for (int i = 0; i < 3; ++i)
        pics.push_back(imageObject(solid({100, 100}, hue(i)), QRectF(0, 0, 100, 100)));
    const QSizeF drawn(100, 100);
    // Frames draw both until both are there (the first may land, and be let go, before the
    // second is asked for): then both stay.
    for (int frame = 0; frame < 3 && cache.held() < 2; ++frame) {
        cache.image(pics[0], drawn, false);
        cache.image(pics[1], drawn, false);
        cache.waitForAll();
    }
    EXPECT_EQ(cache.held(), 2);
    EXPECT_EQ(cache.state(pics[0]), ImageState::Ready);
    EXPECT_EQ(cache.state(pics[1]), ImageState::Ready);
    // A later frame draws another picture only: the budget holds again once it lands.
    cache.image(pics[2], drawn, false);
    cache.waitForAll();
    EXPECT_EQ(cache.held(), 1);
    EXPECT_EQ(cache.state(pics[2]), ImageState::Ready);
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(ImageCache, ForgetsPicturesThatNoObjectHoldsAnyMore)
{
    ImageCache cache;
    const BoardObject kept = imageObject(solid({50, 50}, Qt::red), QRectF(0, 0, 50, 50));
    {
        const BoardObject gone = imageObject(solid({60, 60}, Qt::blue), QRectF(0, 0, 60, 60));
        ASSERT_FALSE(cache.image(gone, {}, true).isNull());
    }
    EXPECT_EQ(cache.size(), 1);
    ASSERT_FALSE(cache.image(kept, {}, true).isNull());
    EXPECT_EQ(cache.size(), 1); // the deleted picture's text and pixels are let go
    EXPECT_EQ(cache.bytes(), 50 * 50 * 4);
}

TEST(ImageDrawer, DecodesForTheDeviceScaleOfThePainter)
{
    RenderCaches caches;
    const BoardObject photo = imageObject(edge({800, 800}), QRectF(10, 10, 50, 50));
    RenderContext ctx;
    ctx.caches = &caches;
    ctx.syncImages = true;
    QImage surface(200, 200, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2); // 50 units on a 2× screen: 100 device pixels
    {
        QPainter p(&surface);
        renderSingleObject(p, photo, ctx);
    }
    const qint64 pixels = caches.images.bytes() / 4;
    EXPECT_GE(pixels, 100 * 100);
    EXPECT_LE(pixels, 120 * 120);
}

TEST(ImagesOnAPage, EveryPictureIsDrawnAndSharpWhenTheyExceedTheBudget)
{
    // 24 pictures of 240 × 180, each drawn over 120 × 90 units: more than the budget holds.
    std::vector<BoardObject> pics;
    for (int i = 0; i < 24; ++i)
        pics.push_back(imageObject(solid({240, 180}, hue(i)), QRectF(30 + (i % 4) * 210, 40 + (i / 4) * 120, 120, 90)));
    const NotebookContent c = notebook(pics);
    const auto centre = [](int i) { return QPointF(90 + (i % 4) * 210, 85 + (i / 4) * 120); };
    const qint64 perPicture = 120 * 90 * 4; // at scale 1, a little more with the rounding up

    RenderCaches caches;
    caches.images.setBudget(5 * perPicture);
    const QImage page = renderPageImage(c, 0, 1, Theme::Light, &caches);
    for (int i = 0; i < 24; ++i) {
        const QPointF at = centre(i) - QPointF(0, getPageTopY(0));
        EXPECT_TRUE(near(page.pixelColor(at.toPoint()), hue(i))) << "picture " << i;
    }
    EXPECT_LE(caches.images.bytes(), caches.images.budget());

    // The board's tiles, each picture decoded as its tile needs it.
    RenderCaches board;
    board.images.setBudget(5 * perPicture);
    ViewTransform view;
    view.surface = QSizeF(1000, 800);
    view.pan = QPointF(50, 0);
    RenderOptions opt;
    opt.caches = &board;
    opt.syncImages = true;
    opt.overlays = false;
    QImage frame(1000, 800, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame);
        renderScene(p, c, view, opt);
    }
    for (int i = 0; i < 24; ++i)
        EXPECT_TRUE(near(frame.pixelColor((centre(i) + view.pan).toPoint()), hue(i))) << "tile picture " << i;
    EXPECT_LE(board.images.bytes(), board.images.budget());
}

TEST(ImagesOnAPage, StaySharpAtEveryZoom)
{
    // A large picture with a sharp edge, drawn at two scales through the same caches: the edge
    // stays within a couple of device pixels (a decode too small for the zoom would smear it).
    const BoardObject photo = imageObject(edge({3000, 3000}, "JPEG"), QRectF(100, 100, 200, 200));
    const NotebookContent c = notebook({photo});
    RenderCaches caches;
    for (double scale : {1.0, 3.0, 1.0}) {
        const QImage page = renderPageImage(c, 0, scale, Theme::Light, &caches);
        const int y = int((200 - getPageTopY(0)) * scale);
        EXPECT_LE(edgeWidth(page, y, int(110 * scale), int(290 * scale)), 2) << "scale " << scale;
    }
    EXPECT_EQ(caches.images.decodes(), 2); // back at scale 1, the detailed decode serves
}
