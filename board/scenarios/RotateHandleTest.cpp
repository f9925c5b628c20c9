#include "board/edit/ObjectRotate.h"
#include "board/edit/SelectionHandles.h"
#include "board/edit/SelectionOps.h"
#include "board/input/BoardHarness.h"
#include "board/pens/StrokeData.h"
#include "board/render/ImageDrawer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brivo;
using namespace brivo::board;

namespace {
// A horizontal stroke from (100, 200) to (300, 200): its frame's top is 183.5, so the handle
// sits at (200, 157.5), 42.5 above the centre (200, 200).
QString selectedStroke(BoardHarness& b)
{
    const QString id = b.addStroke({{100, 200}, {200, 200}, {300, 200}});
    b.useTool("select");
    b.down(150, 200);
    b.up(150, 200);
    return id;
}

QPointF pointAt(const BoardHarness& b, const QString& id, size_t i)
{
    return readStroke(*b.find(id)).points[i].pos();
}

// Drags along an arc about `c` from the angle `fromDeg` to `toDeg` (clockwise positive).
// `moveMods` are held after the press (a press with Shift does not take handles).
void dragArc(BoardHarness& b, QPointF c, double r, double fromDeg, double toDeg, int steps = 12,
             Qt::KeyboardModifiers moveMods = {})
{
    auto at = [&](double deg) { return c + r * QPointF(std::cos(deg * M_PI / 180), std::sin(deg * M_PI / 180)); };
    const QPointF p0 = at(fromDeg);
    b.down(p0.x(), p0.y());
    b.mods = moveMods;
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = at(fromDeg + (toDeg - fromDeg) * i / steps);
        b.move(p.x(), p.y());
    }
    const QPointF p1 = at(toDeg);
    b.up(p1.x(), p1.y());
    b.mods = {};
}
} // namespace

TEST(RotateHandle, TurnsAStrokeAboutItsCentreAsOneUndoStep)
{
    BoardHarness b;
    const QString id = selectedStroke(b);
    dragArc(b, {200, 200}, 42.5, -90, 0); // a quarter turn clockwise
    EXPECT_NEAR(pointAt(b, id, 0).x(), 200, 1e-6);
    EXPECT_NEAR(pointAt(b, id, 0).y(), 100, 1e-6);
    EXPECT_NEAR(pointAt(b, id, 2).y(), 300, 1e-6);
    EXPECT_EQ(b.undoDepth(), 1);
    EXPECT_EQ(b.doc.state().selection.selectedId, id);
    b.doc.undo();
    EXPECT_EQ(pointAt(b, id, 0), QPointF(100, 200));
    EXPECT_EQ(b.undoDepth(), 0);
}

TEST(RotateHandle, ClicksOnHandlesLeaveTheHistoryAsItWas)
{
    BoardHarness b;
    const QString id = selectedStroke(b);
    const quint64 rev = b.find(id)->revision();
    b.down(200, 157.5);
    b.up(200, 157.5);
    EXPECT_EQ(b.undoDepth(), 0);
    EXPECT_EQ(b.find(id)->revision(), rev);
    EXPECT_EQ(b.doc.state().selection.selectedId, id);

    // The same for a picture's corner; and a corner follows the pointer's movement, it does
    // not jump to the pointer (the handle sits 10 outside the box).
    const QString img = b.addRectKind("image", {400, 400, 600, 500});
    b.down(500, 450);
    b.up(500, 450);
    b.down(610, 510);
    b.move(610, 510);
    b.up(610, 510);
    EXPECT_EQ(b.undoDepth(), 0);
    EXPECT_EQ(b.doc.state().selection.selectedId, img);
    b.drag({610, 510}, {630, 520});
    EXPECT_EQ(objectBox(*b.find(img)), QRectF(400, 400, 220, 110));
    EXPECT_EQ(b.undoDepth(), 1);
}

TEST(RotateHandle, ShiftSnapsTextToFifteenDegreesAndAWholeTurnDropsTrot)
{
    BoardHarness b;
    const QString id = b.addObject(JsonObject{{"type", "text"},
                                              {"x", 300.0},
                                              {"y", 300.0},
                                              {"text", "Bài 1"},
                                              {"color", "#111827"},
                                              {"fontSize", 20.0},
                                              {"trot", 10.0}});
    b.useTool("select");
    b.down(310, 310);
    b.up(310, 310);
    ASSERT_EQ(b.doc.state().selection.selectedId, id);
    BoardObject obj;
    const auto frame = singleFrameOf(b.ctx, &obj);
    ASSERT_TRUE(frame && frame->rotatable);
    const QPointF c = frame->box.center();
    const QPointF h = frame->rotatePos();
    const double r = QLineF(c, h).length();
    const double start = std::atan2(h.y() - c.y(), h.x() - c.x()) * 180 / M_PI;
    dragArc(b, c, r, start, start + 27, 12, Qt::ShiftModifier); // 10 + 27 = 37 → 30
    EXPECT_NEAR(b.find(id)->value(u"trot").toDouble(), 30, 1e-9);
    // Turning the rest of the way round removes the field, as for text that was never turned.
    const auto again = singleFrameOf(b.ctx);
    ASSERT_TRUE(again);
    const QPointF c2 = again->box.center(), h2 = again->rotatePos();
    const double s2 = std::atan2(h2.y() - c2.y(), h2.x() - c2.x()) * 180 / M_PI;
    dragArc(b, c2, QLineF(c2, h2).length(), s2, s2 + 330, 40);
    EXPECT_FALSE(b.find(id)->data().contains(u"trot"));
    EXPECT_EQ(b.undoDepth(), 2);
}

TEST(RotateHandle, GroupsTurnOnlyWhenEveryObjectCan)
{
    BoardHarness b;
    const QString s1 = b.addStroke({{100, 100}, {200, 100}});
    const QString s2 = b.addStroke({{100, 300}, {200, 300}});
    setSelectionIds(b.doc, {s1, s2});
    b.useTool("lasso");
    auto frame = groupFrameOf(b.ctx);
    ASSERT_TRUE(frame && frame->rotatable);
    const QPointF c = frame->box.center(); // (150, 200)
    const QPointF h = frame->rotatePos();
    dragArc(b, c, QLineF(c, h).length(), -90, 90); // half a turn
    EXPECT_NEAR(readStroke(*b.find(s1)).points[0].x, 200, 1e-6);
    EXPECT_NEAR(readStroke(*b.find(s1)).points[0].y, 300, 1e-6);
    EXPECT_NEAR(readStroke(*b.find(s2)).points[1].y, 100, 1e-6);
    EXPECT_EQ(b.undoDepth(), 1);
    EXPECT_EQ(b.doc.state().selection.multi, (QStringList{s1, s2}));

    // A picture cannot turn, so a group holding one has no handle.
    const QString img = b.addRectKind("image", {300, 150, 400, 250});
    setSelectionIds(b.doc, {s1, s2, img});
    frame = groupFrameOf(b.ctx);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->rotatable);
    EXPECT_EQ(frame->pick(frame->rotatePos()).hit, HandleHit::None);
}

TEST(RotateHandle, EachKindTurnsItsOwnWay)
{
    const QPointF c(0, 0);
    const double q = M_PI / 2;
    // A free point turns, an anchored one stays on its anchor.
    const BoardObject free(JsonObject{{"type", "point"}, {"x", 10.0}, {"y", 0.0}});
    const BoardObject turned = rotateObjectAbout(free, c, q);
    EXPECT_NEAR(turned.value(u"x").toDouble(), 0, 1e-9);
    EXPECT_NEAR(turned.value(u"y").toDouble(), 10, 1e-9);
    const BoardObject anchored(
        JsonObject{{"type", "point"}, {"x", 10.0}, {"y", 0.0}, {"anchor", JsonObject{{"objId", "obj_a"}}}});
    EXPECT_TRUE(rotateObjectAbout(anchored, c, q).sameAs(anchored));
    // A picture has no angle in the file: it is left as it is.
    const BoardObject image(JsonObject{{"type", "image"}, {"x1", 0.0}, {"y1", 0.0}, {"x2", 10.0}, {"y2", 10.0}});
    EXPECT_TRUE(rotateObjectAbout(image, c, q).sameAs(image));
    EXPECT_FALSE(turnsInGroup(image));
    // A shape keeps its vertices, adds to its rotation, and its centre turns about the group's.
    JsonArray verts;
    for (QPointF v : {QPointF(10, 0), QPointF(30, 0), QPointF(20, 30)})
        verts.emplace_back(JsonObject{{"key", "A"}, {"x", v.x()}, {"y", v.y()}});
    const BoardObject tri(JsonObject{
        {"type", "shape"}, {"category", "2d"}, {"subtype", "triangle"}, {"rotation", 0.25}, {"vertices", JsonArray(verts)}});
    EXPECT_EQ(*ownTurnCentre(tri), QPointF(20, 10));
    const BoardObject t2 = rotateObjectAbout(tri, c, q);
    EXPECT_NEAR(t2.value(u"rotation").toDouble(), 0.25 + q, 1e-12);
    EXPECT_NEAR(ownTurnCentre(t2)->x(), -10, 1e-9);
    EXPECT_NEAR(ownTurnCentre(t2)->y(), 20, 1e-9);
    // About its own centre it only turns.
    const BoardObject t3 = rotateObjectAbout(tri, *ownTurnCentre(tri), q);
    EXPECT_EQ(t3.value(u"vertices").array().at(0).object().value(u"x").toDouble(), 10);
    // Snapping rounds what the object ends up with, not the turn.
    EXPECT_NEAR(snappedTurn(10, 27 * M_PI / 180, true) * 180 / M_PI, 20, 1e-9);
    EXPECT_NEAR(snappedTurn(0, 27 * M_PI / 180, false) * 180 / M_PI, 27, 1e-9);
}
