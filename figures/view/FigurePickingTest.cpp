// Pointer questions: snap priorities and badges, smart dragging, delete hit-testing, fill search.
#include "figures/view/FigurePicking.h"
#include "figures/language/FigureCompiler.h"
#include "figures/language/FigureTemplates.h"
#include "figures/view/FigureProjector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures {
namespace {

// Test literals are UTF-8, so the Vietnamese badge texts compare exactly.
QString pickText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The box is offset from the surface origin, so every test also exercises the local-to-surface
// conversion.
const QRectF kBox(50, 30, 400, 400);

FigureViewState flatView()
{
    FigureViewState v;
    v.mode3 = false;
    return v;
}

// Local (box-relative) screen position of a model point.
QPointF localOf(const CompiledFigure& fig, const FigureViewState& view, Vec3 p)
{
    // Subtracts the same top-left offset that the picking functions add back.
    return FigureProjector(fig, view, kBox).project(p) - kBox.topLeft();
}

struct EdgeCase {
    double t;
    const char* badge;
    const char* ratio;
};

// Each click sits 4 units off AB at fraction t. At 0.47 it snaps to the midpoint and at 0.30 and
// 0.70 to the thirds. At 0.25 it stays a plain edge point, and 0.86 reports ratio 0.85, the
// nearest twentieth. world.x must equal 10 times the snapped ratio t.
TEST(FigureSnap, EdgePointsSnapToMidpointThirdsOrTwentieths)
{
    const CompiledFigure fig = compileFigureCode(pickText("A = (0, 0)\nB = (10, 0)\ndoan A B"));
    const EdgeCase cases[] = {{0.47, "● Trung điểm AB", "mid"},
                              {0.30, "● Điểm 1/3 AB", "1/3"},
                              {0.70, "● Điểm 2/3 AB", "2/3"},
                              {0.25, "● Thuộc cạnh AB", "0.25"},
                              {0.86, "● Thuộc cạnh AB", "0.85"}};
    for (const EdgeCase& c : cases) {
        const QPointF at = localOf(fig, flatView(), {10 * c.t, 0, 0}) + QPointF(0, 4);
        const SnapResult r = findVisualStudioSnap(fig, flatView(), kBox, at);
        EXPECT_EQ(r.kind, SnapResult::Kind::EdgePoint) << c.t;
        EXPECT_EQ(r.badge, pickText(c.badge)) << c.t;
        EXPECT_EQ(r.ratioExpr, pickText(c.ratio)) << c.t;
        ASSERT_TRUE(r.world.has_value());
        EXPECT_NEAR(r.world->x, 10 * r.t, 1e-9);
    }
    // A point 0.5 model units from A is near an end, so no edge point is offered there. A click 5
    // units right and down from A names point A, because points outrank edges.
    const QPointF nearEnd = localOf(fig, flatView(), {0.5, 0, 0}) + QPointF(0, 4);
    EXPECT_NE(findVisualStudioSnap(fig, flatView(), kBox, nearEnd).kind, SnapResult::Kind::EdgePoint);
    const QPointF nearA = localOf(fig, flatView(), {0, 0, 0}) + QPointF(5, 5);
    EXPECT_EQ(findVisualStudioSnap(fig, flatView(), kBox, nearA).badge, pickText("● Điểm A"));
}

// All cases are on a circle of radius 4. At 52° the click rounds to the nearest 5°, giving 50. At
// 41, 43, 27 and 57 it lands on the special angles 45, 30 and 60, even when another multiple of
// five is nearer, as 40 is to 41. At 200 it is already a multiple.
TEST(FigureSnap, CirclePointsRoundToFiveDegreesOrSpecialAngles)
{
    const CompiledFigure fig = compileFigureCode(pickText("O = (0, 0)\ntron O 4"));
    const std::pair<double, double> cases[] = {{43, 45}, {52, 50}, {41, 45}, {27, 30}, {57, 60}, {200, 200}};
    for (const auto& [deg, expected] : cases) {
        const double a = deg * M_PI / 180;
        const QPointF at = localOf(fig, flatView(), {4 * std::cos(a), 4 * std::sin(a), 0});
        const SnapResult r = findVisualStudioSnap(fig, flatView(), kBox, at);
        ASSERT_EQ(r.kind, SnapResult::Kind::CirclePoint) << deg;
        EXPECT_EQ(r.deg, expected) << deg;
        EXPECT_EQ(r.badge, pickText("● Thuộc đường tròn (O) · %1°").replace(pickText("%1"), QString::number(expected)));
    }
}

// AB extended along y = 0 and CD extended along x = 4 meet at (4, 0), outside both segments. A
// click 3 units right and down of that point still snaps there.
TEST(FigureSnap, OffersIntersectionsOfExtendedSegments)
{
    const CompiledFigure fig =
        compileFigureCode(pickText("A = (0, 0)\nB = (2, 0)\nC = (4, -2)\nD = (4, -1)\ndoan A B\ndoan C D"));
    const SnapResult r = findVisualStudioSnap(fig, flatView(), kBox, localOf(fig, flatView(), {4, 0, 0}) + QPointF(3, 3));
    EXPECT_EQ(r.kind, SnapResult::Kind::Intersection);
    EXPECT_EQ(r.badge, pickText("✕ Giao điểm (AB ∩ CD)"));
    EXPECT_NEAR(r.world->x, 4, 1e-9);
}

// In the truc2d frame, free space at (0.55, −2.95) is named by rounded coordinates written as 1/2
// and -3. Without a frame the badge offers a new point with no coordinates.
TEST(FigureSnap, FreeSpaceInAnOxyFrameNamesTheCoordinates)
{
    const CompiledFigure fig = compileFigureCode(pickText("truc2d 5"));
    const SnapResult r = findVisualStudioSnap(fig, flatView(), kBox, localOf(fig, flatView(), {0.55, -2.95, 0}));
    EXPECT_EQ(r.kind, SnapResult::Kind::FreeSpace);
    EXPECT_EQ(r.badge, pickText("＋ Điểm (1/2; -3)"));
    const CompiledFigure plain = compileFigureCode(pickText("A = (0, 0)\nB = (9, 9)"));
    EXPECT_EQ(findVisualStudioSnap(plain, flatView(), kBox, {200, 100}).badge, pickText("＋ Chấm điểm mới"));
}

// A click 20 units off the segment lands on its foot at x = 3.1, and the ratio 0.31 is shown as
// 0.3.
TEST(FigureSnap, EdgeOnlyReturnsTheFootOnTheNearestEdge)
{
    const CompiledFigure fig = compileFigureCode(pickText("A = (0, 0)\nB = (10, 0)\ndoan A B"));
    SnapOptions options;
    options.edgeOnly = true;
    const QPointF on = localOf(fig, flatView(), {3.1, 0, 0});
    const SnapResult r = findVisualStudioSnap(fig, flatView(), kBox, on + QPointF(0, 20), options);
    EXPECT_EQ(r.badge, pickText("⊥ Hạ xuống cạnh AB"));
    EXPECT_NEAR(r.screen.x(), on.x(), 1e-6);
    EXPECT_NEAR(r.screen.y(), on.y(), 1e-6);
    EXPECT_EQ(r.ratioExpr, pickText("0.3"));
}

// Uses the default view, which is 3D. Base vertex A, dragged toward z 0.7, stays at z = 0. Apex S,
// dragged near (0.05, 0.02), snaps over the base centre with a height that is a multiple of 0.25.
// O is not free, so it gets nothing.
TEST(FigureDrag, BaseVerticesSlideOnTheGroundAndApexesAlignAboveCentres)
{
    const CompiledFigure fig = compileFigureCode(pickText(findFigureTemplate("chop_deu_sabcd")->code));
    const FigureViewState view;
    const auto base = dragFreeVertexSmart(fig, view, kBox, pickText("A"), localOf(fig, view, {-2.3, 1.1, 0.7}), false, true);
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(base->coord.z, 0);
    const auto apex = dragFreeVertexSmart(fig, view, kBox, pickText("S"), localOf(fig, view, {0.05, 0.02, 2.6}), false, true);
    ASSERT_TRUE(apex.has_value());
    EXPECT_EQ(apex->coord.x, 0);
    EXPECT_EQ(apex->coord.y, 0);
    EXPECT_EQ(std::fmod(apex->coord.z * 4, 1.0), 0); // height rounded to 0.25
    EXPECT_FALSE(dragFreeVertexSmart(fig, view, kBox, pickText("O"), {10, 10}, false, true).has_value()); // not free
}

TEST(FigureDrag, FlatDragsAlignWithOtherPointsOrRound)
{
    const CompiledFigure fig = compileFigureCode(pickText("A = (0, 0)\nB = (4, 0)\nC = (1, 3)\nM = trungdiem(A, C)"));
    const FigureViewState view = flatView();
    // The dragged x of 4.03 is close to B's x = 4, so it aligns there and guides holds B. The y of
    // 2.1 rounds to 2 on the 0.25 grid.
    const auto snapped = dragFreeVertexSmart(fig, view, kBox, pickText("C"), localOf(fig, view, {4.03, 2.1, 0}), false, true);
    ASSERT_TRUE(snapped.has_value());
    EXPECT_EQ(snapped->coord.x, 4); // aligned with B
    EXPECT_EQ(snapped->coord.y, 2); // rounded to 0.25: M depends on C and is no target
    EXPECT_EQ(snapped->guides, QStringList{pickText("B")});
    // With snapping off, coordinates are only rounded to hundredths: 4.0312 gives 4.03 and 2.1234
    // gives 2.12.
    const auto loose = dragFreeVertexSmart(fig, view, kBox, pickText("C"), localOf(fig, view, {4.0312, 2.1234, 0}), false, false);
    EXPECT_NEAR(loose->coord.x, 4.03, 1e-9);
    EXPECT_NEAR(loose->coord.y, 2.12, 1e-9);
}

TEST(FigurePick, PointsWithinReachAndOnlyFreeOnesWhenAsked)
{
    const CompiledFigure fig = compileFigureCode(pickText("A = (0, 0)\nB = (4, 0)\nM = trungdiem(A, B)\nH = (2, 3)\nan H"));
    const QPointF m = localOf(fig, flatView(), {2, 0, 0});
    // An offset of (5, 5) is about 7.1 units, within the 18-unit reach. M is not free, so onlyFree
    // finds nothing. Hidden H is never picked, even when clicked exactly.
    EXPECT_EQ(pickPointOnScreen(fig, flatView(), kBox, m + QPointF(5, 5), false), std::optional<QString>(pickText("M")));
    EXPECT_EQ(pickPointOnScreen(fig, flatView(), kBox, m, true), std::nullopt);
    EXPECT_EQ(pickPointOnScreen(fig, flatView(), kBox, localOf(fig, flatView(), {2, 3, 0}), false), std::nullopt);
}

TEST(FigureHitTest, FollowsThePriorityOrder)
{
    const CompiledFigure fig = compileFigureCode(
        pickText("A = (0, 0)\nB = (4, 0)\nC = (0, 3)\nH = hinhchieu(A, B, C)\ndagiac A B C\ndoan A H\nvuong A H C\nto A B C\n"
                 "O = (8, 8)\ntron O 1"));
    const FigureViewState view = flatView();
    const Vec3 h = *fig.point(pickText("H"));
    auto hit = hitTestDeletableLine(fig, view, kBox, localOf(fig, view, h));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->desc, pickText("góc vuông tại H"));
    EXPECT_EQ(hit->line, 6);
    // The point 0.3·H lies on AH, away from A, H and their marks, and inside the filled triangle,
    // so the segment outranks the fill.
    hit = hitTestDeletableLine(fig, view, kBox, localOf(fig, view, (Vec3{0, 0, 0} + h) / 2 * 0.6 + Vec3{0, 0, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->desc, pickText("đoạn AH"));
    // (1.5, 1) lies inside ABC away from every edge, so the fill is hit. (9, 8) lies on the
    // radius-1 circle around (8, 8). A click exactly at A hits point A.
    hit = hitTestDeletableLine(fig, view, kBox, localOf(fig, view, {1.5, 1.0, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->desc, pickText("mặt tô (ABC)"));
    hit = hitTestDeletableLine(fig, view, kBox, localOf(fig, view, {9, 8, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->desc, pickText("đường tròn tâm O"));
    hit = hitTestDeletableLine(fig, view, kBox, localOf(fig, view, {0, 0, 0}));
    EXPECT_EQ(hit->pointName, pickText("A"));
}

TEST(FigureHitTest, SolidEdgesAreNotDeletable)
{
    const CompiledFigure fig = compileFigureCode(pickText(findFigureTemplate("chop_sabc")->code));
    const FigureViewState view;
    // This is the midpoint of the solid's edge SB; nothing deletable lies near it.
    const Vec3 mid = (*fig.point(pickText("S")) + *fig.point(pickText("B"))) / 2;
    EXPECT_FALSE(hitTestDeletableLine(fig, view, kBox, localOf(fig, view, mid)).has_value());
}

TEST(FigureFillRegion, PicksTheSmallestRegionAroundTheClick)
{
    const CompiledFigure fig = compileFigureCode(
        pickText("A = (0, 0)\nB = (4, 0)\nC = (4, 4)\nD = (0, 4)\ndagiac A B C\ndagiac A C D\nO = (3, 1)\ntron O 0.5"));
    const FigureViewState view = flatView();
    auto region = findFillRegion(fig, view, kBox, localOf(fig, view, {1, 3, 0}));
    ASSERT_TRUE(region.has_value());
    QStringList names = region->names;
    names.sort();
    EXPECT_EQ(names, QStringList({"A", "C", "D"}));
    region = findFillRegion(fig, view, kBox, localOf(fig, view, {3.1, 1.1, 0}));
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->circle, pickText("O"));
    EXPECT_FALSE(findFillRegion(fig, view, kBox, localOf(fig, view, {6, 6, 0})).has_value());
}

TEST(FigureFillRegion, DenseGraphsFinishQuickly)
{
    QString code;
    // Builds 30 points on a radius-5 circle, 0.21 rad apart (almost a full turn), and 435 segments
    // joining every pair. That gives far more cycles than the step budget allows.
    for (int i = 0; i < 30; ++i)
        code += QStringLiteral("P%1 = (%2, %3)\n").arg(i).arg(std::cos(i * 0.21) * 5).arg(std::sin(i * 0.21) * 5);
    for (int i = 0; i < 30; ++i)
        for (int j = i + 1; j < 30; ++j)
            code += QStringLiteral("doan P%1 P%2\n").arg(i).arg(j);
    const CompiledFigure fig = compileFigureCode(code);
    // The search is bounded, so this returns at once, and the first cycles tried already
    // contain triangles around the centre.
    const auto region = findFillRegion(fig, flatView(), kBox, localOf(fig, flatView(), {0, 0, 0}));
    ASSERT_TRUE(region.has_value());
    EXPECT_GE(region->names.size(), 3);
    EXPECT_LE(region->names.size(), 6);
}

} // namespace
} // namespace brivo::figures
