/*
 * Checks that parseCssColor accepts hex, rgb/rgba and hsl text, including spacing, case, clamping
 * and hue wrap, and that it rejects other text. Also covers lighten, isHexColor6, and how
 * resolveInkColor swaps stored inks for dark or light paper.
 */
#include "board/pens/CssColor.h"
#include "board/pens/InkColor.h"

#include <gtest/gtest.h>

using namespace brivo::board;

TEST(CssColor, ReadsTheFormsNotebooksStore)
{
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    // Expected alphas are scaled to 0..255: 0.16·255 = 40.8 → 41 and 0.55·255 ≈ 140. The checks
    // allow ±1 per channel for float rounding.
    const Case cases[] = {
        {"#1d4ed8", 0x1d, 0x4e, 0xd8, 255},
        {"#FACC15", 0xfa, 0xcc, 0x15, 255},
        {"#fff", 255, 255, 255, 255},
        {"rgb(255, 38, 84)", 255, 38, 84, 255},
        {"rgba(15, 23, 42, 0.16)", 15, 23, 42, 41},
        {"rgba(255,255,255,0.55)", 255, 255, 255, 140},
        {" RGB(10 20 30) ", 10, 20, 30, 255},
        {"hsl(0, 100%, 50%)", 255, 0, 0, 255},
        {"hsl(480, 90%, 52%)", 22, 243, 22, 255}, // hue wraps: 480 → 120
        {"rgb(300, -4, 12)", 255, 0, 12, 255},
    };
    for (const Case& c : cases) {
        const auto col = parseCssColor(QString::fromUtf8(c.text));
        ASSERT_TRUE(col.has_value()) << c.text;
        EXPECT_NEAR(col->red(), c.r, 1) << c.text;
        EXPECT_NEAR(col->green(), c.g, 1) << c.text;
        EXPECT_NEAR(col->blue(), c.b, 1) << c.text;
        EXPECT_NEAR(col->alpha(), c.a, 1) << c.text;
    }
}

TEST(CssColor, RejectsWhatIsNotAColour)
{
    // Named colours such as "red" are rejected, as are hex strings with 2 or 7 digits, the wrong
    // number of arguments, and NaN.
    for (const char* text :
         {"", "red", "#12", "#12345g", "rgb(1,2)", "rgb(a,b,c)", "hsl(1,2,3,4,5)", "rgb(nan, 1, 2)", "url(x)", "#1234567"})
        EXPECT_FALSE(parseCssColor(QString::fromUtf8(text)).has_value()) << text;
}

TEST(CssColor, LightenMovesEachChannelTowardsWhite)
{
    const QColor c = lighten(QColor(17, 24, 39), 0.5);
    // Each channel moves halfway to 255: 17→136, 24→139.5 (rounded to 140), 39→147.
    EXPECT_EQ(c, QColor(136, 140, 147));
    EXPECT_TRUE(isHexColor6(u"#a1B2c3"));
    EXPECT_FALSE(isHexColor6(u"#a1B2c"));
    EXPECT_FALSE(isHexColor6(u"rgb(1,2,3)"));
}

TEST(InkColor, MainInkFollowsThePaper)
{
    struct Case {
        const char* stored;
        bool dark;
        const char* drawn;
    };
    // On dark paper the near-black inks become light and the blue gets a lighter shade, while the
    // red keeps its value. An empty stored colour gets the paper's default ink.
    const Case cases[] = {
        {"#111827", true, "#f8fafc"},  {"#0F172A", true, "#f8fafc"}, {"#FFFFFF", false, "#111827"},
        {"#f8fafc", false, "#111827"}, {"#1d4ed8", true, "#60a5fa"}, {"#1d4ed8", false, "#1d4ed8"},
        {"#e5534b", true, "#e5534b"},  {"", true, "#f8fafc"},        {"", false, "#111827"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveInkColor(QString::fromUtf8(c.stored), c.dark), QString::fromUtf8(c.drawn))
            << c.stored << (c.dark ? " dark" : " light");
    EXPECT_EQ(resolveInk(QStringLiteral("nonsense"), true), QColor("#f8fafc"));
}
