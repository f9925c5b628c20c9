/*
 * Checks the viewport against hand-computed values, mostly on a 1280x800 surface with a 3-page
 * geometry. The tests cover centring and pan limits, zoom clamping and anchor keeping, scroll
 * limits and page lookup, narrow-window fitting, and page jumps with a rotated page.
 */
#include "board/model/Viewport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brivo::board;

TEST(Viewport, PageIsCentredWhileItFitsAndShiftsWithinLimitsWhenNot)
{
    PageGeometry g(3, {});
    Viewport v;
    v.setSurface({1280, 800});
    v.panBy(300);
    // At zoom 1 the 900-wide page fits, so it is centred at (1280-900)/2 = 190 and the 300-pixel
    // pan is discarded.
    EXPECT_DOUBLE_EQ(v.effectivePan().x(), 190);
    EXPECT_DOUBLE_EQ(v.panXOffset(), 0);
    v.setZoomDirect(1.5);
    v.setPanXOffset(500);
    // At zoom 1.5 the page is 1350 wide: the centre is at -35 and the shift limit is min(35 + 32,
    // 94 * 0.8) = 67 each way.
    EXPECT_DOUBLE_EQ(v.effectivePan().x(), -35 + 67);
    v.setPanXOffset(-500);
    EXPECT_DOUBLE_EQ(v.effectivePan().x(), -35 - 67);
}

TEST(Viewport, ZoomStaysInRangeAndKeepsTheAnchor)
{
    PageGeometry g(3, {});
    Viewport v;
    v.setSurface({1280, 800});
    v.setScrollY(500);
    v.clampScroll(g);
    // 5 is clamped to kMaxZoom.
    EXPECT_TRUE(v.setZoomLevel(5, g));
    EXPECT_DOUBLE_EQ(v.zoom(), 2.8);
    Viewport w;
    w.setSurface({1280, 800});
    w.setScrollY(600);
    double z = 1;
    for (int i = 0; i < 7; ++i)
        z *= Viewport::kZoomStep;
    // Seven zoom steps give about 2.66.
    EXPECT_NEAR(z, 2.66002, 1e-5);
    const QPointF anchor(400, 300);
    const QPointF before = w.surfaceToDisplay(anchor);
    // At 1.3 the page is 1170 wide, which still fits, so x is recentred and only y is checked. At
    // 2.0 and 2.2 it is wider than the surface, so both axes stay under the anchor.
    ASSERT_TRUE(w.setZoomLevel(1.3, g, anchor));
    // Vertically the point stays under the anchor; sideways the page stays centred while it fits.
    EXPECT_NEAR(w.surfaceToDisplay(anchor).y(), before.y(), 1e-9);
    ASSERT_TRUE(w.setZoomLevel(2.0, g, anchor));
    const QPointF wide = w.surfaceToDisplay(QPointF(700, 300));
    ASSERT_TRUE(w.setZoomLevel(2.2, g, QPointF(700, 300)));
    EXPECT_NEAR(w.surfaceToDisplay(QPointF(700, 300)).x(), wide.x(), 1e-9);
    EXPECT_NEAR(w.surfaceToDisplay(QPointF(700, 300)).y(), wide.y(), 1e-9);
    EXPECT_FALSE(w.setZoomLevel(std::nan(""), g));
}

TEST(Viewport, ScrollLimitsAndCurrentPage)
{
    PageGeometry g(3, {});
    Viewport v;
    v.setSurface({1280, 800});
    v.setScrollY(5000);
    v.clampScroll(g);
    // The document height minus 0.85 * 800.
    EXPECT_DOUBLE_EQ(v.scrollY(), 3266);
    v.setScrollY(-10);
    v.clampScroll(g);
    EXPECT_DOUBLE_EQ(v.scrollY(), 0);
    v.setScrollY(1000);
    // The 38% line sits at 1304 for scroll 1000 and 1404 for scroll 1100, either side of the first
    // page boundary.
    EXPECT_EQ(v.currentPageIndex(g), 0);
    v.setScrollY(1100);
    EXPECT_EQ(v.currentPageIndex(g), 1);
    EXPECT_EQ(v.thumb(g, 780).height, 158);
}

TEST(Viewport, NarrowSurfaceFitsThePageButNeverBelowTheMinimum)
{
    Viewport v;
    v.setSurface({700, 600});
    v.applyInitialZoom();
    EXPECT_NEAR(v.zoom(), 690.0 / 900, 1e-12);
    Viewport tiny;
    tiny.setSurface({5, 5});
    tiny.applyInitialZoom();
    EXPECT_DOUBLE_EQ(tiny.zoom(), Viewport::kMinZoom);
}

TEST(Viewport, GoPageScrollsToThePageTop)
{
    // Page 0 is rotated, so lookups go through dispTop and dispPageAt, and page 99 clamps to the
    // last page.
    PageGeometry g(5, {{0, 90}});
    Viewport v;
    v.setSurface({1280, 800});
    v.goPage(2, g);
    EXPECT_DOUBLE_EQ(v.scrollY(), g.dispTop(2) - 20);
    v.goPage(99, g);
    EXPECT_EQ(v.currentPageIndex(g), 4);
}
