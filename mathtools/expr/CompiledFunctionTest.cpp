/*
 * Checks the expression pipeline end to end with table-driven gtest cases. It covers the canonical
 * text normalizeExpression gives for textbook notation, the values compileFunction gives under the
 * language precedence, and NaN at undefined points. It also covers the Vietnamese error messages,
 * the length and nesting limits, and that compiling a canonical text again gives the same text and
 * the same values. Each failing row streams its input into the message, so it names itself.
 */
#include "mathtools/expr/CompiledFunction.h"
#include "mathtools/expr/ExpressionNormalizer.h"

#include "mathtools/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brivo::mathtools;

namespace {

struct CanonicalCase {
    const char* input;
    const char* canonical;
};

TEST(CompiledFunction, NormalisesTextbookNotation)
{
    // A minus that acts as a sign before a power is wrapped as -((a)**(b)), for example "-x^2" or
    // "2*-x^2". A minus after an operand, as in "3-x^2", is a binary minus and stays as written.
    const CanonicalCase cases[] = {
        {"y = x^3 - 3x + 1", "x**3-3*x+1"},
        {"f(x)=x^3-3x+1", "x**3-3*x+1"},
        {"g( x ) = x^3-3x+1", "x**3-3*x+1"},
        {"x^3-3x+1", "x**3-3*x+1"},
        {"2x", "2*x"},
        {"2 x", "2*x"},
        {"2(x+1)", "2*(x+1)"},
        {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"x(x+1)", "x*(x+1)"},
        {"xx", "x*x"},
        {"x2", "x*2"},
        {"xsin(x)", "x*sin(x)"},
        {"2sin(x)", "2*sin(x)"},
        {"3sqrt(x)", "3*sqrt(x)"},
        {"1.5x", "1.5*x"},
        {"2pi", "2*PI"},
        {"2e", "2*E"},
        {"X^2", "x**2"},
        {"SIN(X)", "sin(x)"},
        {"2π", "2*PI"},
        {"|x^2 - 4|", "abs(x**2-4)"},
        {"||x|-1|", "abs(abs(x)-1)"},
        {"-x^2", "-((x)**(2))"},
        {"\u2212x^2", "-((x)**(2))"},
        {"e^-x^2", "E**-((x)**(2))"},
        {"2*-x^2", "2*-((x)**(2))"},
        {"3-x^2", "3-x**2"},
        {"-sin(x)^2", "-((sin(x))**(2))"},
        {"2×x÷4", "2*x/4"},
        {"x² - 2x³", "x**2-2*x**3"},
        {"-x²", "-((x)**(2))"},
        {"2pi x", "2*PI*x"},
        {"1,5x", "1.5*x"},
        {"", ""},
        {"y =", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeExpression(QString::fromUtf8(c.input)), QString::fromUtf8(c.canonical)) << c.input;
}

struct ValueCase {
    const char* input;
    double x;
    double expected;
};

TEST(CompiledFunction, EvaluatesWithTheLanguagePrecedence)
{
    // Some rows show how implicit products bind. "1/2x" becomes 1/2*x, so at 4 it gives 0.5*4 = 2.
    // "2^3x" becomes 2**3*x, so at 2 it gives 8*2 = 16. "-x^2^3" keeps the whole power chain under
    // the sign, so at 2 it gives -(2^8) = -256.
    const ValueCase cases[] = {
        {"-x^2", 3, -9},
        {"2^-x", 1, 0.5},
        {"x^2^3", 2, 256},
        {"-x^2^3", 2, -256},
        {"log(100)", 0, 2},
        {"ln(E)", 0, 1},
        {"3x^2", 2, 12},
        {"1/2x", 4, 2},
        {"2^3x", 2, 16},
        {"-2^2", 0, -4},
        {"(-2)^2", 0, 4},
        {"e^-x^2", 1, 0.36787944117144233},
        {"|x^2 - 4|", 1, 3},
        {"||x|-1|", -3, 2},
        {"cbrt(x)", -8, -2},
        {"round(x)", -2.5, -2},
        {"round(x)", 2.5, 3},
        {"round(x)", 0.49999999999999994, 0},
        {"log(x)", 1000, 3},
        {"sign(x)", -4, -1},
        {"-(x+sin(x))^2", 0, 0},
        {"-(x+|x|)^2", 1, -4},
        {"2 (x + 1) (x - 1)", 3, 16},
        {"1,5x", 2, 3},
        {"-2^(x)", 3, -8},
        {"floor(x)+ceil(x)", 1.5, 3},
    };
    for (const auto& c : cases) {
        const CompiledFunction f = compileFunction(QString::fromUtf8(c.input));
        ASSERT_TRUE(f.isValid()) << c.input << " " << f.error.toStdString();
        // EXPECT_DOUBLE_EQ accepts results within four ULPs, so the exact base-10 logarithm is
        // checked separately with EXPECT_EQ.
        EXPECT_DOUBLE_EQ(f(c.x), c.expected) << c.input << " at " << c.x;
    }
    EXPECT_EQ(compileFunction(QStringLiteral("log(x)"))(1000), 3.0); // exact, not 2.9999999999999996
}

TEST(CompiledFunction, UndefinedPointsAreNaNNotErrors)
{
    // Every row must still compile. The undefined point shows up only at evaluation: a domain
    // error, a division by zero, an overflow such as exp(1000), or 1 raised to infinity.
    const ValueCase cases[] = {
        {"sqrt(-1)", 0, 0}, {"asin(2)", 0, 0},   {"x^(1/3)", -8, 0}, {"cot(x)", 0, 0},     {"cot(x)", M_PI, 0},
        {"1/(x-1)", 1, 0},  {"exp(x)", 1000, 0}, {"ln(x)", 0, 0},    {"1^x", INFINITY, 0},
    };
    for (const auto& c : cases) {
        const CompiledFunction f = compileFunction(QString::fromUtf8(c.input));
        ASSERT_TRUE(f.isValid()) << c.input;
        EXPECT_TRUE(std::isnan(f(c.x))) << c.input << " at " << c.x;
    }
    // M_PI / 2 is not exactly π/2, so tan there is large but finite and is not turned into NaN.
    EXPECT_DOUBLE_EQ(compileFunction(QStringLiteral("tan(x)"))(M_PI / 2), 1.633123935319537e16);
}

struct ErrorCase {
    const char* input;
    const char* message;
};

TEST(CompiledFunction, ReportsVietnameseErrors)
{
    // Rows such as "2pix" and "sin2x" leave unknown letter runs after normalising ("2*pix",
    // "sin2*x"). "2e3" is kept whole because it looks like an exponent.
    const ErrorCase cases[] = {
        {"", messages::kEmpty},
        {"  ", messages::kEmpty},
        {"y =", messages::kEmpty},
        {"x + y", messages::kInvalidSymbol},
        {"2x + z", messages::kInvalidSymbol},
        {"2pix", messages::kInvalidSymbol},
        {"2e3", messages::kInvalidSymbol},
        {"sinx", messages::kInvalidSymbol},
        {"sin2x", messages::kInvalidSymbol},
        {"import os", messages::kInvalidSymbol},
        {"x;x", messages::kInvalidSymbol},
        {"sin x", messages::kSyntax},
        {"(x+1", messages::kSyntax},
        {"sin()", messages::kSyntax},
        {"x^", messages::kSyntax},
        {"2 3", messages::kSyntax},
        {"x,1", messages::kSyntax},
        {"1..2", messages::kSyntax},
        {"x**", messages::kSyntax},
        {"x* *2", messages::kSyntax},
        {"()", messages::kSyntax},
    };
    for (const auto& c : cases) {
        const CompiledFunction f = compileFunction(QString::fromUtf8(c.input));
        EXPECT_FALSE(f.isValid()) << c.input;
        EXPECT_EQ(f.error, QString::fromUtf8(c.message)) << c.input;
        // The header says a result without an evaluator returns NaN when called, and this line
        // checks that for every failed compile.
        EXPECT_TRUE(std::isnan(f(1.0)));
    }
}

TEST(CompiledFunction, HostileInputEndsQuicklyWithAMessage)
{
    // 400 nested parentheses exceed the nesting limit of 100 while the text, 801 characters long,
    // stays under the 1000-character limit.
    const QString deep = QString(400, u'(') + u'x' + QString(400, u')');
    EXPECT_EQ(compileFunction(deep).error, QString::fromUtf8(messages::kTooDeep));
    EXPECT_EQ(compileFunction(QString(100000, u'(')).error, QString::fromUtf8(messages::kTooLong));
    EXPECT_EQ(compileFunction(QString(1000000, u'|')).error, QString::fromUtf8(messages::kTooLong));
    EXPECT_EQ(compileFunction(QString(300, u'-') + u'x').error, QString::fromUtf8(messages::kTooDeep));
    // 999 bars is just under the length limit, so it reaches the later stages and must still fail.
    EXPECT_FALSE(compileFunction(QString(999, u'|')).isValid());
    // Long but shallow input is fine.
    QString sum = QStringLiteral("x");
    // The loop stops at 991 characters, which is 496 x's, so the value at 1 is (991+1)/2 = 496.
    while (sum.size() < 990)
        sum += QStringLiteral("+x");
    EXPECT_DOUBLE_EQ(compileFunction(sum)(1.0), static_cast<double>((sum.size() + 1) / 2));
    // A normalised canonical text survives a huge input without crashing.
    EXPECT_FALSE(normalizeExpression(QString(200000, u'|')).isEmpty());
}

TEST(CompiledFunction, CanonicalTextCompilesToTheSameFunction)
{
    // The round trip must be a fixed point: normalising canonical text changes nothing, and both
    // compiles agree at each sample x.
    for (const char* text : {"y = x^3 - 3x + 1", "(2x - 1)/(x + 1)", "2sin(x)", "|x^2 - 4|", "e^-x^2", "-x^2^3"}) {
        const CompiledFunction a = compileFunction(QString::fromUtf8(text));
        const CompiledFunction b = compileFunction(a.normalized);
        ASSERT_TRUE(b.isValid()) << text;
        EXPECT_EQ(b.normalized, a.normalized);
        for (double x : {-2.5, 0.3, 1.7})
            EXPECT_DOUBLE_EQ(a(x), b(x)) << text;
    }
}

} // namespace
