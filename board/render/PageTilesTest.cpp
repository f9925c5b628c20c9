/*
 * Tests tile damage and checks that tiled frames match frames drawn without tiles. The tests build
 * seeded random pages of strokes and render them into a 1280 × 800 image with shared or fresh
 * RenderCaches. Partial redraws after edits, undo, page turns and warm frames are each compared
 * pixel by pixel with a frame drawn from nothing.
 */
#include "board/render/PageTileCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>

using namespace brivo;
using namespace brivo::board;

namespace {

BoardObject scribble(const QString& id, std::mt19937& rng, const QString& nib = "pen_smooth", const QString& colour = "#111827")
{
    // Each stroke is a 30-point random walk that drifts right by 2 per step on average, clamped to
    // 0–900 by 0–1260.
    std::uniform_real_distribution<double> x(40, 860), y(60, 1200), d(-4, 4);
    double px = x(rng), py = y(rng);
    JsonArray pts;
    for (int i = 0; i < 30; ++i) {
        px = std::clamp(px + d(rng) + 2, 0.0, 900.0);
        py = std::clamp(py + d(rng), 0.0, 1260.0);
        pts.emplace_back(JsonObject{{"x", px}, {"y", py}, {"p", 0.5}});
    }
    return BoardObject(JsonObject{{"id", id},
                                  {"type", "stroke"},
                                  {"nib", nib},
                                  {"color", colour},
                                  {"lineWidth", 3.0},
                                  {"points", JsonValue(std::move(pts))}});
}

NotebookContent densePage(int strokes)
{
    NotebookContent c;
    c.paperTemplate = "ruled_margin";
    c.pageCount = 2;
    // A fixed seed makes every call produce the same page, so two calls can be compared.
    std::mt19937 rng(11);
    const char* nibs[] = {"pen_smooth", "pen_marker", "pen_brush", "pen_fountain", "pen_highlighter", "pen_pencil"};
    for (int i = 0; i < strokes; ++i)
        c.objects.push_back(scribble(QStringLiteral("s%1").arg(i), rng, QString::fromLatin1(nibs[i % 6])));
    return c;
}

QImage frame(const NotebookContent& c, RenderCaches& caches, double zoom = 1, bool tiles = true)
{
    ViewTransform v;
    v.zoom = zoom;
    v.surface = QSizeF(1280, 800);
    // At zoom 1 this pans by round(190) = 190, which centres a 900-wide page in the 1280-wide
    // surface.
    v.pan = QPointF(std::round((1280 - 900 * zoom) / 2), -100 * zoom);
    QImage img(1280, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    RenderOptions opt;
    opt.caches = &caches;
    // Images are decoded synchronously, so a frame does not show placeholders that depend on
    // timing.
    opt.syncImages = true;
    // With tiles false the scene is drawn directly, which gives the reference picture.
    opt.useTiles = tiles;
    renderScene(p, c, v, opt);
    return img;
}

// Pixels of a and b that differ by more than `tolerance` in any channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Each pixel adds 1 when any of its four channels is off by more than the tolerance.
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                 || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance;
        }
    return n;
}

} // namespace

TEST(PageTiles, DamageIsTheBoxesOfWhatChanged)
{
    // Four disjoint boxes, so each expected damage list names exactly which objects changed.
    const QRectF a(0, 0, 10, 10), b(50, 50, 10, 10), c(100, 0, 5, 5), d(0, 100, 5, 5);
    const std::vector<TileItem> before{{1, a}, {2, b}, {3, c}};
    struct Case {
        const char* what;
        std::vector<TileItem> after;
        std::optional<std::vector<QRectF>> damage;
    };
    // In "new revision", key 2 is replaced by 5, so the old box b and the new box d are both
    // damage. In "cut in two", key 2 leaves and 6 and 7 arrive, giving b, b and d. "reordered"
    // changes the kept order. "changed without a box" adds key 8 with no box.
    const Case cases[] = {
        {"unchanged", before, std::vector<QRectF>{}},
        {"added on top", {{1, a}, {2, b}, {3, c}, {4, d}}, std::vector<QRectF>{d}},
        {"inserted in the middle", {{1, a}, {4, d}, {2, b}, {3, c}}, std::vector<QRectF>{d}},
        {"removed", {{1, a}, {3, c}}, std::vector<QRectF>{b}},
        {"new revision", {{1, a}, {5, d}, {3, c}}, std::vector<QRectF>{b, d}},
        {"cut in two", {{1, a}, {6, b}, {7, d}, {3, c}}, std::vector<QRectF>{b, b, d}},
        {"reordered", {{2, b}, {1, a}, {3, c}}, std::nullopt},
        {"changed without a box", {{1, a}, {2, b}, {8, std::nullopt}}, std::nullopt},
    };
    for (const Case& k : cases) {
        auto got = tileDamage(before, k.after);
        ASSERT_EQ(got.has_value(), k.damage.has_value()) << k.what;
        if (!got)
            continue;
        auto want = *k.damage;
        // tileDamage lists the boxes from before first and then those from after, so both lists
        // are sorted before they are compared.
        const auto order = [](const QRectF& l, const QRectF& r) {
            return std::make_tuple(l.x(), l.y(), l.width()) < std::make_tuple(r.x(), r.y(), r.width());
        };
        std::sort(got->begin(), got->end(), order);
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(*got, want) << k.what;
    }
}

// Every kind of edit redraws only part of the held tiles, and the frame equals a frame drawn
// from nothing: cutting a stroke, removing one, recolouring one, adding one, undoing all.
TEST(PageTiles, PartialRedrawEqualsAFullRedraw)
{
    const NotebookContent original = densePage(400);
    RenderCaches caches;
    const QImage first = frame(original, caches);
    NotebookContent c = original;
    std::mt19937 rng(5);
    // A cut: the stroke's first part keeps its id (new revision), the rest becomes a new stroke.
    JsonArray head = c.objects[10].value(u"points").array();
    // The head keeps points 0–13 and the tail starts at point 15.
    JsonArray tail(head.begin() + 15, head.end());
    head.resize(14);
    c.objects[10] = c.objects[10].with("points", JsonValue(std::move(head)));
    c.objects.insert(c.objects.begin() + 11, c.objects[10].with("id", "cut").with("points", JsonValue(std::move(tail))));
    c.objects.erase(c.objects.begin() + 40);                              // removed
    c.objects[70] = c.objects[70].with("color", "#dc2626");               // recoloured
    c.objects.push_back(scribble("added", rng, "pen_marker", "#2563eb")); // a new stroke on top
    // The frame after these edits must reuse held tiles, and the partial counter shows that it
    // did.
    const int partialBefore = caches.tiles.partialRenders();
    const QImage edited = frame(c, caches);
    EXPECT_GT(caches.tiles.partialRenders(), partialBefore);
    RenderCaches fresh;
    // A fresh cache draws every tile whole, so it is the reference for the partial redraw.
    EXPECT_EQ(differing(edited, frame(c, fresh)), 0);
    EXPECT_GT(differing(edited, first), 0);

    // The objects are back at their original revisions. The tiles have to be redrawn where the
    // edits were, and the result must match the first frame.
    const QImage undone = frame(original, caches); // undo restores the objects as they were
    EXPECT_EQ(differing(undone, first), 0);

    // Tiles updated in place are counted once: the cache does not believe itself full.
    qint64 held = 0;
    for (int i = 0; i < 40; ++i) {
        // The line width cycles through 2, 3 and 4. Each frame changes stroke 5 in place, so only
        // the tiles it touches are partly redrawn.
        c.objects[5] = c.objects[5].with("lineWidth", 2.0 + i % 3);
        frame(c, caches);
        if (i == 0)
            held = caches.tiles.pixels();
    }
    // If partial updates counted a tile's pixels twice, this total would grow on each frame and
    // push out other tiles.
    EXPECT_EQ(caches.tiles.pixels(), held);
}

TEST(PageTiles, AFrameMatchesThePageImageAtItsScale)
{
    const NotebookContent c = densePage(300);
    for (double zoom : {1.0, 2.0}) {
        RenderCaches caches;
        const QImage f = frame(c, caches, zoom);
        const QImage page = renderPageImage(c, 0, zoom, Theme::Light);
        // The expected page position uses the frame's pan plus a page offset of 24 · zoom.
        const int left = int(std::round((1280 - 900 * zoom) / 2)), top = int(std::round(-100 * zoom + 24 * zoom));
        int far = 0, compared = 0;
        for (int y = std::max(0, top); y < std::min(800, top + page.height()); ++y)
            for (int x = std::max(0, left); x < std::min(1280, left + page.width()); ++x, ++compared) {
                const QRgb a = f.pixel(x, y), b = page.pixel(x - left, y - top);
                // A pixel counts as far when the sum of its RGB channel differences exceeds 12. At
                // most one in 2000 compared pixels may be far.
                far += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 12;
            }
        // Guards against an overlap so small that the comparison would pass on almost nothing.
        EXPECT_GT(compared, 100000) << zoom;
        EXPECT_LE(far, compared / 2000) << "zoom " << zoom;
    }
}

// A turned page draws from tiles of its own: the same picture as drawing it directly, tiles
// kept for warm frames, and no tile of one turn shown for another.
TEST(PageTiles, TurnedPagesDrawFromTilesAsTheyWouldDirectly)
{
    NotebookContent c = densePage(300);
    RenderCaches caches;
    // The sequence goes back to 0 and then to 90 again, so the later frames are checked against
    // tiles already held from earlier turns.
    for (int turn : {90, 180, 270, 0, 90}) {
        if (turn)
            c.pageRot.insert(0, turn);
        else
            c.pageRot.remove(0);
        for (double zoom : {1.0, 1.5}) {
            const QImage tiled = frame(c, caches, zoom);
            RenderCaches none;
            const QImage direct = frame(c, none, zoom, false);
            // Up to 204 pixels may differ by more than 24, which allows for antialiasing at tile
            // seams.
            EXPECT_LE(differing(tiled, direct, 24), 1280 * 800 / 5000) << turn << " at zoom " << zoom;
            if (turn) {
                // A turned page must really look different from the unturned page, or the
                // comparison above would prove nothing.
                EXPECT_GT(differing(tiled, frame(densePage(300), none, zoom, false), 24), 1000) << "turned " << turn;
            }
        }
    }
    // Warm: the same view again draws no tile.
    const int renders = caches.tiles.renders();
    // The last state of the loop was turn 90 at zoom 1.5, so every tile this frame needs is
    // already held.
    frame(c, caches, 1.5);
    EXPECT_EQ(caches.tiles.renders(), renders);
    // Edits on the turned page redraw the turned tiles only where they changed.
    c.objects[70] = c.objects[70].with("color", "#dc2626");
    c.objects.erase(c.objects.begin() + 40);
    const int partial = caches.tiles.partialRenders();
    const QImage edited = frame(c, caches, 1.5);
    EXPECT_GT(caches.tiles.partialRenders(), partial);
    RenderCaches none;
    EXPECT_LE(differing(edited, frame(c, none, 1.5, false), 24), 1280 * 800 / 5000);
}
