#include "board/pens/StrokeOutline.h"
#include "board/pens/SmoothPath.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace brivo::board;

namespace {

constexpr double kScale = 4; // device pixels per world unit: faults show at zoom
constexpr double kTol = 0.25 / kScale;

QImage canvas()
{
    QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap)
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, cap, Qt::RoundJoin));
    p.drawPath(path);
    return img;
}

QImage filled(const QPainterPath& shape)
{
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(shape);
    return img;
}

// Pixels whose coverage differs by more than a quarter: holes, missing caps or joins. Edges
// crossing in one pixel (loops under a wide pen) make a few such pixels legitimately.
int badPixels(const QImage& a, const QImage& b)
{
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            bad += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64;
    return bad;
}

int inkPixels(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qAlpha(a.pixel(x, y)) > 128;
    return n;
}

std::vector<QPointF> spiral(double step)
{
    std::vector<QPointF> pts;
    for (double t = 0; t < 6 * std::numbers::pi; t += step)
        pts.emplace_back(50 + t * 1.6 * std::cos(t), 50 + t * 1.6 * std::sin(t));
    return pts;
}

QPainterPath polyline(const std::vector<QPointF>& pts)
{
    QPainterPath path;
    path.moveTo(pts.front());
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    return path;
}

} // namespace

// The outline must cover what Qt's own round pen covers, at every kind of turn: gentle curves,
// hairpins and cusps, tight curls where the width exceeds the segment length, and loops.
TEST(StrokeOutline, CoversWhatARoundPenCovers)
{
    struct Case {
        const char* name;
        QPainterPath path;
        double width;
        Qt::PenCapStyle cap;
    };
    const std::vector<QPointF> zigzag{{10, 10}, {80, 20}, {12, 30}, {85, 40}, {15, 42}, {90, 90}, {20, 60}};
    const std::vector<QPointF> cusp{{20, 50}, {80, 50}, {20, 50.5}, {60, 80}};
    std::vector<QPointF> scribble;
    for (int i = 0; i < 120; ++i)
        scribble.emplace_back(20 + i * 0.5 + 9 * std::cos(i * 0.45), 50 + 9 * std::sin(i * 0.45));
    const Case cases[] = {
        {"smooth scribble", traceSmoothPath(scribble), 2.5, Qt::RoundCap},
        {"zigzag", polyline(zigzag), 6, Qt::RoundCap},
        {"cusp", polyline(cusp), 8, Qt::RoundCap},
        {"curl wider than its steps", traceSmoothPath(spiral(0.35)), 9, Qt::RoundCap},
        {"dense curl", polyline(spiral(0.05)), 12, Qt::RoundCap},
        {"highlighter over its own path", traceSmoothPath(scribble), 15, Qt::FlatCap},
        {"flat zigzag", polyline(zigzag), 5, Qt::FlatCap},
    };
    for (const Case& c : cases) {
        const QImage ref = stroked(c.path, c.width, c.cap);
        const QImage ours =
            filled(strokeOutline(c.path, c.width, c.cap == Qt::RoundCap ? OutlineCap::Round : OutlineCap::Flat, kTol));
        EXPECT_LE(badPixels(ref, ours), inkPixels(ref) / 250 + 4) << c.name;
    }
}

TEST(StrokeOutline, DegenerateRunsAndBadInput)
{
    QPainterPath dot;
    dot.moveTo(30, 30);
    dot.lineTo(30, 30);
    const QImage disc = filled(strokeOutline(dot, 10, OutlineCap::Round, kTol));
    EXPECT_NEAR(inkPixels(disc), std::numbers::pi * 20 * 20, 40); // radius 5 units at scale 4
    EXPECT_EQ(inkPixels(filled(strokeOutline(dot, 10, OutlineCap::Flat))), 0);

    QPainterPath bad;
    bad.moveTo(10, 10);
    bad.lineTo(std::nan(""), 20);
    bad.lineTo(40, 10);
    bad.lineTo(1e300, 1e300);
    EXPECT_GT(inkPixels(filled(strokeOutline(bad, 4))), 0);
    EXPECT_TRUE(strokeOutline(bad, std::nan("")).isEmpty());
    EXPECT_TRUE(strokeOutline(QPainterPath(), 4).isEmpty());
}

TEST(StrokeOutline, OutlinesUniteWithOtherPositiveShapes)
{
    // A positive square under a thick line: one winding fill must cover both, with no hole.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.addPolygon(QPolygonF({{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}}));
    QPainterPath line;
    line.moveTo(10, 50);
    line.lineTo(90, 50);
    shape.addPath(strokeOutline(line, 10));
    const QImage img = filled(shape);
    EXPECT_GT(qAlpha(img.pixel(50 * kScale, 50 * kScale)), 250);
    EXPECT_GT(qAlpha(img.pixel(12 * kScale, 50 * kScale)), 250);
}
