// Projection of solids and the hidden-edge rule, plane rotation and bounds.
#include "figures/dynamic/DynTestUtil.h"
#include "figures/dynamic/ShapeEdits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures {
namespace {

using test::edgeSet;
using test::makeShape;
using Set = std::set<std::string>;

// Adds to the stored yaw. The NaN default leaves the stored pitch alone, and any finite pitch
// replaces it.
JsonObject withView(JsonObject s, double yawDelta, double pitch = NAN)
{
    s.set(QStringLiteral("yaw"), s.value(u"yaw").toDouble() + yawDelta);
    if (std::isfinite(pitch))
        s.set(QStringLiteral("pitch"), pitch);
    return s;
}

// One view of one solid, with the edge names expected from the two edgeSet queries below.
struct ProjectionHiddenCase {
    const char* name;
    JsonObject shape;
    Set dashed;
    Set aux;
};

TEST(HiddenEdges, DefaultViewsAndTurnedViews)
{
    // Turning the box by π moves the expected dashed set from the three edges meeting at A′ to the
    // three meeting at C′. A pitch of −0.30 moves it to the three edges meeting at A.
    const ProjectionHiddenCase cases[] = {
        {"box", makeShape("box_3d"), {"A-A'", "A'-B'", "A'-D'"}, {}},
        {"cube", makeShape("cube_3d"), {"A-A'", "A'-B'", "A'-D'"}, {}},
        {"box yaw+pi", withView(makeShape("box_3d"), M_PI), {"C-C'", "B'-C'", "C'-D'"}, {}},
        {"box below", withView(makeShape("box_3d"), 0, -0.30), {"A-B", "A-D", "A-A'"}, {}},
        {"pyramid_tri", makeShape("pyramid_tri"), {"A-C"}, {}},
        {"pyramid_tri_sa", makeShape("pyramid_tri_sa"), {"A-C"}, {}},
        {"prism", makeShape("prism_tri"), {"A'-C'"}, {}},
        {"quad_reg", makeShape("pyramid_quad_reg"), {"A-S", "A-B", "A-D"}, {"A-C", "B-D", "O-S"}},
        {"quad_sa", makeShape("pyramid_quad_sa"), {"A-S", "A-B", "A-D"}, {"A-C"}},
        {"quad_reg below", withView(makeShape("pyramid_quad_reg"), 0, -0.5), {"A-S"}, {"A-C", "B-D", "O-S"}},
    };
    for (const ProjectionHiddenCase& c : cases) {
        EXPECT_EQ(edgeSet(c.shape, true, false), c.dashed) << c.name;
        EXPECT_EQ(edgeSet(c.shape, true, true), c.aux) << c.name;
    }
}

// Hand offsets and the plane turn move where vertices are drawn, never which edges hide.
TEST(HiddenEdges, DependOnlyOnTheView)
{
    // Hand offsets and rotation only change page positions. Facing uses the x3d, y3d and z3d view
    // coordinates, so the dashed set matches the default view.
    JsonObject s = makeShape("pyramid_quad_reg");
    const QPointF before = test::vertexPos(s, QStringLiteral("S"));
    s = dragShapeVertex(s, QStringLiteral("S"), QPointF(700, 100), QPointF(400, 100));
    s.set(QStringLiteral("rotation"), 0.7);
    EXPECT_GT(std::abs(test::vertexPos(s, QStringLiteral("S")).x() - before.x()), 100);
    EXPECT_EQ(edgeSet(s, true, false), (Set{"A-S", "A-B", "A-D"}));
}

TEST(HiddenEdges, OrbitingAFullTurnShowsEachVerticalEdgeHiddenOnce)
{
    // Turning the box through 360° in small steps: every vertical edge is hidden at some view.
    JsonObject s = makeShape("box_3d");
    Set seen;
    // 72 steps of π/36 make a full turn in 5° steps. No view may dash more than three edges.
    for (int i = 0; i < 72; ++i) {
        const Set d = edgeSet(withView(s, i * M_PI / 36), true, false);
        EXPECT_LE(d.size(), 3u);
        seen.insert(d.begin(), d.end());
    }
    for (const char* e : {"A-A'", "B-B'", "C-C'", "D-D'"})
        EXPECT_TRUE(seen.count(e)) << e;
}

TEST(Projection, PlaneRotationTurnsAboutTheMeanOfVertices)
{
    // The stored A is (4, 6) in a box from 0 to 100, and the vertices' mean is (50, 50). Turning A
    // by π/2 gives (94, 4).
    JsonObject s = makeShape("rect", 0, 0, 100, 100);
    const ShapeModel m = readShape(s);
    const QPointF c = get2DRawCenter(m);
    EXPECT_NEAR(c.x(), 50, 1e-9);
    s.set(QStringLiteral("rotation"), M_PI / 2);
    const QPointF a = test::vertexPos(s, QStringLiteral("A")); // stored (4, 6)
    EXPECT_NEAR(a.x(), 94, 1e-9);
    EXPECT_NEAR(a.y(), 4, 1e-9);
}

TEST(Projection, SolidLabelOffsetsPointAwayFromCentre)
{
    // Non-auxiliary label offsets have length 16 and a positive dot product with the vector from
    // the centre. Auxiliary ones are fixed at (12, 13).
    const JsonObject s = makeShape("pyramid_quad_reg");
    for (const ProjectedVertex& v : getProjectedVertices(readShape(s))) {
        if (v.isAux) {
            EXPECT_EQ(QPointF(v.ldx, v.ldy), QPointF(12, 13));
            continue;
        }
        EXPECT_NEAR(std::hypot(v.ldx, v.ldy), 16, 1e-9) << v.key.toStdString();
        const QPointF d = v.pos() - QPointF(s.value(u"cx").toDouble(), s.value(u"cy").toDouble());
        EXPECT_GT(d.x() * v.ldx + d.y() * v.ldy, 0);
    }
}

TEST(Bounds, KindsOfShapes)
{
    // The circle has r = 30 about (130, 130). The cone uses its scales 48 and 46 about (50, 50). A
    // triangle with no vertices gets the 40 × 40 default. A flat line gets the minimum height of
    // 16.
    const JsonObject circle = makeShape("circle", 100, 100, 160, 130);
    EXPECT_EQ(getShapeBounds(readShape(circle)), QRectF(100, 100, 60, 60));
    const JsonObject cone = makeShape("cone", 0, 0, 100, 100);
    EXPECT_EQ(getShapeBounds(readShape(cone)), QRectF(50 - 48, 50 - 46, 96, 92));
    EXPECT_EQ(getShapeBounds(readShape(JsonObject{{"type", "shape"}, {"subtype", "triangle"}})), QRectF(0, 0, 40, 40));
    const QRectF line = getShapeBounds(readShape(makeShape("line", 10, 10, 100, 10)));
    EXPECT_EQ(line.height(), 16);
}

// Stored records can hold anything: the engine draws what it can and never indexes wildly.
TEST(ShapeModel, BadRecordsAreReadSafely)
{
    JsonArray many;
    for (int i = 0; i < 5000; ++i)
        many.emplace_back(JsonObject{{"key", "A"}, {"x", double(i)}, {"y", 1.0}});
    JsonObject huge{{"type", "shape"}, {"subtype", "triangle"}, {"vertices", JsonValue(many)}};
    EXPECT_EQ(readShape(huge).vertices.size(), size_t(ShapeModel::kMaxVertices));

    // Only B and C survive (NaN and 1e300 are dropped), so the index map is [−1, 0, 1, −1]. Every
    // face fails. Only the aux pair [1, 2] survives, as (0, 1). The right mark uses dropped index
    // 0. scaleX, yaw and cx fall back to their defaults, and the single edge is that aux pair.
    JsonObject bad{{"type", "shape"},
                   {"category", "3d"},
                   {"subtype", "box_3d"},
                   {"verts3D", JsonArray{JsonObject{{"x", NAN}, {"y", 0.0}, {"z", 0.0}},
                                         JsonObject{{"key", "B"}, {"x", 1.0}, {"y", 0.0}, {"z", 0.0}},
                                         JsonObject{{"key", "C"}, {"x", 0.0}, {"y", 1.0}, {"z", 0.0}},
                                         JsonObject{{"key", "D"}, {"x", 1e300}, {"y", 1.0}, {"z", 0.0}}}},
                   {"faces", JsonArray{JsonArray{0, 1, 2}, JsonArray{1, 2, 99}, JsonArray{1, 2, -1}, JsonArray{1, 2}}},
                   {"auxDashed", JsonArray{JsonArray{1, 2}, JsonArray{1, 1e9}}},
                   {"rightMarks", JsonArray{JsonValue(JsonArray{0, 1, 2})}},
                   {"scaleX", NAN},
                   {"yaw", "x"},
                   {"lineWidth", -3.0},
                   {"cx", 1e300}};
    const ShapeModel m = readShape(bad);
    EXPECT_EQ(m.verts3D.size(), 2u);
    EXPECT_TRUE(m.faces.empty());
    EXPECT_EQ(m.auxDashed.size(), 1u);
    EXPECT_TRUE(m.rightMarks.empty());
    EXPECT_EQ(m.lineWidth, 2.5);
    for (const ProjectedVertex& v : getProjectedVertices(m))
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_EQ(getComputedEdges(m).size(), 1u);
    EXPECT_TRUE(getShapeBounds(m).isValid());
}

} // namespace
} // namespace brivo::figures
