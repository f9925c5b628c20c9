/*
 * Checks how sampleFunctionSegments splits curves. At the default width of 800 pixels, [-5, 5] is
 * cut into 1760 steps of about 0.0057.
 */
#include "mathtools/expr/FunctionSampler.h"

#include "mathtools/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace brivo::mathtools;

namespace {

std::vector<FunctionBranch> sample(const char* text, double yMin = -5, double yMax = 5, double xMin = -5, double xMax = 5)
{
    return sampleFunctionSegments(compileFunction(QString::fromUtf8(text)), xMin, xMax, yMin, yMax);
}

TEST(FunctionSampler, BreaksAtPolesWhereTheCurveLeavesSixSpans)
{
    // 1/(x − 1) exceeds 60 when |x − 1| < 1/60, so the branches stop near 0.983 and resume near
    // 1.017.
    const auto b = sample("1/(x-1)");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(b[0].front().x(), -5);
    EXPECT_NEAR(b[0].back().x(), 0.983, 1e-3);
    EXPECT_NEAR(b[1].front().x(), 1.017, 1e-3);
    EXPECT_DOUBLE_EQ(b[1].back().x(), 5);
    EXPECT_EQ(b[0].size(), 1054u);
    EXPECT_EQ(b[1].size(), 702u);
}

TEST(FunctionSampler, BreaksTangentAtEachPole)
{
    const auto b = sample("tan(x)");
    ASSERT_EQ(b.size(), 5u);
    const double breaks[][2] = {{-4.7330, -4.6932}, {-1.5909, -1.5511}, {1.5511, 1.5909}, {4.6932, 4.7330}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(b[i].back().x(), breaks[i][0], 1e-3);
        EXPECT_NEAR(b[i + 1].front().x(), breaks[i][1], 1e-3);
    }
}

TEST(FunctionSampler, JumpsBreakOnlyWhenLargeAgainstTheWindow)
{
    // With y in [-1, 1] the jump threshold is 0.9, so each unit step of floor breaks, giving 10
    // pieces. With y in [-5, 5] it is 4.5, so all 1761 points form one branch.
    EXPECT_EQ(sample("floor(x)", -1, 1).size(), 10u);
    const auto stairs = sample("floor(x)", -5, 5);
    ASSERT_EQ(stairs.size(), 1u);
    EXPECT_EQ(stairs[0].size(), 1761u);
    EXPECT_EQ(sample("sign(x)", -1, 1).size(), 2u);
    EXPECT_EQ(sample("sign(x)", -2, 2).size(), 1u);
}

TEST(FunctionSampler, SkipsUndefinedRegionsAndBadWindows)
{
    const auto root = sample("sqrt(x)");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_NEAR(root[0].front().x(), 0.0, 1e-12);
    // Undefined everywhere, so no branch survives.
    EXPECT_TRUE(sample("sqrt(-1-x^2)").empty());
    // xMin equal to xMax is rejected.
    EXPECT_TRUE(sample("x", -5, 5, 3, 3).empty());
    EXPECT_TRUE(sampleFunctionSegments(compileFunction(QStringLiteral("x+")), -5, 5, -5, 5).empty());
}

TEST(FunctionSampler, StepCountFollowsThePixelWidth)
{
    const CompiledFunction f = compileFunction(QStringLiteral("x"));
    // 100 pixels gives 220 steps, raised to 600; 500 gives 1100; 5000 gives 11000, capped at 2400.
    // Each count is one more point than steps.
    EXPECT_EQ(sampleFunctionSegments(f, -1, 1, -5, 5, 100)[0].size(), 601u);
    EXPECT_EQ(sampleFunctionSegments(f, -1, 1, -5, 5, 500)[0].size(), 1101u);
    EXPECT_EQ(sampleFunctionSegments(f, -1, 1, -5, 5, 5000)[0].size(), 2401u);
}

} // namespace
