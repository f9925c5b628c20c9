/*
 * Checks the page strip's numbers: stored page tops, gap handling and off-paper points, the
 * re-stacked display under a quarter turn, and that the display maps invert each other and agree
 * with the drawing transform.
 */
#include "board/model/PageGeometry.h"

#include <gtest/gtest.h>

using namespace brivo::board;

TEST(PageGeometry, StripOfThreePages)
{
    PageGeometry g(3, {});
    // 24 + 2 · 1286 + 1260 + 90 = 3946.
    EXPECT_DOUBLE_EQ(g.totalDocHeight(), 3946);
    EXPECT_DOUBLE_EQ(getPageTopY(1), 1310);
    EXPECT_EQ(pageIdxAtY(1297), 1);
    // Each point expects a page index, or -1 for none. 1297 is mid-gap, NaN and infinity are
    // rejected, 1284 is page 0's bottom edge, and x = 900 is still on paper.
    const struct {
        QPointF p;
        int page;
    } cases[] = {
        {{450, 1297}, -1}, {{450, 1310}, 1},     {{-0.1, 500}, -1},   {{450, 4000}, -1}, {{900, 24}, 0},
        {{450, 10}, -1},   {{qQNaN(), 100}, -1}, {{100, qInf()}, -1}, {{450, 1284}, 0},
    };
    for (const auto& c : cases) {
        auto r = pageRectAt(c.p, 3);
        EXPECT_EQ(r ? r->index : -1, c.page) << c.p.x() << "," << c.p.y();
    }
}

TEST(PageGeometry, QuarterTurnRestacksTheDisplay)
{
    PageGeometry g(3, {{0, 90}});
    // 24 + 642.857 + 26 once page 0 takes a quarter turn.
    EXPECT_NEAR(g.dispTop(1), 692.857142857, 1e-6);
    EXPECT_NEAR(g.totalDocHeight(), 3328.857142857, 1e-6);
    const QPointF d = g.toDisplay({300, 700});
    EXPECT_NEAR(d.x(), 417.142857, 1e-5);
    EXPECT_NEAR(d.y(), 238.285714, 1e-5);
    // The transform used for drawing agrees with the point map.
    const QPointF viaXform = g.pageXform(0)->map(QPointF(300, 700));
    EXPECT_NEAR(viaXform.x(), d.x(), 1e-9);
    EXPECT_NEAR(viaXform.y(), d.y(), 1e-9);
}

TEST(PageGeometry, DisplayMapsRoundTripOnEveryRotation)
{
    for (int rot : {90, 180, 270}) {
        // Pages 0 and 2 are unrotated but are shifted by turned pages above them, so the round
        // trip also covers pure translations.
        PageGeometry g(4, {{1, rot}, {3, 90}});
        for (int page = 0; page < 4; ++page) {
            for (double fx : {0.0, 0.3, 1.0}) {
                for (double fy : {0.0, 0.5, 1.0}) {
                    const QPointF p(fx * kPageW, getPageTopY(page) + fy * kPageH);
                    const QPointF back = g.fromDisplay(g.toDisplay(p));
                    EXPECT_NEAR(back.x(), p.x(), 1e-9);
                    EXPECT_NEAR(back.y(), p.y(), 1e-9);
                }
            }
        }
    }
}

TEST(PageGeometry, PointsOutsideTheStripMapThroughTheNearestPage)
{
    // Above the first page of a notebook whose second page is turned: the point must stay put.
    PageGeometry g(2, {{1, 90}});
    // y = 5 lies above page 0, so pageIdxAtY gives -1, which is clamped to page 0. That page is
    // unrotated and unshifted, so toDisplay returns the point unchanged.
    const QPointF above(450, 5);
    EXPECT_EQ(g.toDisplay(above), above);
}

TEST(PageGeometry, AddPageButtonSitsUnderTheLastPage)
{
    PageGeometry g(3, {});
    EXPECT_EQ(g.addPageButtonRect(), QRectF(315, getPageTopY(2) + kPageH + 18, 270, 42));
}
