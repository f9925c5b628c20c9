// What a dynamic shape draws: angle marks, dash patterns, hidden-edge pens, labels, and
// that painting works for every catalogue shape.
#include "figures/dynamic/ShapeDisplay.h"
#include "figures/dynamic/AngleMarks.h"
#include "figures/dynamic/DashPattern.h"
#include "figures/dynamic/DynTestUtil.h"
#include "figures/dynamic/ShapeCatalog.h"
#include "figures/dynamic/ShapeEdits.h"
#include "figures/view/DisplayListPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace brivo::figures {
namespace {

using test::makeShape;

// The keys of the arc, degree-value and right-angle-square items in one display list.
struct Marks {
    std::set<QString> arcs, values, squares;
};

// Reads the record, builds its display list in black and collects the keys by role. The sets
// collapse duplicate keys.
Marks marksOf(const JsonObject& shape)
{
    const DisplayList list = buildShapeDisplayList(readShape(shape), Qt::black);
    Marks m;
    for (const DisplayItem* i : list.all(DisplayRole::Arc))
        m.arcs.insert(i->key);
    for (const DisplayItem* i : list.all(DisplayRole::Measure))
        m.values.insert(i->key);
    for (const DisplayItem* i : list.all(DisplayRole::RightMark))
        m.squares.insert(i->key);
    return m;
}

TEST(ShapeDisplay, RightTriangleAngleToggle)
{
    JsonObject s = makeShape("right_triangle");
    Marks m = marksOf(s);
    EXPECT_EQ(m.arcs, (std::set<QString>{"B", "C"}));
    EXPECT_TRUE(m.values.empty());
    EXPECT_EQ(m.squares, std::set<QString>{"A"});
    s = toggleShapeAngles(s);
    m = marksOf(s);
    // With angles off, the polygon angle pass is skipped entirely, so the square at A disappears
    // too.
    EXPECT_TRUE(m.arcs.empty() && m.values.empty() && m.squares.empty());
    s = toggleShapeAngles(s);
    m = marksOf(s);
    EXPECT_EQ(m.arcs, (std::set<QString>{"B", "C"}));
    EXPECT_EQ(m.values, (std::set<QString>{"B", "C"}));
    EXPECT_EQ(m.squares, std::set<QString>{"A"});
}

TEST(AngleMarks, RightNearlyStraightAndTinyAngles)
{
    // Each case is an angle in degrees and the expected counts of arcs, squares and values.
    struct Case {
        double deg;
        int arcs, squares, values;
    } cases[] = {{90, 0, 1, 0}, {91.5, 0, 1, 0}, {2, 0, 0, 0}, {178, 0, 0, 0}, {60, 1, 0, 1}, {-120, 1, 0, 1}};
    for (const Case& c : cases) {
        DisplayList list;
        const double a = c.deg * M_PI / 180;
        // The vertex is at the origin, one arm runs to (100,0) and the other is the first arm
        // turned by the case angle.
        addAngleArcAndDeg(list, {0, 0}, {100, 0}, {100 * std::cos(a), 100 * std::sin(a)}, Qt::black, true, 2);
        EXPECT_EQ(int(list.all(DisplayRole::Arc).size()), c.arcs) << c.deg;
        EXPECT_EQ(int(list.all(DisplayRole::RightMark).size()), c.squares) << c.deg;
        EXPECT_EQ(int(list.all(DisplayRole::Measure).size()), c.values) << c.deg;
        if (c.values) {
            EXPECT_EQ(list.all(DisplayRole::Measure)[0]->text, QString::number(std::abs(c.deg)) + QStringLiteral("°"));
        }
    }
    // The square's side: min(size, a quarter of each arm).
    DisplayList list;
    // The arms are 20 and 100 long, so a quarter of the shorter is 5, which is below the requested
    // 14. The square's far corner therefore lands at (5,5).
    addRightAngleSymbol(list, {0, 0}, {20, 0}, {0, 100}, 14, Qt::black, 2.5);
    EXPECT_EQ(list.items[0].points[1], QPointF(5, 5));
    EXPECT_NEAR(list.items[0].width, 1.8, 1e-12);
}

TEST(DashPattern, Styles)
{
    // At lineWidth 2.5, "dashed" is 3.2·w and 2.2·w, giving 8 and 5.5. At width 1 the width is
    // floored to 1.5, giving 4.8 and 3.3. With no width given, the default of 2.4 is used.
    EXPECT_EQ(getDashPattern(QStringLiteral("dashed"), 2.5), (QVector<double>{8, 5.5}));
    EXPECT_EQ(getDashPattern(QStringLiteral("dotted"), 2.5), (QVector<double>{2, 5}));
    EXPECT_EQ(getDashPattern(QStringLiteral("dashdot"), 2.5), (QVector<double>{9, 4.5, 2, 4.5}));
    const QVector<double> thin = getDashPattern(QStringLiteral("dashed"), 1);
    EXPECT_NEAR(thin[0], 4.8, 1e-12);
    EXPECT_NEAR(thin[1], 3.3, 1e-12);
    const QVector<double> missing = getDashPattern(QStringLiteral("dashed"));
    EXPECT_NEAR(missing[0], 3.2 * 2.4, 1e-12);
    EXPECT_TRUE(getDashPattern(QStringLiteral("solid"), 2.5).isEmpty());
}

// At lineWidth 2.5, a hidden box edge is 2.5·0.90 = 2.25 wide with its dash computed at 2.5·0.92 =
// 2.3, i.e. 7.36 and 5.06.
TEST(ShapeDisplay, HiddenEdgesUseThinnerDashedPens)
{
    const DisplayList list = buildShapeDisplayList(readShape(makeShape("box_3d")), Qt::black);
    int hidden = 0;
    for (const DisplayItem* i : list.all(DisplayRole::Segment)) {
        if (!i->dashed()) {
            EXPECT_DOUBLE_EQ(i->width, 2.5);
            continue;
        }
        ++hidden;
        EXPECT_DOUBLE_EQ(i->width, 2.25);
        EXPECT_NEAR(i->dash[0], 7.36, 1e-9);
        EXPECT_NEAR(i->dash[1], 5.06, 1e-9);
    }
    // The default box pose hides exactly 3 edges and labels all 8 vertices.
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(list.all(DisplayRole::PointLabel).size(), 8u);
}

TEST(ShapeDisplay, LabelsFollowShowLabelsAndSegmentsDefaultOff)
{
    // With showLabels missing, a line draws no dots at all, while a triangle still labels its 3
    // vertices. The defaults therefore differ by kind.
    JsonObject line = makeShape("line");
    line.remove(u"showLabels");
    EXPECT_TRUE(buildShapeDisplayList(readShape(line), Qt::black).all(DisplayRole::PointDot).empty());
    JsonObject tri = makeShape("triangle");
    tri.remove(u"showLabels");
    EXPECT_EQ(buildShapeDisplayList(readShape(tri), Qt::black).all(DisplayRole::PointLabel).size(), 3u);
    // The toggle flips the effective value, so the missing key (on) becomes an explicit false.
    tri = toggleShapeLabels(tri);
    EXPECT_TRUE(buildShapeDisplayList(readShape(tri), Qt::black).all(DisplayRole::PointLabel).empty());
    // The circle: one ring and only O's dot and label.
    const DisplayList circle = buildShapeDisplayList(readShape(makeShape("circle")), Qt::black);
    EXPECT_EQ(circle.all(DisplayRole::PointDot).size(), 1u);
    EXPECT_EQ(circle.all(DisplayRole::PointLabel)[0]->text, QStringLiteral("O"));
}

TEST(ShapeDisplay, RevolutionSolidsHaveFrontSolidAndBackDashedRims)
{
    // The sphere's rim is keyed "equator" and the cylinder's and cone's "base". The front part is
    // solid and the part keyed with "-back" is dashed.
    for (const char* id : {"cylinder", "cone", "sphere"}) {
        const DisplayList list = buildShapeDisplayList(readShape(makeShape(id)), Qt::black);
        const QString rim = QString::fromLatin1(std::string(id) == "sphere" ? "equator" : "base");
        ASSERT_TRUE(list.find(DisplayRole::SolidRim, rim)) << id;
        EXPECT_FALSE(list.find(DisplayRole::SolidRim, rim)->dashed());
        EXPECT_TRUE(list.find(DisplayRole::SolidRim, rim + QStringLiteral("-back"))->dashed());
    }
}

TEST(ShapeDisplay, EveryCatalogueShapePaints)
{
    // Paints each catalogue shape onto a white 500×500 image and counts non-white pixels on every
    // second row and column (62,500 samples). More than 50 inked samples counts as painted.
    QImage img(500, 500, QImage::Format_ARGB32_Premultiplied);
    for (const CatalogEntry& e : shapeCatalog()) {
        img.fill(Qt::white);
        {
            QPainter p(&img);
            paintDisplayList(p, buildShapeDisplayList(readShape(makeShape(e.id)), QColor("#1e293b")));
        }
        int ink = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                ink += img.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 50) << e.id;
    }
}

} // namespace
} // namespace brivo::figures
