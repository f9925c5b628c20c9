/*
 * Checks the renderer end to end by painting into QImages and reading pixels. Helpers build stroke
 * and image objects as JSON, PNG data URLs and a header-only PNG, and frame() paints a 1280 × 800
 * view with the page centred, so page x lands at 190 + x and, unscrolled, page 0's top at row 24.
 * Most scene tests run once without and once with caches so both paths are held to the same
 * pixels; others count tile renders, compare live and full frames, and probe image decoding,
 * drawer dispatch, text layout and laser fading.
 */
#include "board/render/SceneRenderer.h"
#include "board/render/ImageCache.h"
#include "board/render/ImageDecode.h"
#include "board/render/LaserTrail.h"
#include "board/render/ObjectRenderer.h"
#include "board/render/RenderCaches.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <algorithm>

using namespace brivo;
using namespace brivo::board;

namespace {

// Counter that gives each built object a distinct id.
int g_ids = 0;

// Thirteen points evenly spaced from a to b, each with pressure 0.5.
BoardObject line(QPointF a, QPointF b, const QString& nib = "pen_smooth", double lw = 4)
{
    JsonArray pts;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const QPointF q = a + (b - a) * (double(i) / n);
        pts.emplace_back(JsonObject{{"x", q.x()}, {"y", q.y()}, {"p", 0.5}});
    }
    return BoardObject(JsonObject{{"id", QStringLiteral("obj_%1").arg(++g_ids)},
                                  {"type", "stroke"},
                                  {"nib", nib},
                                  {"color", "#111827"},
                                  {"lineWidth", lw},
                                  {"points", JsonValue(std::move(pts))}});
}

// Image corners go in as x1, y1, x2, y2; doc adds the document flag.
BoardObject imageObject(const QString& src, QRectF r, bool doc = false)
{
    JsonObject d{{"id", QStringLiteral("obj_%1").arg(++g_ids)},
                 {"type", "image"},
                 {"src", src},
                 {"x1", r.left()},
                 {"y1", r.top()},
                 {"x2", r.right()},
                 {"y2", r.bottom()}};
    if (doc)
        d.set("doc", true);
    return BoardObject(std::move(d));
}

// Encodes a filled picture as a base64 PNG data URL.
QString pngDataUrl(QSize size, QColor fill)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(fill);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Bitwise CRC over the bytes, one bit per step, so the built header chunk carries a checksum
// computed from its type and data.
quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG whose header declares a huge picture (and carries no pixel data).
QString hugePngDataUrl(quint32 w, quint32 h)
{
    // The chunk type and its data form one buffer, since the checksum covers both.
    QByteArray ihdr("IHDR");
    // Width, then height, each written most significant byte first.
    for (quint32 v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.append(char((v >> s) & 0xff));
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append("\x00\x00\x00\x0d", 4);
    png.append(ihdr);
    // The checksum follows the chunk, also most significant byte first.
    const quint32 crc = crc32(ihdr);
    for (int s = 24; s >= 0; s -= 8)
        png.append(char((crc >> s) & 0xff));
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

struct Frame {
    QImage image;
    ViewTransform view;
};

Frame frame(const NotebookContent& c, double scrollY, RenderCaches* caches, double zoom = 1)
{
    Frame f;
    f.view.zoom = zoom;
    f.view.surface = QSizeF(1280, 800);
    f.view.pan = QPointF(std::round((1280 - 900 * zoom) / 2), -scrollY * zoom);
    f.image = QImage(1280, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&f.image);
    RenderOptions opt;
    opt.caches = caches;
    opt.syncImages = true;
    renderScene(p, c, f.view, opt);
    return f;
}

// Three pages, so page indices 0 to 2 are valid.
NotebookContent notebook(std::vector<BoardObject> objs, const QString& paper = "ruled_margin")
{
    NotebookContent c;
    c.paperTemplate = paper;
    c.pageCount = 3;
    c.objects = std::move(objs);
    return c;
}

} // namespace

TEST(SceneRenderer, DeskPaperAndRulingLandWhereTheyShould)
{
    // The same checks bind the uncached and the cached path.
    for (bool cached : {false, true}) {
        RenderCaches caches;
        const Frame f = frame(notebook({}), 0, cached ? &caches : nullptr);
        EXPECT_EQ(f.image.pixelColor(10, 400), QColor("#cfdbe8")) << cached;
        EXPECT_EQ(f.image.pixelColor(190 + 450, 24 + 100), QColor("#fcfcfa")) << cached;
        const QColor margin = f.image.pixelColor(190 + 88, 24 + 400);
        // The margin line at page x 88 reads clearly redder than blue.
        EXPECT_GT(margin.red(), margin.blue() + 20) << cached;
    }
    NotebookContent dark = notebook({}, "chalk_dark");
    const Frame f = frame(dark, 0, nullptr);
    EXPECT_EQ(f.image.pixelColor(10, 400), QColor("#0b1120"));
    EXPECT_EQ(f.image.pixelColor(190 + 450, 24 + 300), QColor("#141c2b"));
}

TEST(SceneRenderer, InkNeverShowsOnTheDeskOrInTheGap)
{
    // A stroke from page 0 across the gap onto page 1, and one running off the page sideways.
    const NotebookContent c =
        notebook({line({450, 1150}, {450, 1400}, "pen_marker", 6), line({800, 1250}, {1100, 1250}, "pen_marker", 6)});
    const NotebookContent empty = notebook({});
    for (bool cached : {false, true}) {
        RenderCaches caches;
        const Frame f = frame(c, 1000, cached ? &caches : nullptr);
        RenderCaches bareCaches;
        // The empty notebook drawn the same way is the reference: any differing pixel in the gap
        // or on the desk is stray ink.
        const Frame bare = frame(empty, 1000, cached ? &bareCaches : nullptr);
        // At scroll 1000 page 0 ends at row 24 + 1260 − 1000 = 284 and page 1 starts at 310; rows
        // 285 to 308 are checked, sparing a row at each edge.
        const int gapTop = int(std::ceil(24 + 1260 - 1000)), gapBottom = int(24 + 1286 - 1000);
        int inked = 0;
        for (int y = gapTop + 1; y < gapBottom - 1; ++y) // the gap
            for (int x = 0; x < 1280; ++x)
                inked += f.image.pixel(x, y) != bare.image.pixel(x, y);
        for (int y = 0; y < 800; ++y) // the desk right of the page
            for (int x = 190 + 901; x < 1280; ++x)
                inked += f.image.pixel(x, y) != bare.image.pixel(x, y);
        EXPECT_EQ(inked, 0) << cached;
        EXPECT_LT(f.image.pixelColor(190 + 450, gapTop - 30).lightness(), 100) << cached;    // page 0 has it
        EXPECT_LT(f.image.pixelColor(190 + 450, gapBottom + 30).lightness(), 100) << cached; // page 1 too
        // The sideways stroke still shows on its part over the page, stored x 800 to 900.
        EXPECT_LT(f.image.pixelColor(190 + 850, 250).lightness(), 100) << cached;
    }
}

TEST(SceneRenderer, TheSameStrokeLooksIdenticalInAFrameAndInAPageImage)
{
    std::vector<BoardObject> objs;
    const char* nibs[] = {"pen_smooth", "pen_fountain", "pen_pencil", "pen_chalk", "pen_neon", "pen_airbrush"};
    double y = 1330;
    for (const char* nib : nibs) {
        // The six strokes span stored y 1330 to 1840, inside the rows compared below page 1's top.
        objs.push_back(line({100, y}, {700, y + 60}, QString::fromLatin1(nib), 3));
        y += 90;
    }
    const NotebookContent c = notebook(objs, "blank");
    const QImage page = renderPageImage(c, 1, 1, Theme::Light);
    ASSERT_EQ(page.size(), QSize(900, 1260));
    RenderCaches caches;
    for (RenderCaches* cache : {&caches}) {    // the board's frames draw through the tile cache
        const Frame f = frame(c, 1300, cache); // page 1 top at view y 10
        int differing = 0, far = 0;
        // Rows 0 to 779 of page 1 fit in the frame below row 10.
        for (int py = 0; py < 780; ++py) {
            for (int px = 0; px < 900; ++px) {
                const QRgb a = f.image.pixel(190 + px, 10 + py), b = page.pixel(px, py);
                differing += a != b;
                // far counts pixels whose summed channel difference exceeds 12; differing counts
                // any difference and is only reported.
                far += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 12;
            }
        }
        // Tiles and plain vector drawing may differ from the page image only by antialiasing
        // rounding at tile edges and in blurred glows, never by a visible amount.
        EXPECT_EQ(far, 0) << (cache ? "tiles" : "vector") << ", " << differing << " pixels differ slightly";
    }
}

TEST(SceneRenderer, PageImageIsExactlyThePage)
{
    NotebookContent c = notebook({line({10, 30}, {890, 1270}, "pen_marker", 5)});
    const QImage img = renderPageImage(c, 0, 0.5, Theme::Dark);
    // Scale 0.5 halves the 900 × 1260 page.
    ASSERT_EQ(img.size(), QSize(450, 630));
    EXPECT_EQ(img.pixelColor(400, 20), QColor("#fcfcfa")); // paper, even in the dark theme
    EXPECT_LT(img.pixelColor(225, 315).lightness(), 120);  // the diagonal stroke
    // Page 3 lies past the three pages, and a NaN scale is rejected.
    EXPECT_TRUE(renderPageImage(c, 3, 1, Theme::Light).isNull());
    EXPECT_TRUE(renderPageImage(c, -1, 1, Theme::Light).isNull());
    EXPECT_TRUE(renderPageImage(c, 0, std::nan(""), Theme::Light).isNull());
    c.pageRot.insert(0, 90);
    // A quarter turn swaps width and height.
    EXPECT_EQ(renderPageImage(c, 0, 1, Theme::Light).size(), QSize(1260, 900));
}

TEST(SceneRenderer, PageImagesDrawnFromPoolJobsNeverWaitOnEachOther)
{
    // Covers and exports draw pages from jobs of Qt's global pool; each page's bands must not
    // queue behind those very jobs, or every pool thread waits forever.
    std::vector<BoardObject> objs;
    for (int i = 0; i < 40; ++i)
        objs.push_back(line({60, 40.0 + 30 * i}, {840, 60.0 + 30 * i}, "pen_smooth", 3));
    const NotebookContent c = notebook(objs);
    // Two more jobs than global threads keeps every global thread busy with more queued behind.
    const int jobs = QThreadPool::globalInstance()->maxThreadCount() + 2;
    std::vector<QFuture<QImage>> pages;
    for (int i = 0; i < jobs; ++i)
        pages.push_back(QtConcurrent::run([&c] { return renderPageImage(c, 0, 0.5, Theme::Light); }));
    QElapsedTimer waited;
    waited.start();
    const auto allDone = [&] {
        return std::all_of(pages.begin(), pages.end(), [](const QFuture<QImage>& f) { return f.isFinished(); });
    };
    // Polls against a deadline so a deadlock fails the test instead of hanging it.
    while (!allDone() && waited.elapsed() < 30000)
        QThread::msleep(5);
    ASSERT_TRUE(allDone()) << "page images still waiting after 30 s";
    // Each page comes out whole at scale 0.5.
    for (QFuture<QImage>& f : pages)
        EXPECT_EQ(f.result().size(), QSize(450, 630));
}

// A surface placed inside a window, as the board's canvas sits beside the side bar and under
// the top bar.
struct SurfaceWidget : QWidget {
    NotebookContent content;
    RenderCaches caches;
    ViewTransform view;
    // Paints with the widget's own caches on each paint event, as the canvas does.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        RenderOptions opt;
        opt.caches = &caches;
        opt.syncImages = true;
        renderScene(p, content, view, opt);
    }
};

TEST(SceneRenderer, ASurfaceInsideAWindowDrawsWhereItStands)
{
    QWidget window;
    window.resize(900, 600);
    auto* surface = new SurfaceWidget;
    surface->setParent(&window);
    surface->setGeometry(76, 70, 700, 500);
    surface->content = notebook({line({100, 200}, {500, 200}, "pen_smooth", 6)});
    surface->view.surface = QSizeF(700, 500);
    surface->view.pan = QPointF(-50, -100);
    window.show();
    // The surface grabbed alone must match, pixel for pixel, its region of the grabbed window, so
    // drawing honours the widget's offset.
    const QImage alone = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage inWindow = window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(76, 70, 700, 500);
    ASSERT_EQ(alone.size(), inWindow.size());
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            differing += alone.pixel(x, y) != inWindow.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_LT(QColor(inWindow.pixel(250, 100)).lightness(), 120); // the stroke, at pan + its place
}

TEST(SceneRenderer, RotatedPagesDrawTheirContentTurned)
{
    NotebookContent c = notebook({line({200, 654}, {700, 654}, "pen_marker", 6)});
    c.pageRot.insert(0, 90);
    const Frame f = frame(c, 0, nullptr);
    // Offsets inside the turned page scale by k = 900 / 1260, about 0.714.
    const double k = kPageW / kPageH;
    const double centreY = 24 + kQuarterTurnH / 2;
    // The horizontal stroke comes out vertical: ink 150 k below the centre, paper 150 k to its
    // right.
    EXPECT_LT(f.image.pixelColor(190 + 450, int(centreY + 150 * k)).lightness(), 100); // now vertical
    EXPECT_GT(f.image.pixelColor(190 + 450 + 150 * k, int(centreY)).lightness(), 200);
    // Page 1 starts right under the shrunk page 0.
    EXPECT_EQ(f.image.pixelColor(190 + 450, int(24 + kQuarterTurnH + 26 + 100)), QColor("#fcfcfa"));
}

TEST(SceneRenderer, TilesAreRedrawnOnlyWhereContentChanged)
{
    RenderCaches caches;
    NotebookContent c = notebook({line({100, 100}, {200, 120})});
    frame(c, 0, &caches);
    // renders() counts tiles drawn so far; a first frame draws some.
    const int first = caches.tiles.renders();
    EXPECT_GT(first, 0);
    frame(c, 0, &caches);
    EXPECT_EQ(caches.tiles.renders(), first);          // warm: nothing redrawn
    c.objects.push_back(line({700, 700}, {800, 720})); // one tile away from the first
    const Frame after = frame(c, 0, &caches);
    // A stroke in another tile redraws only that tile.
    EXPECT_EQ(caches.tiles.renders(), first + 1);
    EXPECT_LT(after.image.pixelColor(190 + 750, 710).lightness(), 100);
    // with() yields an edited object, and only its tile is redrawn.
    c.objects[0] = c.objects[0].with("lineWidth", 12.0); // an edit (new revision) redraws its tile
    frame(c, 0, &caches);
    EXPECT_EQ(caches.tiles.renders(), first + 2);
    // Zoom 1.5 needs tiles at another scale.
    frame(c, 0, &caches, 1.5); // another zoom: other tiles
    EXPECT_GT(caches.tiles.renders(), first + 2);
}

TEST(SceneRenderer, LiveFramesDrawTheDraftOverThePenCache)
{
    RenderCaches caches;
    NotebookContent c = notebook({line({100, 100}, {800, 1000})});
    const BoardObject draft = line({100, 600}, {800, 600}, "pen_smooth", 5);
    ViewTransform view;
    view.surface = QSizeF(1280, 800);
    view.pan = QPointF(190, 0);
    RenderOptions opt;
    opt.caches = &caches;
    opt.draft = &draft;
    // The pen cache is built at the given view before any live frame.
    beginLiveStroke(c, view, opt);
    QImage live(1280, 800, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&live);
        ASSERT_TRUE(renderLiveFrame(p, c, view, opt));
    }
    QImage full(1280, 800, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&full);
        // The reference is the full scene with overlays off, the same options the snapshot used.
        RenderOptions o = opt;
        o.overlays = false;
        renderScene(p, c, view, o);
    }
    // A live frame must equal, bit for bit, the full scene without overlays.
    EXPECT_EQ(live, full);
    EXPECT_LT(live.pixelColor(190 + 450, 600).lightness(), 100);
    ViewTransform moved = view;
    // A 10-unit pan moves the view, so the cached snapshot no longer fits.
    moved.pan.ry() -= 10;
    QPainter p(&live);
    EXPECT_FALSE(renderLiveFrame(p, c, moved, opt)); // the view changed: a full frame is needed
}

TEST(Images, OnlyPngAndJpegDataUrlsAreDecoded)
{
    // A 4 × 3 PNG decodes to its size; every other source below must come back null.
    EXPECT_EQ(decodeImageSrc(pngDataUrl({4, 3}, Qt::red)).size(), QSize(4, 3));
    for (const QString& src :
         {QStringLiteral("/etc/hostname"), QStringLiteral("file:///etc/hostname"), QStringLiteral("https://example.com/a.png"),
          QStringLiteral("data:image/svg+xml;base64,PHN2Zz4="), QStringLiteral("data:image/png;base64,!!!notbase64"),
          QStringLiteral("data:image/png;base64,AAAA"), QString()})
        EXPECT_TRUE(decodeImageSrc(src).isNull()) << src.toStdString();
    QElapsedTimer t;
    t.start();
    // A header claiming 100000 × 100000 pixels must be refused within two seconds.
    EXPECT_TRUE(decodeImageSrc(hugePngDataUrl(100000, 100000)).isNull());
    EXPECT_LT(t.elapsed(), 2000);
}

TEST(Images, AreDrawnStretchedWithTheDocumentFrame)
{
    const QString red = pngDataUrl({8, 8}, Qt::red);
    NotebookContent c =
        notebook({imageObject(red, QRectF(400, 200, 100, 100)), imageObject(red, QRectF(100, 500, 200, 200), true),
                  imageObject(QStringLiteral("data:image/png;base64,broken"), QRectF(100, 900, 100, 100))});
    const QImage img = renderPageImage(c, 0, 1, Theme::Light);
    // The 8 × 8 red picture is stretched over its 100 × 100 box.
    EXPECT_EQ(img.pixelColor(450, 226), QColor(Qt::red));
    const QColor frameEdge = img.pixelColor(100, 526); // the document frame darkens the edge
    EXPECT_LT(frameEdge.red(), 255);
    const QColor placeholder = img.pixelColor(150, 926); // the broken one leaves a light mark
    EXPECT_NE(placeholder, QColor("#fcfcfa"));
    // Not plain paper, yet light: lightness above 200.
    EXPECT_GT(placeholder.lightness(), 200);
}

TEST(ObjectRenderer, DispatchesByKindAndSkipsUnknownKinds)
{
    auto draw = [](const BoardObject& o) {
        QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        // A default context: no caches, light theme, light paper.
        renderSingleObject(p, o, RenderContext{});
        return img;
    };
    QImage white(100, 100, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    const BoardObject table(JsonObject{{"id", "t"}, {"type", "sticky_note"}, {"x1", 0}, {"y1", 0}, {"x2", 50}, {"y2", 50}});
    // An unregistered type draws nothing, leaving the image white.
    EXPECT_EQ(draw(table), white);
    EXPECT_FALSE(hasObjectDrawer("sticky_note"));
    // Once a drawer is registered for the type, dispatch reaches it.
    registerObjectDrawer(
        "sticky_note", [](QPainter& p, const BoardObject&, const RenderContext&) { p.fillRect(QRect(0, 0, 10, 10), Qt::black); });
    EXPECT_EQ(draw(table).pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(draw(BoardObject(JsonObject{{"id", "x"}})), white); // no type at all
}

TEST(TextDrawer, DrawsEachLineAtTheLinePitchAndTurnsWithTrot)
{
    auto text = [](double trot) {
        JsonObject d{{"id", "t"},      {"type", "text"},    {"x", 100}, {"y", 100}, {"text", "Tiếng Việt\nDòng hai"},
                     {"fontSize", 30}, {"color", "#111827"}};
        if (trot != 0)
            d.set("trot", trot);
        return BoardObject(std::move(d));
    };
    auto inkRows = [](const QImage& img, int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += img.pixelColor(x, y).lightness() < 150;
        return n;
    };
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        renderSingleObject(p, text(0), RenderContext{});
    }
    EXPECT_GT(inkRows(img, 100, 300, 100, 100 + 38), 50); // line one
    // 1.42 × 30 = 42.6, so line two starts near row 143.
    EXPECT_GT(inkRows(img, 100, 300, 143, 143 + 38), 50); // line two at 1.42 × 30
    // No ink above the first line's top.
    EXPECT_EQ(inkRows(img, 0, 400, 0, 95), 0);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        renderSingleObject(p, text(90), RenderContext{});
    }
    EXPECT_GT(inkRows(img, 20, 100, 100, 300), 50); // turned clockwise, below and left
    // Nothing right of x 100 once turned.
    EXPECT_EQ(inkRows(img, 100, 400, 0, 400), 0);
}

TEST(LaserTrails, FadeOutWithinTheirTime)
{
    std::vector<LaserTrail> trails(1);
    trails[0].points = {{{10, 10}, 0}, {{20, 10}, 500}, {{30, 10}, 1000}};
    EXPECT_DOUBLE_EQ(laserStrength(800), 0.75);
    // At 1700 the point laid at 0 has gone while the other two remain, and the call reports trails
    // left.
    EXPECT_TRUE(pruneLaserTrails(trails, 1700));
    EXPECT_EQ(trails[0].points.size(), 2u);
    // At 2700 every point has gone, the trail is removed and false is returned.
    EXPECT_FALSE(pruneLaserTrails(trails, 2700));
    EXPECT_TRUE(trails.empty());
    std::vector<LaserTrail> drawing(1);
    drawing[0].drawing = true;
    // A trail still being drawn is kept.
    EXPECT_TRUE(pruneLaserTrails(drawing, 0));

    LaserTrail odd;
    odd.color = "red";
    odd.points = {{{10, 50}, 1000}, {{90, 50}, 1000}};
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    drawLaserTrails(p, {odd}, 1000);
    p.end();
    // Reads just below the line at y 50, where only glow can reach.
    const QColor glow = img.pixelColor(50, 54);
    EXPECT_GT(glow.red(), glow.blue() + 60); // 255, 38, 84
}
