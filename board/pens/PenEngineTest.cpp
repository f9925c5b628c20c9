/*
 * Tests the pen engine by rendering stroke objects into images and counting or measuring the ink.
 * stroke builds a stroke BoardObject from points, writing pressure only when one is given. render
 * draws it at a scale without a geometry cache, and inked and runLength measure the result. The
 * tests cover the pen table, every pen's tap and line, disc widths, dashes, the pressure law, nib
 * shape, tilt, repeatable art brushes, malformed input, point reading and thinning, the geometry
 * cache, and live against committed brushes.
 */
#include "board/pens/PenEngine.h"
#include "board/pens/DashPattern.h"
#include "board/pens/PenDrawers.h"
#include "board/pens/PenTable.h"
#include "board/pens/StrokeGeometryCache.h"

#include <QElapsedTimer>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brivo;
using namespace brivo::board;

namespace {

struct Pt {
    // p = -1 marks a point without pressure.
    double x, y, p = -1;
};

BoardObject stroke(const QString& nib, std::vector<Pt> pts, double lw = 2.5, const QString& colour = "#111827",
                   std::initializer_list<JsonObject::Member> extra = {})
{
    JsonArray arr;
    for (const Pt& p : pts) {
        JsonObject o{{"x", p.x}, {"y", p.y}};
        // Only non-negative pressures are written, so the default leaves the point with no "p"
        // key.
        if (p.p >= 0)
            o.set("p", p.p);
        arr.emplace_back(std::move(o));
    }
    JsonObject d{{"id", "obj_t"},   {"type", "stroke"}, {"nib", nib},
                 {"color", colour}, {"lineWidth", lw},  {"points", JsonValue(std::move(arr))}};
    for (const auto& m : extra)
        d.set(m.first, m.second);
    return BoardObject(std::move(d));
}

QImage render(const BoardObject& obj, QSize size = {200, 200}, double scale = 1, bool dark = false, QColor bg = Qt::white,
              bool live = false)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(bg);
    QPainter p(&img);
    p.scale(scale, scale);
    // A null cache makes committed strokes build their geometry fresh, as live ones do.
    renderStrokeObject(p, obj, PenContext{dark, live}, nullptr);
    return img;
}

int inked(const QImage& img, QColor bg = Qt::white)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) != bg;
    return n;
}

// Length of the inked run along a row or column through (x, y).
int runLength(const QImage& img, int x, int y, bool vertical, int maxLightness = 200)
{
    // Every pixel on the whole row or column darker than maxLightness is counted, including
    // separate runs.
    auto inkAt = [&](int i) {
        const QColor c = vertical ? img.pixelColor(x, i) : img.pixelColor(i, y);
        return c.lightness() < maxLightness;
    };
    int n = 0;
    for (int i = 0; i < (vertical ? img.height() : img.width()); ++i)
        n += inkAt(i);
    return n;
}

} // namespace

TEST(PenTable, HoldsTheTwentyFivePens)
{
    EXPECT_EQ(allPens().size(), 25u);
    int art = 0;
    for (const PenSpec& p : allPens()) {
        art += p.artBrush;
        EXPECT_EQ(p.artBrush, findArtBrush(QString::fromLatin1(p.id)) != nullptr) << p.id;
    }
    // Of the 25 pens, 15 are art brushes, and each flag must agree with findArtBrush.
    EXPECT_EQ(art, 15);
    EXPECT_EQ(findPen(u"pen_chalk")->bucket, WidthBucket::Chalk);
    EXPECT_EQ(defaultBucketWidth(WidthBucket::Highlighter), 5);
}

TEST(PenEngine, EveryPenLeavesAMarkForASingleTap)
{
    for (const PenSpec& pen : allPens()) {
        // Scale 4 magnifies the tap so more than 12 pixels differ from white.
        const QImage img = render(stroke(QString::fromLatin1(pen.id), {{25, 25, 0.5}}), {200, 200}, 4);
        EXPECT_GT(inked(img), 12) << pen.id;
    }
    EXPECT_GT(inked(render(stroke("pen_unknown", {{100, 100}}))), 0);
}

TEST(PenEngine, EveryPenDrawsALine)
{
    for (const PenSpec& pen : allPens()) {
        const QImage img = render(stroke(QString::fromLatin1(pen.id), {{20, 100, 0.4}, {90, 80, 0.6}, {180, 110, 0.8}}));
        EXPECT_GT(inked(img), 150) << pen.id;
        EXPECT_EQ(img.pixelColor(100, 190), QColor(Qt::white)) << pen.id; // and nothing far away
    }
}

TEST(PenEngine, OnePointStrokesAreDiscsOfTheirWidth)
{
    // 0.55·lw for the smooth pen, half of 2.4·lw for the marker; measured at scale 40.
    const QImage smooth = render(stroke("pen_smooth", {{5, 5}}), {400, 400}, 40);
    // Radius 0.55·2.5 = 1.375 world units gives a diameter of 2.75, which is 110 pixels at scale
    // 40. The marker's 2.4·2.5 = 6 gives 240.
    EXPECT_NEAR(runLength(smooth, 200, 200, false), 110, 2);
    EXPECT_NEAR(runLength(smooth, 200, 200, true), 110, 2);
    const QImage marker = render(stroke("pen_marker", {{5, 5}}), {400, 400}, 40);
    EXPECT_NEAR(runLength(marker, 200, 200, false), 240, 2);
}

TEST(PenEngine, HighlighterIsYellowAndNeverDarkensWhereItCrossesItself)
{
    // A loop that crosses itself at (100, 100).
    const BoardObject loop = stroke("pen_highlighter", {{40, 100}, {160, 100}, {160, 160}, {100, 160}, {100, 40}}, 5);
    const QImage img = render(loop);
    const QColor single = img.pixelColor(60, 100);
    EXPECT_NEAR(single.red(), 253, 2);
    EXPECT_NEAR(single.green(), 239, 2);
    EXPECT_NEAR(single.blue(), 181, 2);
    // The crossing matches a single pass because the one filled outline is not drawn twice there.
    EXPECT_EQ(img.pixelColor(100, 100), img.pixelColor(60, 100));
    // lw 5 gives max(15, 25) = 25 pixels at scale 1.
    EXPECT_NEAR(runLength(img, 60, 0, true, 250), 25, 1); // width max(15, 5·lw)

    // On dark paper the main ink still highlights yellow.
    const QImage dark = render(loop, {200, 200}, 1, true, QColor("#141c2b"));
    const QColor onDark = dark.pixelColor(60, 100);
    EXPECT_GT(onDark.red(), onDark.blue() + 40);
}

TEST(PenEngine, DashLengthsAreWorldUnits)
{
    EXPECT_EQ(dashPattern(u"dashed", 2.5), (std::vector<double>{8, 5.5}));
    const auto dotted = dashPattern(u"dotted", 1); // widths under 1.5 count as 1.5
    ASSERT_EQ(dotted.size(), 2u);
    EXPECT_DOUBLE_EQ(dotted[1], 3);
    EXPECT_TRUE(dashPattern(u"wavy", 2.5).empty());
    // A dashed smooth stroke of lw 2.5 at scale 4: period 13.5 units, dash 8 + 2.5 of round caps.
    const QImage img = render(stroke("pen_smooth", {{2, 10}, {98, 10}}, 2.5, "#111827", {{"dashStyle", "dashed"}}), {400, 80}, 4);
    std::vector<int> starts;
    bool prev = false;
    for (int x = 0; x < img.width(); ++x) {
        // lightness < 128 samples the middle row, world y 10 at scale 4.
        const bool on = img.pixelColor(x, 40).lightness() < 128;
        if (on && !prev)
            starts.push_back(x);
        prev = on;
    }
    ASSERT_GE(starts.size(), 4u);
    // Starts 1 and 2 are compared: 13.5 world units × 4 = 54 pixels.
    EXPECT_NEAR(starts[2] - starts[1], 54, 2);
}

TEST(PenEngine, PressureLawOnlyForStylusStrokesThatVary)
{
    // At scale 2, pixel columns 60 and 340 are world x 30 and 170, near the low- and high-pressure
    // ends.
    auto thickness = [](const BoardObject& o, int x) { return runLength(render(o, {400, 200}, 2), x, 0, true); };
    const std::vector<Pt> rising{{20, 50, 0.2}, {60, 50, 0.3}, {100, 50, 0.5}, {140, 50, 0.7}, {180, 50, 0.9}};
    const BoardObject stylus = stroke("pen_smooth", rising, 10, "#111827", {{"penInput", true}});
    EXPECT_GT(thickness(stylus, 340) - thickness(stylus, 60), 3); // 1.212·lw against 0.876·lw
    const BoardObject mouse = stroke("pen_smooth", rising, 6);
    // Without penInput the pressure law is off, so the line is even.
    EXPECT_NEAR(thickness(mouse, 340), thickness(mouse, 60), 1);
    const BoardObject steady =
        stroke("pen_smooth", {{20, 50, 0.5}, {100, 50, 0.55}, {180, 50, 0.58}}, 6, "#111827", {{"penInput", true}});
    // Pressures 0.5..0.58 span no more than 0.08, so the width stays even.
    EXPECT_NEAR(thickness(steady, 340), thickness(steady, 60), 1);
}

TEST(PenEngine, FountainNibIsThickAcrossAndThinAlong)
{
    const double a = -38 * M_PI / 180;
    const QPointF along(std::cos(a), std::sin(a));
    // across is along turned 90°. Moving that way sweeps the nib's full length.
    const QPointF across(-along.y(), along.x());
    auto width = [&](QPointF dir) {
        const QPointF c(25, 25), from = c - dir * 20, to = c + dir * 20;
        const BoardObject o = stroke("pen_fountain", {{from.x(), from.y()}, {to.x(), to.y()}}, 2.5);
        const QImage img = render(o, {500, 500}, 10);
        // Ink pixels across the stroke's middle, along the perpendicular of dir.
        const QPointF perp(-dir.y(), dir.x());
        int n = 0;
        // Samples every 0.5 pixel over ±100 pixels of the perpendicular. n·0.5 pixels over scale
        // 10 gives world units.
        for (double t = -100; t <= 100; t += 0.5) {
            const QPointF q = c * 10 + perp * t;
            n += img.pixelColor(int(q.x()), int(q.y())).lightness() < 128;
        }
        return n * 0.5 / 10; // world units
    };
    // half = max(1.7, 0.92·2.5) = 2.3, and absent pressure reads as 0.5, giving a scale of 0.98.
    // The width is about 2·2.3·0.98 = 4.5.
    EXPECT_NEAR(width(across), 2 * 2.3 * (0.62 + 0.72 * 0.5), 0.6);
    // Moving along the nib leaves only a thin ribbon plus the hairline, max(0.85, 0.7) = 0.85
    // wide.
    EXPECT_LT(width(along), 1.3);
}

TEST(PenEngine, TiltWidensAndLightensGrainPens)
{
    auto f = tiltFactors(u"pen_pencil", 0.5);
    EXPECT_DOUBLE_EQ(f.first, 1.625);
    EXPECT_DOUBLE_EQ(f.second, 0.86);
    f = tiltFactors(u"pen_pencil", 0.2);
    // 0.2 is not above 0.22.
    EXPECT_EQ(f, std::make_pair(1.0, 1.0));
    f = tiltFactors(u"pen_chalk", 0.5);
    EXPECT_DOUBLE_EQ(f.first, 1.55);
    EXPECT_DOUBLE_EQ(f.second, 0.9);

    JsonArray pts;
    for (int i = 0; i < 10; ++i)
        pts.emplace_back(JsonObject{{"x", 10.0 * i}, {"y", 5}, {"tl", 0.5}, {"ta", 1.0}});
    JsonObject d{{"type", "stroke"}, {"nib", "pen_pencil"}, {"points", JsonValue(pts)}};
    // penInput is absent, so strokeTilt returns 0 whatever the points hold.
    EXPECT_DOUBLE_EQ(strokeTilt(readStroke(d)), 0); // a mouse stroke has no tilt
    d.set("penInput", true);
    // All ten points tilt 0.5, which is above 0.15, and with n ≤ 40 every point is read.
    EXPECT_DOUBLE_EQ(strokeTilt(readStroke(d)), 0.5);
}

TEST(PenEngine, DashedGrainPensUseTheStrokeDashForTheirGrain)
{
    const std::vector<Pt> line{{10, 50}, {190, 50}};
    const QImage solid = render(stroke("pen_chalk", line, 4));
    const QImage dashed = render(stroke("pen_chalk", line, 4, "#111827", {{"dashStyle", "dashed"}}));
    EXPECT_NE(solid, dashed);
    // With the stroke's dash the gaps of every layer line up: some columns are bare paper.
    int bare = 0;
    // Of columns 20..179, those with no ink anywhere count as bare.
    for (int x = 20; x < 180; ++x)
        bare += runLength(dashed, x, 0, true) == 0;
    EXPECT_GT(bare, 10);
}

TEST(PenEngine, ArtBrushesLookTheSameOnEveryRedraw)
{
    const std::vector<Pt> pts{{20, 30, 0.3}, {60, 120, 0.5}, {120, 60, 0.7}, {180, 170, 0.9}};
    for (const PenSpec& pen : allPens()) {
        if (!pen.artBrush)
            continue;
        const BoardObject o = stroke(QString::fromLatin1(pen.id), pts, 3, "#7c3aed");
        const QImage first = render(o);
        // Neither the zoomed render nor another brush in between may change what this brush draws
        // next.
        render(o, {400, 400}, 2); // another zoom in between changes nothing
        render(stroke("pen_airbrush", {{1, 1}, {50, 50}}));
        EXPECT_EQ(render(o), first) << pen.id;
    }
}

TEST(PenEngine, BadStrokesNeitherCrashNorHang)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QElapsedTimer timer;
    timer.start();
    for (const PenSpec& pen : allPens()) {
        const QString id = QString::fromLatin1(pen.id);
        // An empty point list.
        render(stroke(id, {}));
        // NaN and infinite coordinates.
        render(stroke(id, {{nan, 5}, {10, nan}, {inf, 3}}));
        // A huge width with a NaN point between good ones.
        render(stroke(id, {{10, 10}, {nan, nan}, {50, 50}}, 1e9));
        // A far-away second point.
        render(stroke(id, {{10, 10}, {1e7, 1e7}}, 3));
        // A negative width and an unreadable colour.
        render(stroke(id, {{10, 10}, {60, 60}}, -4, "not a colour"));
    }
    // All 25 pens × 5 bad strokes must finish within 15 seconds.
    EXPECT_LT(timer.elapsed(), 15000);
    // The width is capped and a stroke of no usable points draws nothing.
    EXPECT_LE(readStroke(stroke("pen_smooth", {{1, 1}}, 1e9)).lw, kMaxLineWidth);
    EXPECT_EQ(inked(render(stroke("pen_smooth", {{nan, 1}}))), 0);
    // Malformed fields fall back.
    JsonObject d{{"type", "stroke"}, {"points", "many"}, {"lineWidth", "wide"}, {"nib", 7}};
    const StrokeData s = readStroke(d);
    EXPECT_TRUE(s.points.empty());
    // A non-numeric lineWidth falls back to 2.5, and a non-string nib falls back to pen_smooth.
    EXPECT_EQ(s.lw, 2.5);
    EXPECT_EQ(s.nib, QStringLiteral("pen_smooth"));
}

TEST(PenEngine, PointsAreReadWhateverTheirKeyOrder)
{
    struct Case {
        const char* what;
        JsonObject point;
        bool kept;
        double p, tl;
        bool hasTa;
    };
    const std::vector<Case> cases = {
        {"plain", JsonObject{{"x", 3}, {"y", 4}}, true, -1, 0, false},
        {"keys turned round", JsonObject{{"ta", 7.0}, {"p", 0.4}, {"tl", 0.3}, {"y", 4}, {"x", 3}}, true, 0.4, 0.3, true},
        {"pressure above one", JsonObject{{"x", 3}, {"y", 4}, {"p", 9}}, true, 1, 0, false},
        {"negative tilt", JsonObject{{"x", 3}, {"y", 4}, {"tl", -1}}, true, -1, 0, false},
        {"text direction", JsonObject{{"x", 3}, {"y", 4}, {"ta", "up"}}, true, -1, 0, false},
        {"no y", JsonObject{{"x", 3}, {"yy", 4}}, false, 0, 0, false},
        {"x as text", JsonObject{{"x", "3"}, {"y", 4}}, false, 0, 0, false},
        {"far away", JsonObject{{"x", 1e12}, {"y", 4}}, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A plain first point puts the checked point second, so a dropped point leaves exactly
        // one.
        JsonArray pts{JsonValue(JsonObject{{"x", 0}, {"y", 0}}), JsonValue(c.point)};
        const StrokeData s = readStroke(JsonObject{{"type", "stroke"}, {"points", JsonValue(std::move(pts))}});
        ASSERT_EQ(s.points.size(), c.kept ? 2u : 1u) << c.what;
        if (!c.kept)
            continue;
        const StrokePoint& pt = s.points.back();
        EXPECT_EQ(pt.pos(), QPointF(3, 4)) << c.what;
        EXPECT_DOUBLE_EQ(pt.p, c.p) << c.what;
        EXPECT_DOUBLE_EQ(pt.tl, c.tl) << c.what;
        EXPECT_EQ(pt.hasTa, c.hasTa) << c.what;
        if (c.hasTa) {
            // A stored azimuth is wrapped by std::remainder, so 7.0 becomes 7 − 2π.
            EXPECT_NEAR(pt.ta, std::remainder(7.0, 2 * M_PI), 1e-12) << c.what;
        }
    }
}

TEST(PenEngine, HugePointListsAreThinned)
{
    JsonArray pts;
    const int n = 3 * kMaxStrokePoints + 7;
    pts.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        pts.emplace_back(JsonObject{{"x", i * 0.001}, {"y", 5}});
    const StrokeData s = readStroke(JsonObject{{"type", "stroke"}, {"points", JsonValue(std::move(pts))}});
    // Thinning may keep one point beyond the cap so that the last point survives.
    EXPECT_LE(s.points.size(), size_t(kMaxStrokePoints) + 1);
    EXPECT_DOUBLE_EQ(s.points.back().x, (n - 1) * 0.001); // the end stays
}

TEST(StrokeGeometryCache, RebuildsOnlyWhenTheObjectChanges)
{
    StrokeGeometryCache cache;
    const BoardObject a = stroke("pen_smooth", {{1, 1}, {50, 50}});
    auto g1 = cache.get(a);
    // The same object returns the same pointer without a rebuild.
    EXPECT_EQ(cache.get(a), g1);
    EXPECT_EQ(cache.builds(), 1);
    const BoardObject moved = a.with("lineWidth", 9.0);
    auto g2 = cache.get(moved);
    EXPECT_NE(g2, g1);
    EXPECT_EQ(g2->data().lw, 9);
    EXPECT_EQ(cache.builds(), 2);
    // invalidate forces the next get to rebuild even though the object is unchanged.
    cache.invalidate(moved.id());
    cache.get(moved);
    EXPECT_EQ(cache.builds(), 3);
    EXPECT_TRUE(g2->bounds().contains(QRectF(1, 1, 49, 49)));
}

TEST(PenEngine, LiveAndCommittedBrushStrokesCoverTheSamePlace)
{
    const BoardObject o = stroke("pen_brush", {{20, 50, 0.2}, {100, 60, 0.9}, {180, 50, 0.4}}, 3);
    const QImage live = render(o, {200, 100}, 1, false, Qt::white, true);
    const QImage committed = render(o, {200, 100});
    // The live count must lie within a fifth of the committed count.
    EXPECT_NEAR(inked(live), inked(committed), inked(committed) / 5);
}
