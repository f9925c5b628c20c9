/*
 * Tests the paper table, the painters and the cache with GoogleTest by rendering pages into images
 * and sampling pixels. Pages are painted without shadow over magenta, so any spot left uncovered
 * cannot match the paper colour. The tests cover the table's contents and fallback, where rulings
 * land, the page number, desk colours, and the cache's eviction and picture layout.
 */
#include "board/model/PageGeometry.h"
#include "board/render/PaperCache.h"
#include "board/render/PaperPainter.h"
#include "board/render/PaperTable.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace brivo::board;

namespace {

QImage sheet(const PaperSpec& paper, int pageIndex = 0)
{
    QImage img(int(kPageW), int(kPageH), QImage::Format_ARGB32_Premultiplied);
    // Magenta differs from every paper colour, so a gap in the fill fails the colour checks.
    img.fill(Qt::magenta);
    QPainter p(&img);
    drawSinglePaperSheet(p, pageIndex, QRectF(0, 0, kPageW, kPageH), paper, false);
    return img;
}

// Pixels of the page interior (away from the outline and the page number) unlike the paper colour.
int markedPixels(const QImage& img, const QColor& paper)
{
    int n = 0;
    // Skips a 4-pixel border where the outline lies and the bottom 40 rows where the page number
    // sits. It samples every second pixel each way, so counts come to about a quarter of the
    // marked area.
    for (int y = 4; y < img.height() - 40; y += 2)
        for (int x = 4; x < img.width() - 4; x += 2)
            n += img.pixelColor(x, y) != paper;
    return n;
}

} // namespace

TEST(Papers, TheTableHoldsThePickerAndTheHiddenOxyPaper)
{
    std::set<QString> keys;
    int inPicker = 0;
    for (const PaperSpec& p : allPapers()) {
        keys.insert(QString::fromLatin1(p.key));
        inPicker += p.inPicker;
    }
    // 26 picker papers plus oxy. A duplicate key would shrink the set below 27.
    EXPECT_EQ(keys.size(), 27u);
    EXPECT_EQ(inPicker, 26);
    EXPECT_FALSE(paperSpec(u"oxy").inPicker);
    EXPECT_EQ(QString::fromLatin1(paperSpec(u"no_such_paper").key), QStringLiteral("ruled_margin"));
    EXPECT_TRUE(paperSpec(u"chalk_green").dark);
}

TEST(Papers, EveryPaperDrawsItsColourAndRuling)
{
    for (const PaperSpec& paper : allPapers()) {
        const QImage img = sheet(paper);
        const QString key = QString::fromLatin1(paper.key);
        // A spot in the top band that no ruling reaches shows the paper colour.
        EXPECT_EQ(img.pixelColor(450, 8), paper.paper) << key.toStdString();
        const int marked = markedPixels(img, paper.paper);
        // blank has no ruling, so no sample may differ from its colour. Every other paper must
        // mark more than 500 samples.
        if (key == u"blank")
            EXPECT_EQ(marked, 0);
        else
            EXPECT_GT(marked, 500) << key.toStdString();
    }
}

TEST(Papers, RulingLandsWhereItShould)
{
    const QImage ruled = sheet(paperSpec(u"ruled_margin"));
    // y 82 is the first rule of ruled_margin and x 88 its first red margin line. y 100 falls
    // between the rules at 82 and 118, so it shows bare paper.
    const QColor line = ruled.pixelColor(450, 82);
    EXPECT_LT(line.blue() - line.red(), 30);
    EXPECT_GT(line.blue(), line.red()); // the bluish rule
    const QColor margin = ruled.pixelColor(88, 400);
    EXPECT_GT(margin.red(), margin.blue() + 20); // the red margin
    EXPECT_EQ(ruled.pixelColor(450, 100), QColor("#fcfcfa"));

    const QImage oxy = sheet(paperSpec(u"oxy"));
    // (700, 318) lies on the x-axis, 300 below the grid top at 18. x 438 is the y-axis, from 18 +
    // 30·round(864/60) = 18 + 420.
    const QColor axisX = oxy.pixelColor(700, 318), axisY = oxy.pixelColor(438, 500);
    EXPECT_LT(axisX.lightness(), 200);
    EXPECT_LT(axisY.lightness(), 200);

    // An unknown key draws exactly as ruled_margin.
    EXPECT_EQ(sheet(paperSpec(u"papyrus")), ruled);
}

TEST(Papers, PageNumberSitsBottomRight)
{
    // Index 11 gives label 12. The text ends at x 878 with its baseline at 1248, so the box
    // 820–880 × 1230–1252 must catch its ink.
    const QImage img = sheet(paperSpec(u"blank"), 11);
    int ink = 0;
    for (int y = 1230; y < 1252; ++y)
        for (int x = 820; x < 880; ++x)
            ink += img.pixelColor(x, y) != QColor("#ffffff");
    EXPECT_GT(ink, 20);
}

TEST(Papers, DeskFollowsTheThemeOnlyAroundLightPapers)
{
    // Light papers follow the theme and any override. Dark ones keep their own desk, even when an
    // override is passed, as grid_night shows.
    EXPECT_EQ(deskColor(paperSpec(u"ruled_margin"), Theme::Light), QColor("#cfdbe8"));
    EXPECT_EQ(deskColor(paperSpec(u"ruled_margin"), Theme::Dark), QColor("#18211f"));
    EXPECT_EQ(deskColor(paperSpec(u"chalk_dark"), Theme::Dark), QColor("#0b1120"));
    EXPECT_EQ(deskColor(paperSpec(u"kraft"), Theme::Light), QColor("#b9a184"));
    const DeskOverride wall{QColor("#123456"), QColor("#654321")};
    EXPECT_EQ(deskColor(paperSpec(u"dots"), Theme::Light, wall), QColor("#123456"));
    EXPECT_EQ(deskColor(paperSpec(u"dots"), Theme::Dark, wall), QColor("#654321"));
    EXPECT_EQ(deskColor(paperSpec(u"grid_night"), Theme::Light, wall), QColor("#0b1120"));
}

TEST(PaperCache, KeepsFourAndEvictsTheLeastRecentlyUsed)
{
    PaperCache cache;
    const char* keys[] = {"ruled_margin", "dots", "hex", "graph_mm", "kraft"};
    // Five distinct keys against a capacity of four: all five are rendered, and ruled_margin, the
    // least recently used, is dropped.
    for (const char* k : keys)
        cache.picture(PaperKey{QString::fromLatin1(k), Theme::Light, 1, 0});
    EXPECT_EQ(cache.size(), kPaperCacheCapacity);
    EXPECT_EQ(cache.renders(), 5);
    cache.picture(PaperKey{QStringLiteral("dots"), Theme::Light, 1, 0}); // still held
    EXPECT_EQ(cache.renders(), 5);
    cache.picture(PaperKey{QStringLiteral("ruled_margin"), Theme::Light, 1, 0}); // was evicted
    EXPECT_EQ(cache.renders(), 6);
    // Theme, scale and fontGeneration each make a different key, so all three calls render even
    // though the paper is the same.
    cache.picture(PaperKey{QStringLiteral("dots"), Theme::Dark, 1, 0}); // another key
    cache.picture(PaperKey{QStringLiteral("dots"), Theme::Light, 2, 0});
    cache.picture(PaperKey{QStringLiteral("dots"), Theme::Light, 1, 1});
    EXPECT_EQ(cache.renders(), 9);
}

TEST(PaperCache, PictureHasTheShadowBelowThePage)
{
    PaperCache cache;
    const QImage& img = cache.picture(PaperKey{QStringLiteral("blank"), Theme::Light, 1, 0});
    // At scale 1 the picture is the page plus 28 on each side: 900 + 56 by 1260 + 56.
    ASSERT_EQ(img.size(), QSize(956, 1316));
    EXPECT_EQ(img.pixelColor(478, 600), QColor("#ffffff"));
    // Samples 6 pixels past the page's bottom edge (28 + 1260) and 6 pixels above its top edge
    // (28).
    const int below = qAlpha(img.pixel(478, 28 + 1260 + 6));
    const int above = qAlpha(img.pixel(478, 28 - 6));
    EXPECT_GT(below, above); // offset 5 downward
    EXPECT_GT(above, 0);     // and blurred all round
    // The corner lies beyond the shadow's reach and keeps the transparent fill.
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);
}
