/*
 * Checks analyzeFunctionFeatures by rendering each result as one string and comparing it with a
 * table of expected strings, plus tests for the cap of eight and for invalid input.
 */
#include "mathtools/expr/FunctionFeatures.h"

#include "mathtools/QStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

using namespace brivo::mathtools;

namespace {

// One line per feature, in a fixed order, so that a table can state the whole result.
std::string describe(const FunctionFeatures& f)
{
    std::string s;
    // Prints three decimals, then strips trailing zeros and a bare dot, so 2.000 gives "2" and
    // 1.570 gives "1.57"; "-0" is shown as "0".
    auto num = [](double v) {
        QString t = QString::number(v, 'f', 3);
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
        return t == QStringLiteral("-0") ? std::string("0") : t.toStdString();
    };
    // Features are always listed as vertical asymptotes, extrema, horizontal and then oblique
    // asymptote, whatever order they were found in.
    for (double v : f.verticalAsymptotes)
        s += "VA " + num(v) + "; ";
    for (const auto& e : f.extrema)
        s += std::string(e.type == Extremum::Type::Max ? "max " : "min ") + num(e.x) + "," + num(e.y) + "; ";
    if (f.horizontalAsymptote)
        s += "HA " + num(*f.horizontalAsymptote) + "; ";
    if (f.obliqueAsymptote)
        s += "OA " + num(f.obliqueAsymptote->a) + "," + num(f.obliqueAsymptote->b) + "; ";
    return s;
}

struct FeatureCase {
    const char* text;
    double yMin, yMax;
    const char* expected;
};

TEST(FunctionFeatures, FindsWhatATextbookMarks)
{
    // The y window filters results: with y in [-2, 2] the maximum (-1, 3) of x³ − 3x + 1 falls
    // away, and with y in [-1, 1] the horizontal asymptote 2 of (2x − 1)/(x − 1) is not reported.
    const FeatureCase cases[] = {
        {"(2x-1)/(x-1)", -5, 5, "VA 1; HA 2; "},
        {"(x^2-x+1)/(x-1)", -5, 5, "VA 1; max 0,-1; min 2,3; OA 1,0; "},
        {"2x+1", -5, 5, ""},
        {"1/x", -5, 5, "VA 0; HA 0; "},
        {"1/(x-1)^2", -5, 5, "HA 0; "},
        {"x^3-3x+1", -5, 5, "max -1,3; min 1,-1; "},
        {"sin(x)", -5, 5, "max -4.71,1; min -1.57,-1; max 1.57,1; min 4.71,-1; "},
        {"tan(x)", -5, 5, "VA -4.71; VA -1.57; VA 1.57; VA 4.71; "},
        {"x^4-2x^2-1", -5, 5, "min -1,-2; max 0,-1; min 1,-2; "},
        {"1/(x^2-1)", -5, 5, "VA -1; VA 1; max 0,-1; HA 0; "},
        {"x + 1/x", -5, 5, "VA 0; max -1,-2; min 1,2; OA 1,0; "},
        {"(x^2-4)/(x-2)", -5, 5, ""},
        {"5", -5, 5, ""},
        {"sqrt(x)", -5, 5, ""},
        {"x^3-3x+1", -2, 2, "min 1,-1; "},
        {"(2x-1)/(x-1)", -1, 1, "VA 1; "},
        {"(x^2-x+1)/(x-1)", -1, 1, "VA 1; OA 1,0; "}, // the maximum sits on yMin and rounds just below it,
    };
    for (const auto& c : cases) {
        // The x window is always [-5, 5]; only y varies per case.
        const auto f = analyzeFunctionFeatures(compileFunction(QString::fromUtf8(c.text)), -5, 5, c.yMin, c.yMax);
        EXPECT_EQ(describe(f), c.expected) << c.text << " y in [" << c.yMin << ", " << c.yMax << "]";
    }
}

TEST(FunctionFeatures, CapsTheListsAtEight)
{
    // sin has twelve extrema in (-20, 20); only the leftmost eight, from -17.28 to 4.71, survive.
    const auto sine = analyzeFunctionFeatures(compileFunction(QStringLiteral("sin(x)")), -20, 20, -5, 5);
    ASSERT_EQ(sine.extrema.size(), 8u);
    EXPECT_DOUBLE_EQ(sine.extrema.front().x, -17.28);
    EXPECT_DOUBLE_EQ(sine.extrema.back().x, 4.71);
    // tan has six poles in [-10, 10] and far more than eight in [-40, 40], where the list stops at
    // eight.
    const auto tangent = analyzeFunctionFeatures(compileFunction(QStringLiteral("tan(x)")), -10, 10, -5, 5);
    EXPECT_EQ(describe(tangent), "VA -7.85; VA -4.71; VA -1.57; VA 1.57; VA 4.71; VA 7.85; ");
    const auto many = analyzeFunctionFeatures(compileFunction(QStringLiteral("tan(x)")), -40, 40, -5, 5);
    EXPECT_EQ(many.verticalAsymptotes.size(), 8u);
}

TEST(FunctionFeatures, NothingForInvalidInput)
{
    // "x+" does not compile, and a reversed x window is rejected; both give an empty result.
    EXPECT_EQ(describe(analyzeFunctionFeatures(compileFunction(QStringLiteral("x+")), -5, 5, -5, 5)), "");
    EXPECT_EQ(describe(analyzeFunctionFeatures(compileFunction(QStringLiteral("1/x")), 5, -5, -5, 5)), "");
}

} // namespace
