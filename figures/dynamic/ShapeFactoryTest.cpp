// Creation of dynamic shapes from a drag box, and the catalogue.
#include "figures/dynamic/DynTestUtil.h"
#include "figures/dynamic/ShapeCatalog.h"
#include "figures/dynamic/SolidModels.h"

#include <gtest/gtest.h>

namespace brivo::figures {
namespace {

using test::makeShape;
using test::vertexPos;

// Summing the bool solid flag counts the solids. The last loop checks that the catalogue's flag
// agrees with whether a solid spec exists for each id.
TEST(ShapeCatalog, TwentyTwoShapesWithToast)
{
    int solids = 0;
    for (const CatalogEntry& e : shapeCatalog())
        solids += e.solid;
    EXPECT_EQ(shapeCatalog().size(), 22u);
    EXPECT_EQ(solids, 10);
    EXPECT_EQ(shapePickedToast(u"cube_3d"), QString::fromUtf8("Đã chọn Hình lập phương — Kéo chuột trên trang vở để vẽ!"));
    for (const CatalogEntry& e : shapeCatalog())
        EXPECT_EQ(findSolidSpec(e.idString()) != nullptr, e.solid) << e.id;
}

// A drag of (5, 4) is shorter than 12, so the standard box is centred on (400, 300). The triangle
// layout then gives A = (280 + 0.36 × 240, 190 + 0.05 × 220) = (366.4, 201), B = (292, 399) and C
// = (508, 399).
TEST(ShapeFactory, ClickMakesStandardBoxAndLayout)
{
    bool standard = false;
    const QRectF box = shapeDragBox({400, 300}, {405, 304}, false, &standard);
    EXPECT_TRUE(standard);
    EXPECT_EQ(box, QRectF(280, 190, 240, 220));
    const JsonObject t = makeShape("triangle", box.left(), box.top(), box.right(), box.bottom());
    const QPointF a = vertexPos(t, QStringLiteral("A")), b = vertexPos(t, QStringLiteral("B")),
                  c = vertexPos(t, QStringLiteral("C"));
    EXPECT_NEAR(a.x(), 366.4, 1e-9);
    EXPECT_NEAR(a.y(), 201, 1e-9);
    EXPECT_NEAR(b.x(), 292, 1e-9);
    EXPECT_NEAR(b.y(), 399, 1e-9);
    EXPECT_NEAR(c.x(), 508, 1e-9);
    EXPECT_NEAR(c.y(), 399, 1e-9);
    EXPECT_EQ(t.value(u"showAngles").toBool(), false);
    EXPECT_EQ(makeShape("right_triangle").value(u"showAngles").toBool(), true);
}

// A 30 × 10 rect drag grows to a 40 × 40 box. The bounds span 0.92 × 40 = 36.8 across and (0.94 −
// 0.06) × 40 = 35.2 down.
TEST(ShapeFactory, SmallDragGrowsToFortyAndSquaresGrowFromStart)
{
    const QRectF small = getShapeBounds(readShape(makeShape("rect", 100, 100, 130, 110)));
    // The rect layout spans 0.04..0.96 of the box: 40 × 0.92.
    EXPECT_NEAR(small.width(), 36.8, 1e-9);
    EXPECT_NEAR(small.height(), 35.2, 1e-9);

    // The cube becomes a 60-sided square growing up and left from (500, 500): centre (470, 470),
    // and scales 0.48 × 60 and 0.46 × 60.
    const JsonObject cube = makeShape("cube_3d", 500, 500, 440, 470);
    EXPECT_DOUBLE_EQ(cube.value(u"cx").toDouble(), 470);
    EXPECT_DOUBLE_EQ(cube.value(u"cy").toDouble(), 470);
    EXPECT_NEAR(cube.value(u"scaleX").toDouble(), 28.8, 1e-9);
    EXPECT_NEAR(cube.value(u"scaleY").toDouble(), 27.6, 1e-9);

    const JsonObject circle = makeShape("circle", 100, 100, 160, 130);
    EXPECT_EQ(vertexPos(circle, QStringLiteral("O")), QPointF(130, 130));
    EXPECT_EQ(vertexPos(circle, QStringLiteral("R")), QPointF(160, 130));
    // Square dragged up and left: the box is (250, 250, 50, 50), and its rect layout reaches x =
    // 298 and y = 297, both short of the press point.
    const JsonObject up = makeShape("square", 300, 300, 250, 280);
    const QRectF b = getShapeBounds(readShape(up));
    EXPECT_LT(b.right(), 300);
    EXPECT_LT(b.bottom(), 300);

    const QRectF shift = shapeDragBox({0, 0}, {-30, 80}, true);
    EXPECT_EQ(shift, QRectF(QPointF(0, 0), QPointF(-80, 80)));
}

// A line keeps its ends even when dragged backwards. The 200 × 100 ellipse gets rx = 100 and ry =
// 50, and its R vertex has no label.
TEST(ShapeFactory, LineKeepsEndsAndRoundShapesKeepRadii)
{
    const JsonObject line = makeShape("line", 10, 20, 5, 8);
    EXPECT_EQ(vertexPos(line, QStringLiteral("A")), QPointF(10, 20));
    EXPECT_EQ(vertexPos(line, QStringLiteral("B")), QPointF(5, 8));
    const JsonObject el = makeShape("ellipse", 0, 0, 200, 100);
    EXPECT_DOUBLE_EQ(el.value(u"rx").toDouble(), 100);
    EXPECT_DOUBLE_EQ(el.value(u"ry").toDouble(), 50);
    EXPECT_EQ(el.value(u"vertices").array()[1].object().value(u"label").toString(), QString());
}

// Every face of every solid, after creation, has its right-hand normal pointing outwards.
TEST(ShapeFactory, SolidFacesPointOutwards)
{
    // Recomputes the non-auxiliary centroid from the read model and requires each face's normal to
    // point away from it.
    for (const CatalogEntry& e : shapeCatalog()) {
        if (!e.solid)
            continue;
        const ShapeModel s = readShape(makeShape(e.id));
        double g[3] = {0, 0, 0};
        int n = 0;
        for (const Vertex3D& v : s.verts3D)
            if (!v.isAux)
                g[0] += v.x, g[1] += v.y, g[2] += v.z, ++n;
        for (const auto& f : s.faces) {
            const Vertex3D &p0 = s.verts3D[size_t(f[0])], &p1 = s.verts3D[size_t(f[1])], &p2 = s.verts3D[size_t(f[2])];
            const double ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
            const double bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
            const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
            EXPECT_GT(nx * (p0.x - g[0] / n) + ny * (p0.y - g[1] / n) + nz * (p0.z - g[2] / n), 0) << e.id;
        }
    }
}

} // namespace
} // namespace brivo::figures
