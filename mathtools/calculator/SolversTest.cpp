/*
 * Tests the polynomial solver's roots, extremum lines and inequality intervals. It also covers
 * Rational's overflow checks, the linear system, the equation solver, and the one-variable and
 * regression statistics. Most checks flatten a vector of ResultLine into one "label=text; …"
 * string with joined, then compare it to the exact text the solvers format under a default
 * CalcSetup.
 */
#include "mathtools/QStringPrinter.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/calculator/EquationSolver.h"
#include "mathtools/calculator/LinearSystem.h"
#include "mathtools/calculator/PolynomialSolver.h"
#include "mathtools/calculator/Rational.h"
#include "mathtools/calculator/Statistics.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brivo::mathtools;

namespace {

QString joined(const std::vector<ResultLine>& lines)
{
    QStringList parts;
    for (const auto& l : lines)
        parts << (l.label.isEmpty() ? l.text : l.label + u'=' + l.text);
    return parts.join(QStringLiteral("; "));
}

// Coefficients are listed highest degree first; the decimal flag asks for decimal output instead
// of exact forms.
struct PolyCase {
    std::vector<double> c;
    const char* expected;
    bool decimal = false;
};

TEST(PolynomialSolver, RootsAndExtraLines)
{
    // Worked case {2, −3, −5}: the roots are 5/2 and −1, and the vertex is at x = 3/4 with y =
    // 2·9/16 − 9/4 − 5 = −49/8. Quadratics get a vertex line. Cubics get local extremum lines only
    // when the derivative has two distinct roots, so x³ − 1 and (x − 1)³ have none. Quartics here
    // print roots only.
    const PolyCase cases[] = {
        {{1, -2, -1}, "x1=1+√2; x2=1-√2; x-Value Minimum=1; y-Value Minimum=-2"},
        {{3, 2, -1}, "x1=1/3; x2=-1; x-Value Minimum=-1/3; y-Value Minimum=-4/3"},
        {{1, 2, 5}, "x1=-1 + 2i; x2=-1 - 2i; x-Value Minimum=-1; y-Value Minimum=4"},
        {{-1, 2, -5}, "x1=1 - 2i; x2=1 + 2i; x-Value Maximum=1; y-Value Maximum=-4"},
        {{1, -4, 4}, "x=2; x-Value Minimum=2; y-Value Minimum=0"},
        {{2, -3, -5}, "x1=5/2; x2=-1; x-Value Minimum=3/4; y-Value Minimum=-49/8"},
        {{1, 0, -3}, "x1=√3; x2=-√3; x-Value Minimum=0; y-Value Minimum=-3"},
        {{2, 0, 1}, "x1=(√2/2)i; x2=-(√2/2)i; x-Value Minimum=0; y-Value Minimum=1"},
        {{1, -6, 11, -6}, "x1=1; x2=2; x3=3; Local Max x=(6-√3)/3; Local Max y=2√3/9; Local Min x=(6+√3)/3; Local Min y=-2√3/9"},
        {{2, -3, -12, 5},
         "x1=-2.040629362; x2=0.3886845445; x3=3.151944817; Local Max x=-1; Local Max y=12; Local Min x=2; Local Min y=-15",
         true},
        {{1, 0, 0, -1}, "x1=1; x2=-1/2 - (√3/2)i; x3=-1/2 + (√3/2)i"},
        {{1, -5, 7, -3}, "x1=1; x2=1; x3=3; Local Max x=1; Local Max y=0; Local Min x=7/3; Local Min y=-32/27"},
        {{1, -3, 3, -1}, "x1=1; x2=1; x3=1"},
        {{1, -4, 4, 0}, "x1=0; x2=2; x3=2; Local Max x=2/3; Local Max y=32/27; Local Min x=2; Local Min y=0"},
        {{1, 0, -2, 0, 1}, "x1=-1; x2=-1; x3=1; x4=1"},
        {{1, 0, 0, 0, -4}, "x1=-√2; x2=√2; x3=-√2 i; x4=√2 i"},
        {{1, 0, -4, 0, 4}, "x1=-√2; x2=-√2; x3=√2; x4=√2"},
        {{1, 0, 2, 0, 1}, "x1=-i; x2=-i; x3=i; x4=i"},
        {{1, -2, 0.5, 0.5, 0.0625}, "x1=(1-√2)/2; x2=(1-√2)/2; x3=(1+√2)/2; x4=(1+√2)/2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(polynomialResultLines(c.c, CalcSetup{}, c.decimal)), QString::fromUtf8(c.expected));
    // A zero leading coefficient is rejected with CalcFailure.
    EXPECT_THROW(solvePolynomial({0, 1, 2}), CalcFailure);
}

TEST(PolynomialSolver, QuarticWithIrrationalRootsStaysAccurate)
{
    // Here x² = (5 ± √5)/2, so all four roots are real.
    const PolynomialRoots r = solvePolynomial({1, 0, -5, 0, 5}); // x⁴ − 5x² + 5
    ASSERT_EQ(r.roots.size(), 4u);
    for (const Complex& z : r.roots) {
        EXPECT_EQ(z.imag(), 0);
        EXPECT_NEAR(std::pow(z.real(), 4) - 5 * z.real() * z.real() + 5, 0, 1e-12);
    }
}

TEST(PolynomialSolver, CoefficientsBeyondExactArithmeticFallBackToFloatingPoint)
{
    // Fractions whose exact remainders (gcd with the derivative) or rational-root tests leave
    // the 128-bit range: the roots still come out, from floating point, and satisfy p.
    const std::vector<double> polys[] = {
        {2.0 / 3, -5.0 / 7, 11.0 / 13, -17.0 / 19, 23.0 / 29},
        {717.0 / 907, 615.0 / 944, -336.0 / 667, -480.0 / 871, -132.0 / 899},
        {999.999, 999999999.997, -999999999.989, 999999999.983, -999.997},
        {1e9, -999999999.999, 0.001, -1e-3, 1},
        {999999999.999, 999999999.997, -999999999.989},
        {9.2233720368547758e18, 1e19, -1e19},
    };
    for (const auto& c : polys) {
        const PolynomialRoots r = solvePolynomial(c);
        ASSERT_EQ(r.roots.size(), c.size() - 1);
        for (const Complex& z : r.roots) {
            // The loop uses Horner's rule in the same highest-first order as the coefficients.
            // scale accumulates Σ|a_k|·|z|^k, so the residual bound is relative to the size of the
            // terms, not absolute.
            Complex v = 0;
            double scale = 0;
            for (const double a : c) {
                v = v * z + a;
                scale = scale * std::abs(z) + std::abs(a);
            }
            EXPECT_LE(std::abs(v), 1e-9 * scale) << c[0] << " root " << z.real() << "+" << z.imag() << "i";
        }
        // Besides the roots themselves, the formatted lines must never show "inf" or "nan" text.
        for (const ResultLine& l : polynomialResultLines(c, CalcSetup{}, false))
            EXPECT_FALSE(l.text.contains(QStringLiteral("inf")) || l.text.contains(QStringLiteral("nan")))
                << l.text.toStdString();
    }
}

TEST(Rational, StepsOutOfTheIntegerRangeThrow)
{
    // Rational::Int holds at least 128 bits. Here big = 2^100, so big·big = 2^200 overflows. The
    // sum big/3 + 1/big needs the numerator 2^200 + 3 over 3·2^100, which overflows too.
    const Rational::Int big = Rational::Int(1) << 100;
    const Rational::Int min = -(Rational::Int(1) << 126) * 2;
    EXPECT_THROW(Rational(big) * Rational(big), RationalOverflow);
    EXPECT_THROW(Rational(big, 3) + Rational(1, big), RationalOverflow);
    EXPECT_THROW((void)Rational(min), RationalOverflow); // its magnitude has no positive twin
    // (−2^127 + 1) − 2 falls below −2^127. Likewise, 1/(min + 1) halved needs a denominator near
    // 2^128.
    EXPECT_THROW(Rational(min + 1) - Rational(2), RationalOverflow);
    EXPECT_THROW(Rational(1, min + 1) / Rational(2), RationalOverflow);
    // 2^63 is one past the largest long long. Its negative, −2^63, fits exactly.
    EXPECT_THROW(Rational::toInt64(Rational::Int(1) << 63), RationalOverflow);
    EXPECT_EQ(Rational::toInt64(-(Rational::Int(1) << 63)), std::numeric_limits<long long>::min());
    // (2^100/3) ÷ 2^100 comes back reduced to 1/3 without raising.
    const Rational third = Rational(big, 3) / Rational(big, 1);
    EXPECT_EQ(third.num(), 1);
    EXPECT_EQ(third.den(), 3);
}

struct IneqCase {
    std::vector<double> c;
    InequalitySign sign;
    const char* expected;
};

TEST(PolynomialSolver, Inequalities)
{
    using S = InequalitySign;
    // For x² the four signs give four distinct answers: everything, every x except 0 (written as
    // two intervals), only 0, and nothing. For (x − 1)²(x − 3) ≥ 0, the isolated point x = 1 is
    // listed after the interval.
    const IneqCase cases[] = {
        {{1, 0, 0}, S::GreaterEqual, "All Real Numbers"},
        {{1, 0, 0}, S::Greater, "x < 0|0 < x"},
        {{1, 0, 0}, S::LessEqual, "x = 0"},
        {{1, 0, 0}, S::Less, "No Solution"},
        {{1, -3, 2}, S::Less, "1 < x < 2"},
        {{1, -3, 2}, S::GreaterEqual, "x ≤ 1|2 ≤ x"},
        {{1, 0, -1, 0}, S::Greater, "-1 < x < 0|1 < x"},
        {{1, -5, 7, -3}, S::GreaterEqual, "3 ≤ x|x = 1"},
        {{1, -2, -1}, S::Less, "1-√2 < x < 1+√2"},
    };
    for (const auto& c : cases) {
        const auto lines = solvePolynomialInequality(c.c, c.sign, CalcSetup{});
        // Each answer line is one interval or point. The lines are joined with "|" so they can be
        // compared as one string.
        EXPECT_EQ(QStringList(lines.begin(), lines.end()).join(u'|'), QString::fromUtf8(c.expected));
    }
}

TEST(LinearSystem, UniqueSingularAndInconsistent)
{
    const CalcSetup setup;
    // Each row is an augmented equation, with the coefficients followed by the constant. So {2, 1,
    // 5} means 2x + y = 5, and together with x − y = 1 it gives x = 2, y = 1. The fourth unknown
    // is labelled t.
    EXPECT_EQ(joined(linearResultLines({{2, 1, 5}, {1, -1, 1}}, setup, false)), QStringLiteral("x=2; y=1"));
    EXPECT_EQ(joined(linearResultLines({{1, 1, 1, 6}, {2, -1, 1, 3}, {1, 2, -1, 2}}, setup, false)),
              QStringLiteral("x=1; y=2; z=3"));
    EXPECT_EQ(joined(linearResultLines({{1, 2, 3}, {2, 4, 6}}, setup, false)), QStringLiteral("Infinite Solution"));
    EXPECT_EQ(joined(linearResultLines({{1, 2, 3}, {2, 4, 7}}, setup, false)), QStringLiteral("No Solution"));
    EXPECT_EQ(joined(linearResultLines({{1, 0, 0, 0, 1}, {0, 2, 0, 0, 1}, {0, 0, 3, 0, 1}, {0, 0, 0, 4, 1}}, setup, false)),
              QStringLiteral("x=1; y=1/2; z=1/3; t=1/4"));
}

TEST(EquationSolver, NewtonThenScanThenCantSolve)
{
    // The helper dereferences both the tokenizer result and the parse tree, so each text must
    // tokenize and parse.
    const auto parse = [](const char* text) { return *parseCalcLine(*tokenizeCalcText(QString::fromUtf8(text))).tree; };
    const EquationRoot r = solveEquation(parse("X²-2=0"), {}, 1);
    EXPECT_NEAR(r.x, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(r.leftMinusRight, 0);
    EXPECT_NEAR(solveEquation(parse("X³=X+1"), {}, 0).x, 1.324717957244746, 1e-9);
    // Starting at −5, where √(X) is not real, the solver still reaches X = 9.
    EXPECT_NEAR(solveEquation(parse("√(X)=3"), {}, -5).x, 9, 1e-9);
    CalcEnvironment env;
    env.variables.insert(QStringLiteral("B"), Complex(3, 0));
    // B is set to 3 in the environment, so the solver picks the unset name A as the unknown and
    // finds A = 4.
    const EquationRoot forA = solveEquation(parse("A×B=12"), env, 0);
    EXPECT_EQ(forA.variable, QStringLiteral("A"));
    EXPECT_NEAR(forA.x, 4, 1e-12);
    try {
        solveEquation(parse("X²+1=0"), {}, 0);
        ADD_FAILURE() << "expected Can't Solve";
    } catch (const CalcFailure& f) {
        EXPECT_EQ(f.error, CalcError::CantSolve);
    }
}

TEST(Statistics, OneVariable)
{
    std::vector<StatRow> rows;
    for (int i = 1; i <= 9; ++i)
        rows.push_back({static_cast<double>(i), 0, 1});
    // For the values 1 … 9: Σx² = 285, σ² = 285/9 − 25 = 20/3, and s² = 60/8 = 15/2. Q₁ is the
    // median of 1–4 (5/2) and Q₃ the median of 6–9 (15/2); the middle value 5 is left out of both
    // halves.
    EXPECT_EQ(
        joined(oneVariableStatistics(rows, CalcSetup{}, false)),
        QStringLiteral(
            "x̄=5; Σx=45; Σx²=285; σ²x=20/3; σx=2√15/3; s²x=15/2; sx=√30/2; n=9; min(x)=1; Q₁=5/2; Med=5; Q₃=15/2; max(x)=9"));
    const std::vector<StatRow> weighted = {{1, 0, 2}, {2, 0, 3}, {3, 0, 5}};
    // The frequencies 2, 3, 5 give n = 10 and Σx = 23, so x̄ = 2.3 and σ² = 5.9 − 5.29 = 0.61.
    // Expanded, the data are 1,1,2,2,2,3,3,3,3,3, so Q₁ = 2, Med = 2.5 and Q₃ = 3.
    EXPECT_EQ(joined(oneVariableStatistics(weighted, CalcSetup{}, true)),
              QStringLiteral("x̄=2.3; Σx=23; Σx²=59; σ²x=0.61; σx=0.7810249676; s²x=0.6777777778; sx=0.8232726023; n=10; "
                             "min(x)=1; Q₁=2; Med=2.5; Q₃=3; max(x)=3"));
    EXPECT_THROW(oneVariableStatistics({}, CalcSetup{}, false), CalcFailure);
    EXPECT_THROW(oneVariableStatistics({{1, 0, -1}}, CalcSetup{}, false), CalcFailure);
    // With n = 1, the lines s²x and sx are left out, because dividing by n − 1 would divide by
    // zero.
    EXPECT_EQ(joined(oneVariableStatistics({{4, 0, 1}}, CalcSetup{}, false)),
              QStringLiteral("x̄=4; Σx=4; Σx²=16; σ²x=0; σx=0; n=1; min(x)=4; Q₁=4; Med=4; Q₃=4; max(x)=4"));
}

TEST(Statistics, Regressions)
{
    const std::vector<StatRow> line = {{1, 3, 1}, {2, 5, 1}, {3, 7, 1}, {4, 9, 1}};
    const auto lin = regression(line, RegressionKind::Linear, CalcSetup{}, false);
    // The results are indexed in order: 0 x̄, 1 ȳ, 2 σx, 3 σy, then 4 a, 5 b, and 6 r (or c for
    // Quadratic). The data follow y = 1 + 2x exactly, so r = 1.
    EXPECT_EQ(lin[4].value, 1);
    EXPECT_EQ(lin[5].value, 2);
    EXPECT_NEAR(lin[6].value, 1, 1e-12);
    const std::vector<StatRow> growth = {{0, 2, 1}, {1, 6, 1}, {2, 18, 1}};
    // The data fit y = 2·3^x, so ExponentialAB gives a = 2 and b = 3.
    const auto ab = regression(growth, RegressionKind::ExponentialAB, CalcSetup{}, false);
    EXPECT_NEAR(ab[4].value, 2, 1e-12);
    EXPECT_NEAR(ab[5].value, 3, 1e-12);
    const std::vector<StatRow> parabola = {{0, 1, 1}, {1, 2, 1}, {2, 5, 1}, {3, 10, 1}};
    const auto quad = regression(parabola, RegressionKind::Quadratic, CalcSetup{}, false);
    EXPECT_NEAR(quad[4].value, 1, 1e-9);
    EXPECT_NEAR(quad[5].value, 0, 1e-9);
    EXPECT_NEAR(quad[6].value, 1, 1e-9);
    // Logarithmic fails on x = 0, and Linear fails when every x is the same.
    EXPECT_THROW(regression({{0, 1, 1}, {1, 2, 1}}, RegressionKind::Logarithmic, CalcSetup{}, false), CalcFailure);
    EXPECT_THROW(regression({{1, 1, 1}, {1, 2, 1}}, RegressionKind::Linear, CalcSetup{}, false), CalcFailure);
}

} // namespace
