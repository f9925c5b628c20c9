#include "board/raster/CapsuleRaster.h"
#include "board/pens/PenDrawers.h"
#include "board/pens/PenEngine.h"
#include "board/pens/SmoothPath.h"
#include "board/pens/StrokeOutline.h"
#include "board/raster/RasterTarget.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brivo;
using namespace brivo::board;

namespace {

constexpr QSize kCanvas(160, 120);
const QColor kInk("#111827");

struct Pt {
    double x, y, p = -1;
};

StrokeData strokeOf(std::vector<Pt> pts, double lw, bool penInput = false, QString nib = QStringLiteral("pen_smooth"))
{
    StrokeData s;
    s.nib = std::move(nib);
    s.color = QStringLiteral("#111827");
    s.lw = lw;
    s.penInput = penInput;
    for (const Pt& q : pts) {
        StrokePoint sp;
        sp.x = q.x;
        sp.y = q.y;
        sp.p = q.p;
        s.points.push_back(sp);
    }
    return s;
}

QImage blank(QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage img(kCanvas, format);
    img.fill(Qt::transparent);
    return img;
}

void place(QPainter& p, double scale, QPointF offset)
{
    p.translate(offset);
    p.scale(scale, scale);
}

// Through the pen engine (which writes raster images itself).
QImage penImage(const StrokeData& s, double scale, QPointF offset)
{
    QImage img = blank();
    QPainter p(&img);
    place(p, scale, offset);
    renderStroke(p, StrokeGeometry(s), PenContext{});
    return img;
}

// The exact union the pen means, filled by the painter as one shape: the outline of the
// smooth centre path, or of every segment at its batch width, or the dot.
QImage referenceImage(const StrokeData& s, double scale, QPointF offset)
{
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    place(p, scale, offset);
    const double tol = 0.02 / scale;
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    const bool pressure = s.penInput && s.points.size() > 1;
    if (s.points.size() == 1) {
        shape.addPolygon(runOutline(std::vector<QPointF>{s.points[0].pos()}, 1.1 * s.lw, OutlineCap::Round, tol));
    } else if (pressure) {
        for (size_t i = 1; i < s.points.size(); ++i) {
            const double w = pressureBatchWidth(s, (s.points[i - 1].pressure(0.55) + s.points[i].pressure(0.55)) / 2);
            addRunOutline(shape, {s.points[i - 1].pos(), s.points[i].pos()}, w, OutlineCap::Round, tol);
        }
    } else {
        shape = strokeOutline(traceSmoothPath(s.points), s.lw, OutlineCap::Round, tol);
    }
    // Overlapping parts of one path add up at the edges when filled: the union, as one outline.
    p.fillPath(shape.simplified(), kInk);
    return img;
}

QRect inkBox(const QImage& img, int threshold = 16)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > threshold)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool interior(const QImage& img, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= img.width() || v >= img.height() || qAlpha(img.pixel(u, v)) != 255)
                return false;
        }
    return true;
}

struct InkCase {
    const char* name;
    std::vector<Pt> pts;
    double lw;
    bool pressure;
};

const std::vector<InkCase>& inkCases()
{
    static const std::vector<InkCase> cases{
        {"straight", {{10, 10}, {60, 35}}, 2.5, false},
        {"curved", {{10, 40}, {25, 10}, {45, 8}, {60, 30}, {62, 50}}, 2.5, false},
        {"zigzag", {{5, 30}, {15, 5}, {25, 30}, {35, 5}, {45, 30}, {55, 5}}, 3, false},
        {"cusp", {{10, 10}, {50, 20}, {10, 30}}, 2.5, false},
        {"tiny", {{30, 30}, {30.3, 30.2}}, 2.5, false},
        {"one point", {{30, 30}}, 2.5, false},
        {"huge width", {{20, 25}, {40, 30}, {45, 40}}, 24, false},
        {"hairline", {{10, 10}, {30, 12}, {50, 30}, {52, 50}}, 0.6, false},
        {"pressure", {{10, 10, 0.1}, {25, 20, 0.4}, {40, 22, 0.9}, {55, 40, 1}}, 3, true},
        {"smooth pressure", {{10, 30, 0.2}, {20, 27, 0.3}, {30, 25, 0.45}, {40, 24, 0.6}, {50, 24, 0.8}}, 3, true},
    };
    return cases;
}

} // namespace

// Every case at several scales and a fractional offset matches the exact union filled by the
// painter: edges within 64 of 255 (the centre line is flattened to a quarter of a pixel, as the
// painter's outlines were), full interiors identical, the same ink box.
TEST(CapsuleRaster, MatchesThePaintersFillOfTheSameShape)
{
    const double scales[] = {1, 1.5, 2};
    const QPointF offsets[] = {{0, 0}, {0.37, 0.61}};
    for (const InkCase& c : inkCases()) {
        const StrokeData s = strokeOf(c.pts, c.lw, c.pressure);
        for (double scale : scales) {
            for (QPointF off : offsets) {
                SCOPED_TRACE(testing::Message() << c.name << " at " << scale << " offset " << off.x());
                const QImage ours = penImage(s, scale, off);
                const QImage ref = referenceImage(s, scale, off);
                int worst = 0;
                for (int y = 0; y < ref.height(); ++y) {
                    for (int x = 0; x < ref.width(); ++x) {
                        const int a = qAlpha(ours.pixel(x, y)), b = qAlpha(ref.pixel(x, y));
                        worst = std::max(worst, std::abs(a - b));
                        if (interior(ref, x, y) || interior(ours, x, y)) {
                            ASSERT_EQ(ours.pixel(x, y), ref.pixel(x, y)) << x << "," << y;
                        }
                    }
                }
                EXPECT_LE(worst, 64);
                const QRect a = inkBox(ours), b = inkBox(ref);
                EXPECT_LE(std::abs(a.left() - b.left()), 1);
                EXPECT_LE(std::abs(a.right() - b.right()), 1);
                EXPECT_LE(std::abs(a.top() - b.top()), 1);
                EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
                EXPECT_FALSE(a.isEmpty());
            }
        }
    }
}

// A stroke that goes over its own line again leaves the same pixels as one pass: where
// pieces of one stroke meet or cross, the ink never comes out darker than the stroke itself.
TEST(CapsuleRaster, AStrokeNeverDarkensWhereItMeetsItself)
{
    const StrokeData once = strokeOf({{15, 20}, {120, 70}}, 2.5);
    std::vector<Pt> back;
    for (int i = 0; i < 40; ++i)
        back.push_back(i % 2 ? Pt{120, 70} : Pt{15, 20});
    const StrokeData retraced = strokeOf(back, 2.5);
    for (double scale : {1.0, 1.5}) {
        const QImage a = penImage(once, scale, {0.3, 0.3});
        const QImage b = penImage(retraced, scale, {0.3, 0.3});
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                worst = std::max(worst, qAlpha(b.pixel(x, y)) - qAlpha(a.pixel(x, y)));
        EXPECT_LE(worst, 1) << "scale " << scale;
    }
    // Translucent ink (the marker's opacity) is blended once: no pixel beyond its own alpha.
    QImage img = blank();
    {
        QPainter p(&img);
        p.setOpacity(0.5);
        const StrokeData loop = strokeOf({{10, 10}, {100, 90}, {100, 10}, {10, 90}, {60, 5}}, 6);
        renderStroke(p, StrokeGeometry(loop), PenContext{});
    }
    int most = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            most = std::max(most, qAlpha(img.pixel(x, y)));
    EXPECT_NEAR(most, 128, 1);
}

// The painter states the rasteriser takes, and the device clip it honours: the pixels the
// painter's own fill changes under the same clip.
TEST(RasterTarget, TakesOnlyStatesItDrawsExactly)
{
    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> setup;
        bool taken;
    };
    const std::vector<Case> cases{
        {"plain", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true},
        {"scaled and clipped", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) {
             p.translate(0.3, 0.6);
             p.scale(1.3225, 1.3225);
             p.setClipRect(QRectF(10.2, 20.7, 90, 50));
         },
         true},
        {"two clips", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) {
             p.setClipRect(QRect(5, 5, 100, 60));
             p.scale(1.5, 1.5);
             p.setClipRect(QRectF(0.4, 0.4, 300, 30.1), Qt::IntersectClip);
         },
         true},
        {"rotated", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.rotate(90); }, false},
        {"uneven scale", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.scale(1, 2); }, false},
        {"other format", QImage::Format_RGBA8888_Premultiplied, [](QPainter&) {}, false},
        {"other composition", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }, false},
        {"path clip", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) {
             QPainterPath disc;
             disc.addEllipse(QPointF(50, 50), 30, 30);
             p.setClipPath(disc);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage img = blank(c.format);
        QPainter p(&img);
        c.setup(p);
        const auto target = RasterTarget::of(p);
        ASSERT_EQ(target.has_value(), c.taken);
        if (!target)
            continue;
        p.fillRect(QRectF(-1000, -1000, 5000, 5000), Qt::black);
        p.end();
        EXPECT_EQ(target->clip, inkBox(img, 0));
    }
}

// Bad capsules never crash, hang or spill: NaN ends, huge radii, far away, none at all.
TEST(CapsuleRaster, BadInputStaysInsideTheClip)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    QImage img = blank();
    QPainter p(&img);
    p.setClipRect(QRect(20, 30, 40, 20));
    const auto target = RasterTarget::of(p);
    ASSERT_TRUE(target);
    QElapsedTimer timer;
    timer.start();
    const std::vector<Capsule> bad{{nan, 10, 20, 20, 2},        {10, 10, 20, 20, nan},
                                   {1e12, 1e12, 1e12, 1e12, 5}, {-1e15, 40, 1e15, 40, 1e9},
                                   {30, 40, 30, 40, -3},        {std::numeric_limits<double>::infinity(), 0, 0, 0, 1}};
    CapsuleRaster::fill(*target, bad, qRgb(0, 0, 0));
    CapsuleRaster::fill(*target, {}, qRgb(0, 0, 0));
    EXPECT_LT(timer.elapsed(), 2000);
    p.end();
    EXPECT_EQ(inkBox(img, 0), QRect(20, 30, 40, 20)); // the huge one filled the clip, nothing else
    EXPECT_EQ(img.pixel(25, 35), qRgb(0, 0, 0));
}
