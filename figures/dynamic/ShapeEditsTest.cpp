// Vertex drags, orbit, rotation, pose reset and the point names.
#include "figures/dynamic/ShapeEdits.h"
#include "figures/dynamic/DynTestUtil.h"

#include <gtest/gtest.h>

namespace brivo::figures {
namespace {

using test::makeShape;
using test::vertexPos;

// Compares each coordinate separately within eps.
void expectPointNear(QPointF a, QPointF b, double eps = 1e-9)
{
    EXPECT_NEAR(a.x(), b.x(), eps);
    EXPECT_NEAR(a.y(), b.y(), eps);
}

// A turned polygon: the dragged vertex lands on the pointer and the others stay put.
TEST(ShapeEdits, DragOnTurnedPolygonMovesOnlyThatVertex)
{
    JsonObject s = makeShape("triangle");
    // Rotation π/2 forces the bake path. The pointer and the last pointer are equal because only
    // the key's position matters for plane shapes.
    s.set(QStringLiteral("rotation"), M_PI / 2);
    const QPointF b = vertexPos(s, QStringLiteral("B")), c = vertexPos(s, QStringLiteral("C"));
    const QPointF target = vertexPos(s, QStringLiteral("A")) + QPointF(30, 0);
    s = dragShapeVertex(s, QStringLiteral("A"), target, target);
    expectPointNear(vertexPos(s, QStringLiteral("A")), target);
    expectPointNear(vertexPos(s, QStringLiteral("B")), b);
    expectPointNear(vertexPos(s, QStringLiteral("C")), c);
}

TEST(ShapeEdits, CircleCentreMovesAllAndRimSetsRadius)
{
    // Moving O shifts R by the same delta and sets cx. Putting R 3 units from the centre raises
    // the radius to the floor of 8 for both rx and ry.
    JsonObject s = makeShape("circle", 100, 100, 160, 130);
    s = dragShapeVertex(s, QStringLiteral("O"), {200, 200}, {130, 130});
    EXPECT_EQ(vertexPos(s, QStringLiteral("R")), QPointF(230, 200));
    EXPECT_EQ(s.value(u"cx").toDouble(), 200);
    s = dragShapeVertex(s, QStringLiteral("R"), {200, 203}, {230, 200});
    EXPECT_DOUBLE_EQ(s.value(u"rx").toDouble(), 8); // at least 8
    EXPECT_DOUBLE_EQ(s.value(u"ry").toDouble(), 8);
}

TEST(ShapeEdits, SolidVertexDragAddsUnturnedMovement)
{
    // Two drags of +10 in page x, with rotation π/2, add up to an unturned offset of (0,-20). S
    // then appears 20 to the right on the page.
    JsonObject s = makeShape("pyramid_quad_reg");
    s.set(QStringLiteral("rotation"), M_PI / 2);
    const QPointF before = vertexPos(s, QStringLiteral("S"));
    s = dragShapeVertex(s, QStringLiteral("S"), {110, 100}, {100, 100});
    s = dragShapeVertex(s, QStringLiteral("S"), {120, 100}, {110, 100});
    const JsonObject off = s.value(u"vertexOffsets2D").object().value(u"S").object();
    EXPECT_NEAR(off.value(u"dx").toDouble(), 0, 1e-9);
    EXPECT_NEAR(off.value(u"dy").toDouble(), -20, 1e-9);
    expectPointNear(vertexPos(s, QStringLiteral("S")), before + QPointF(20, 0));
}

TEST(ShapeEdits, OrbitConstants)
{
    JsonObject box = makeShape("box_3d");
    // Yaw becomes -0.52 + 1.2 = 0.68; pitch becomes 0.30 + 2.0, clamped to 1.25.
    box = orbitSolid(box, -0.52, 0.30, 100, 200);
    EXPECT_NEAR(box.value(u"yaw").toDouble(), 0.68, 1e-12);
    EXPECT_NEAR(box.value(u"pitch").toDouble(), 1.25, 1e-12);
    const JsonObject fig{{"type", "figure"}};
    // Unset th and ph start at -0.45 and 0.32, giving 0.65 and 2.32, which clamps to 1.56.
    const JsonObject f = orbitFigure(fig, fig, 100, 200);
    EXPECT_NEAR(f.value(u"th").toDouble(), 0.65, 1e-12);
    EXPECT_NEAR(f.value(u"ph").toDouble(), 1.56, 1e-12);
    // A NaN yaw at the press gives a non-finite yaw, so the same record comes back.
    EXPECT_EQ(orbitSolid(box, NAN, 0, 1, 1), box);
}

TEST(ShapeEdits, RotationFollowsPointerAndSnapsWithShift)
{
    const JsonObject s = makeShape("rect", 0, 0, 100, 100);
    const QPointF c = shapeRotationCentre(s);
    // The pointer moves from 0 to π/2 about the centre, which adds π/2 to the starting 0.1.
    const JsonObject r = rotateShape(s, 0.1, c + QPointF(50, 0), c + QPointF(0, 50), false);
    EXPECT_NEAR(r.value(u"rotation").toDouble(), 0.1 + M_PI / 2, 1e-12);
    const JsonObject snapped = rotateShape(s, 0, c + QPointF(50, 0), c + QPointF(50, 12), true);
    EXPECT_NEAR(snapped.value(u"rotation").toDouble(), M_PI / 12, 1e-12);
}

TEST(ShapeEdits, ResetPoseKeepsStyleAndBox)
{
    // After an orbit, a solid drag and a style change, the reset keeps the id, colour and explicit
    // showLabels false. It restores the created yaw and clears the offsets.
    JsonObject s = makeShape("pyramid_tri", 100, 100, 300, 300);
    s.set(QStringLiteral("color"), "#ff0000");
    s.set(QStringLiteral("showLabels"), false);
    s = orbitSolid(s, 0, 0, 300, 40);
    s = dragShapeVertex(s, QStringLiteral("S"), {500, 0}, {0, 0});
    const JsonObject r = resetShapePose(s);
    EXPECT_EQ(r.value(u"id").toString(), QStringLiteral("s1"));
    EXPECT_EQ(r.value(u"color").toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(r.value(u"showLabels").toBool(true), false);
    EXPECT_DOUBLE_EQ(r.value(u"yaw").toDouble(), -0.22);
    EXPECT_TRUE(r.value(u"vertexOffsets2D").object().isEmpty());
}

TEST(PointNames, Sequences)
{
    // Each group steps forward and sticks at its last name; names outside the groups stay as they
    // are.
    const std::pair<const char*, const char*> cases[] = {{"M", "N"}, {"N", "P"}, {"P", "Q"}, {"Q", "Q"}, {"H", "K"},
                                                         {"K", "I"}, {"I", "J"}, {"E", "F"}, {"F", "F"}, {"X", "X"}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(nextPointName(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;
}

} // namespace
} // namespace brivo::figures
