// The dynamic-geometry tools driven by pointer events: placing shapes, points, segments and
// angle marks with the snap, and the vertex, rotation and orbit gestures with undo.
#include "board/dynamic/ShapeCommands.h"
#include "board/dynamic/ShapePicking.h"
#include "board/input/BoardHarness.h"
#include "board/tools/AngleBuilderTool.h"
#include "board/tools/select/ShapeHandles.h"
#include "figures/dynamic/ShapeProjection.h"

#include <gtest/gtest.h>

namespace brivo::board {
namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

QPointF vertexOf(const BoardObject& shape, const QString& key)
{
    // When no projected vertex has the key, the function returns NaN, so expectNear fails instead
    // of matching a default point.
    for (const figures::ProjectedVertex& v : figures::getProjectedVertices(figures::readShape(shape.data())))
        if (v.key == key)
            return v.pos();
    return QPointF(NAN, NAN);
}

QPointF posOf(const BoardObject& o)
{
    return QPointF(o.value(u"x").toDouble(), o.value(u"y").toDouble());
}

void expectNear(QPointF a, QPointF b, double eps = 1e-6)
{
    EXPECT_NEAR(a.x(), b.x(), eps);
    EXPECT_NEAR(a.y(), b.y(), eps);
}

// A harness with helpers that place a shape with a single drag and that click without moving
// between press and release.
struct DynamicBoard : BoardHarness {
    // Picks a shape and drags it out; returns its id.
    QString place(const char* subtype, QPointF from, QPointF to)
    {
        EXPECT_TRUE(pickDynamicShape(doc, QString::fromLatin1(subtype)));
        useTool(QStringLiteral("shape"));
        drag(from, to);
        // The new shape is taken to be the last object, which relies on new objects being
        // appended.
        return objects().back().id();
    }
    void click(QPointF p)
    {
        down(p.x(), p.y());
        up(p.x(), p.y());
    }
};

TEST(ShapeTool, PlacesSelectsAndSwitchesToSelection)
{
    DynamicBoard b;
    ASSERT_TRUE(pickDynamicShape(b.doc, QStringLiteral("triangle")));
    EXPECT_EQ(b.lastToast(), u8("Đã chọn Tam giác ABC (kéo đỉnh tự do) — Kéo chuột trên trang vở để vẽ!"));
    // An unknown subtype is rejected; a known one sets the expected toast text.
    EXPECT_FALSE(pickDynamicShape(b.doc, QStringLiteral("nonsense")));
    b.useTool(QStringLiteral("shape"));
    // One drag leaves one shape and one undo step, selects the new shape and switches the router
    // back to select.
    b.drag({100, 100}, {300, 300});
    ASSERT_EQ(b.objects().size(), 1u);
    const BoardObject& t = b.objects()[0];
    EXPECT_EQ(t.type(), QStringLiteral("shape"));
    EXPECT_EQ(t.value(u"subtype").toString(), QStringLiteral("triangle"));
    EXPECT_EQ(b.undoDepth(), 1);
    EXPECT_EQ(b.doc.state().selection.selectedId.value_or(QString()), t.id());
    EXPECT_EQ(b.router.toolId(), QStringLiteral("select"));
    EXPECT_TRUE(b.lastToast().startsWith(u8("Mẹo: Kéo các chấm xanh")));
    // Vertex B lands 10 units inside the bottom-left corner of the dragged box from (100,100) to
    // (300,300).
    expectNear(vertexOf(t, QStringLiteral("B")), {110, 290});

    // A click makes the standard box about the press; labels follow the 3D setting.
    b.doc.mutableState().tools.auto3DLabels = false;
    // A 3 × 2 drag counts as a click: the cube is centred on the press with scaleX 0.48 × 240.
    // Because auto3DLabels is false, showLabels is stored as false.
    const QString cube = b.place("cube_3d", {400, 400}, {403, 402});
    const BoardObject* c = b.find(cube);
    EXPECT_DOUBLE_EQ(c->value(u"cx").toDouble(), 400);
    EXPECT_NEAR(c->value(u"scaleX").toDouble(), 0.48 * 240, 1e-9);
    EXPECT_EQ(c->value(u"showLabels").toBool(true), false);
}

TEST(ShapeTool, PlacedShapesCanBeClickedAgain)
{
    DynamicBoard b;
    const QString tri = b.place("triangle", {100, 100}, {300, 300});
    const QString cube = b.place("cube_3d", {500, 400}, {700, 600});
    b.useTool(QStringLiteral("select"));
    b.doc.mutableState().selection = {};
    // (200,250) lies inside the triangle and (600,500) inside the cube's box; (900,900) hits
    // nothing, so the selection is cleared.
    b.click({200, 250});
    EXPECT_EQ(b.doc.state().selection.selectedId.value_or(QString()), tri);
    b.click({600, 500});
    EXPECT_EQ(b.doc.state().selection.selectedId.value_or(QString()), cube);
    b.click({900, 900});
    EXPECT_FALSE(b.doc.state().selection.selectedId.has_value());
}

TEST(PointBuilder, SnapsToMidpointFollowsVertexDragAndUndo)
{
    DynamicBoard b;
    const QString tri = b.place("triangle", {100, 100}, {300, 300});
    const QPointF mid = (vertexOf(*b.find(tri), QStringLiteral("B")) + vertexOf(*b.find(tri), QStringLiteral("C"))) / 2;
    b.useTool(QStringLiteral("point_builder"));
    // A click 5 units from the midpoint of BC snaps to it, anchors to a shape edge and takes the
    // name M, and the next point name advances to N.
    b.click(mid + QPointF(3, 4));
    ASSERT_EQ(b.objects().size(), 2u);
    const QString pointId = b.objects()[1].id();
    expectNear(posOf(b.objects()[1]), mid);
    EXPECT_EQ(b.objects()[1].value(u"label").toString(), QStringLiteral("M"));
    EXPECT_EQ(b.objects()[1].value(u"anchor").object().value(u"kind").toString(), QStringLiteral("shape_edge"));
    EXPECT_EQ(b.doc.state().tools.currentPointName, QStringLiteral("N"));
    // Far from everything: a free point named N.
    b.click({700, 700});
    EXPECT_TRUE(b.objects().back().value(u"anchor").isNull());

    // Drag vertex B by its handle: one undo entry, the point follows.
    b.useTool(QStringLiteral("select"));
    b.doc.mutableState().selection.selectedId = tri;
    const int depth = b.undoDepth();
    const QPointF from = vertexOf(*b.find(tri), QStringLiteral("B"));
    // Dragging B's handle is one undo step, and the anchored point is recomputed as the midpoint
    // of the new B and of C; undo puts it back on the old midpoint.
    b.drag(from, from + QPointF(-60, 40));
    EXPECT_EQ(b.undoDepth(), depth + 1);
    const QPointF newB = vertexOf(*b.find(tri), QStringLiteral("B"));
    expectNear(newB, from + QPointF(-60, 40));
    expectNear(posOf(*b.find(pointId)), (newB + vertexOf(*b.find(tri), QStringLiteral("C"))) / 2);
    ASSERT_TRUE(b.doc.undo());
    expectNear(posOf(*b.find(pointId)), mid);
}

TEST(SegmentBuilder, AnchoredEndsAndShortDragsDropped)
{
    DynamicBoard b;
    const QString sq = b.place("square", {100, 100}, {300, 300});
    const QPointF a = vertexOf(*b.find(sq), QStringLiteral("A")), c = vertexOf(*b.find(sq), QStringLiteral("C"));
    b.useTool(QStringLiteral("segment_builder"));
    // Ends pressed and released within a few units of A and C anchor to those vertices, and x2
    // takes C's exact x.
    b.drag(a + QPointF(4, 4), c - QPointF(5, 2));
    ASSERT_EQ(b.objects().size(), 2u);
    const BoardObject& seg = b.objects()[1];
    EXPECT_EQ(seg.type(), QStringLiteral("dyn_segment"));
    EXPECT_EQ(seg.value(u"anchor1").object().value(u"key").toString(), QStringLiteral("A"));
    EXPECT_EQ(seg.value(u"anchor2").object().value(u"key").toString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(seg.value(u"x2").toDouble(), c.x());
    // A 3 × 2 drag is too short and adds no segment.
    b.drag({600, 600}, {603, 602});
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(AngleBuilder, ThreeClicksWithShiftAndModeCycle)
{
    DynamicBoard b;
    const QString rect = b.place("rect", {100, 100}, {300, 300});
    const BoardObject r = *b.find(rect);
    b.useTool(QStringLiteral("angle_builder"));
    // The clicks go first arm, vertex, second arm: the second click is stored as the vertex v, and
    // Shift on the third click gives the right_square mode.
    b.click(vertexOf(r, QStringLiteral("A")));
    EXPECT_EQ(b.lastToast(), u8("Bước 2/3: Bấm vào ĐỈNH GÓC cần đánh dấu"));
    b.click(vertexOf(r, QStringLiteral("B")));
    EXPECT_TRUE(b.lastToast().startsWith(u8("Bước 3/3")));
    b.mods = Qt::ShiftModifier;
    b.click(vertexOf(r, QStringLiteral("C")));
    b.mods = {};
    ASSERT_EQ(b.objects().size(), 2u);
    const QString mark = b.objects()[1].id();
    EXPECT_EQ(b.objects()[1].value(u"mode").toString(), QStringLiteral("right_square"));
    EXPECT_EQ(b.objects()[1].value(u"v").object().value(u"anchor").object().value(u"key").toString(), QStringLiteral("B"));
    EXPECT_TRUE(b.lastToast().startsWith(u8("Đã tạo góc!")));
    const char* expected[] = {"Đã đổi sang: Ký hiệu Góc vuông ∟", "Đã đổi sang: Cung góc + Số đo độ",
                              "Đã đổi sang: Cung góc trơn"};
    // Setting the mode to arc_only first gives the cycle a known start, so the three toasts must
    // appear in this order.
    b.doc.replaceObject(b.find(mark)->with(QStringLiteral("mode"), "arc_only"));
    for (const char* toast : expected) {
        ASSERT_TRUE(cycleAngleMarkMode(b.doc, mark));
        EXPECT_EQ(b.lastToast(), u8(toast));
    }
    // A tool switch forgets pending clicks.
    b.click({600, 600});
    b.useTool(QStringLiteral("select"));
    b.useTool(QStringLiteral("angle_builder"));
    b.click({650, 600});
    b.click({700, 650});
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(ShapeEdit, OrbitHandleRotationAndAltOrbitOfFigures)
{
    DynamicBoard b;
    const QString box = b.place("box_3d", {200, 200}, {400, 400});
    EXPECT_EQ(b.router.toolId(), QStringLiteral("select"));
    const auto handles = ShapeHandles::of(*b.find(box), 1);
    ASSERT_TRUE(handles);
    const QPointF orbit = handles->orbitPos();
    const int depth = b.undoDepth();
    // An orbit drag by (100,200) sets yaw 0.68 and pitch 1.25 as one undo step.
    b.drag(orbit, orbit + QPointF(100, 200));
    EXPECT_NEAR(b.find(box)->value(u"yaw").toDouble(), 0.68, 1e-9);
    EXPECT_NEAR(b.find(box)->value(u"pitch").toDouble(), 1.25, 1e-9);
    EXPECT_EQ(b.undoDepth(), depth + 1);

    const QPointF rot = ShapeHandles::of(*b.find(box), 1)->rotatePos();
    // Shift held while turning (not at the press, which would be a Shift-click) snaps to 15°.
    b.down(rot.x(), rot.y());
    b.mods = Qt::ShiftModifier;
    b.move(rot.x() + 30, rot.y() + 10);
    b.up(rot.x() + 60, rot.y() + 20);
    b.mods = {};
    const double turned = b.find(box)->value(u"rotation").toDouble();
    EXPECT_NE(turned, 0);
    EXPECT_NEAR(std::remainder(turned, M_PI / 12), 0, 1e-9);

    const QString fig = b.addObject(
        JsonObject{{"type", "figure"}, {"x1", 500.0}, {"y1", 500.0}, {"x2", 700.0}, {"y2", 700.0}, {"code", "A = (0,0,0)"}});
    // An Alt-drag inside the figure orbits it, setting th 0.65 and ph 1.56, and also selects it.
    b.mods = Qt::AltModifier;
    b.drag({600, 600}, {700, 800});
    b.mods = {};
    EXPECT_NEAR(b.find(fig)->value(u"th").toDouble(), 0.65, 1e-9);
    EXPECT_NEAR(b.find(fig)->value(u"ph").toDouble(), 1.56, 1e-9);
    EXPECT_EQ(b.doc.state().selection.selectedId.value_or(QString()), fig);

    // The figure's delete button, near its orbit button, still deletes.
    const QRectF frame = QRectF(500, 500, 200, 200).adjusted(-10, -10, 10, 10);
    // The frame padded by 10 has its top-right corner at (710,490). Adding (20,−20) gives
    // (730,470), and the nudge of (−2,12) places the click at (728,482).
    const QPointF del = frame.topRight() + QPointF(20, -20) + QPointF(-2, 12);
    b.click(del);
    EXPECT_EQ(b.find(fig), nullptr);
}

TEST(ShapeCommands, ResetTogglesAndRenameEachOneUndoStep)
{
    DynamicBoard b;
    const QString tri = b.place("triangle", {100, 100}, {300, 300});
    b.useTool(QStringLiteral("point_builder"));
    b.click(vertexOf(*b.find(tri), QStringLiteral("A")));
    const QString point = b.objects().back().id();
    b.useTool(QStringLiteral("select"));
    b.doc.mutableState().selection.selectedId = tri;
    const QPointF a = vertexOf(*b.find(tri), QStringLiteral("A"));
    // Dragging vertex A 80 units right carries the point anchored at A with it.
    b.drag(a, a + QPointF(80, 0));
    expectNear(posOf(*b.find(point)), a + QPointF(80, 0));

    int depth = b.undoDepth();
    // Resetting the pose is one undo step, and the anchored point stays on vertex A of the rebuilt
    // shape.
    ASSERT_TRUE(resetShapePoseOnBoard(b.doc, tri));
    EXPECT_EQ(b.undoDepth(), ++depth);
    // Rebuilt in its current box; the anchored point moves with vertex A.
    expectNear(posOf(*b.find(point)), vertexOf(*b.find(tri), QStringLiteral("A")));
    ASSERT_TRUE(toggleShapeAnglesOnBoard(b.doc, tri));
    EXPECT_TRUE(b.find(tri)->value(u"showAllDegrees").toBool());
    ASSERT_TRUE(toggleShapeLabelsOnBoard(b.doc, tri));
    EXPECT_FALSE(b.find(tri)->value(u"showLabels").toBool(true));
    // The two toggles add one undo step each.
    EXPECT_EQ(b.undoDepth(), depth + 2);
    // The angle toggle returns false for an id that is not a shape.
    EXPECT_FALSE(toggleShapeAnglesOnBoard(b.doc, point));

    EXPECT_FALSE(renamePointOnBoard(b.doc, point, QStringLiteral("   ")));
    EXPECT_FALSE(renamePointOnBoard(b.doc, point, QString()));
    // Names are trimmed: empty or whitespace-only names are refused, and "  A' " is stored as "A'"
    // in one more undo step.
    ASSERT_TRUE(renamePointOnBoard(b.doc, point, QStringLiteral("  A' ")));
    EXPECT_EQ(b.find(point)->value(u"label").toString(), QStringLiteral("A'"));
    EXPECT_EQ(b.undoDepth(), depth + 3);
}

} // namespace
} // namespace brivo::board
