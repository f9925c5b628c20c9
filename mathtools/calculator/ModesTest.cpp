/*
 * Google Test checks for the base-N and distribution modes. Base-N cases feed space-separated key
 * tokens through evaluateBaseN and then formatBaseN, turning a CalcFailure into its error text, so
 * results and errors are compared as the same kind of string. Distribution cases compare against
 * known probabilities within tolerances and expect CalcFailure for invalid parameters.
 */
#include "mathtools/QStringPrinter.h"
#include "mathtools/calculator/BaseN.h"
#include "mathtools/calculator/Distributions.h"

#include <gtest/gtest.h>

using namespace brivo::mathtools;

namespace {

// Each space-separated token, such as "F" or "Not(", stands for one key.
QStringList keys(const char* spaced)
{
    return QString::fromUtf8(spaced).split(u' ', Qt::SkipEmptyParts);
}

struct BaseCase {
    const char* keys;
    NumberBase base;
    const char* expected;
};

TEST(BaseN, ArithmeticWrapsOrFailsByBase)
{
    // The expectations pin 32-bit behaviour. In Hex, -1 shows as FFFFFFFF and 7FFFFFFF+1 wraps to
    // 80000000, while Dec 2147483647+1 is a Math ERROR. -7÷2 gives -3, truncating toward zero. "1
    // + 2 and 3" gives 3, so + binds tighter than and. 5 xnor 3 is the complement of 6, which is
    // -7. The h and d prefixes set the base of one literal, so FF+1 gives 256. A nine-digit hex
    // literal is a Math ERROR.
    const BaseCase cases[] = {
        {"- 1", NumberBase::Hex, "FFFFFFFF"},
        {"7 F F F F F F F + 1", NumberBase::Hex, "80000000"},
        {"2 1 4 7 4 8 3 6 4 7 + 1", NumberBase::Dec, "Math ERROR"},
        {"1 0 1 0 and 1 1 0 0", NumberBase::Bin, "00000000 00000000 00000000 00001000"},
        {"7 + 1", NumberBase::Oct, "00000000010"},
        {"- 7 ÷ 2", NumberBase::Dec, "-3"},
        {"5 ÷ 0", NumberBase::Dec, "Math ERROR"},
        {"1 0 2", NumberBase::Bin, "Syntax ERROR"},
        {"h F F + d 1", NumberBase::Dec, "256"},
        {"Not( 0 )", NumberBase::Hex, "FFFFFFFF"},
        {"Neg( 1 )", NumberBase::Dec, "-1"},
        {"1 + 2 and 3", NumberBase::Dec, "3"},
        {"1 or 2 and 3", NumberBase::Dec, "3"},
        {"5 xnor 3", NumberBase::Dec, "-7"},
        {"5 xor 3", NumberBase::Dec, "6"},
        {"F F F F F F F F", NumberBase::Hex, "FFFFFFFF"},
        {"F F F F F F F F", NumberBase::Dec, "Syntax ERROR"},
        {"( 2 + 3 ) × 4", NumberBase::Dec, "20"},
        {"2 +", NumberBase::Dec, "Syntax ERROR"},
        {"1 0 0 0 0 0 0 0 0 0", NumberBase::Hex, "Math ERROR"},
    };
    for (const auto& c : cases) {
        QString shown;
        try {
            shown = formatBaseN(evaluateBaseN(keys(c.keys), c.base), c.base);
        } catch (const CalcFailure& f) {
            shown = calcErrorText(f.error);
        }
        // Streaming the key string names the failing case in the test output.
        EXPECT_EQ(shown, QString::fromUtf8(c.expected)) << c.keys;
    }
}

TEST(Distributions, KnownValues)
{
    // The expected value is the standard normal probability between -1 and 1; the next case uses
    // -1e99 as the lower bound and expects Φ(3).
    EXPECT_NEAR(evaluateDistribution(DistributionKind::NormalCD, {-1, 1, 1, 0}), 0.6826894921370859, 1e-12);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::NormalCD, {-1e99, 3, 1, 0}), 0.9986501019683699, 1e-12);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::NormalPD, {0, 1, 0}), 0.3989422804014327, 1e-14);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::InverseNormal, {0.975, 1, 0}), 1.959963984540054, 1e-9);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::InverseNormal, {0.01, 2, 10}), 10 - 2 * 2.326347874040841, 1e-8);
    // C(10,3)/2¹⁰ = 120/1024 = 0.1171875.
    EXPECT_NEAR(evaluateDistribution(DistributionKind::BinomialPD, {3, 10, 0.5}), 0.1171875, 1e-13);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::BinomialCD, {10, 10, 0.5}), 1.0, 1e-12);
    // e⁻¹·(1 + 1 + 1/2) = 2.5/e ≈ 0.9197.
    EXPECT_NEAR(evaluateDistribution(DistributionKind::PoissonCD, {2, 1}), 0.9196986029286058, 1e-12);
    EXPECT_NEAR(evaluateDistribution(DistributionKind::PoissonPD, {0, 2}), std::exp(-2.0), 1e-14);
    // A vanishingly small probability is expected as exactly 0 rather than as an error.
    EXPECT_EQ(evaluateDistribution(DistributionKind::PoissonPD, {1000, 1}), 0.0);
    EXPECT_THROW(evaluateDistribution(DistributionKind::NormalPD, {0, 0, 0}), CalcFailure);
    // Three cases expect rejection: a zero spread, 11 successes out of 10 trials, and a Poisson
    // count of 200000.
    EXPECT_THROW(evaluateDistribution(DistributionKind::BinomialPD, {11, 10, 0.5}), CalcFailure);
    EXPECT_THROW(evaluateDistribution(DistributionKind::PoissonCD, {200000, 1}), CalcFailure);
    EXPECT_EQ(distributionForms().size(), 7u);
    EXPECT_EQ(distributionForms()[1].fields[0].defaultValue, -1);
}

} // namespace
