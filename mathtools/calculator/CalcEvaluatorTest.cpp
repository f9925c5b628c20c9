/*
 * Table-driven tests tokenize a line of text, evaluate it in a CalcEnvironment and compare the
 * formatted display text (or error text) with the expected string. run() and runTable() turn each
 * LineCase into setup flags (angle unit, complex mode, decimal output) before evaluating. Further
 * tests use the environment directly for arrays, memories, multi-part results and a seeded random
 * generator, and the last ones call the formatting and rich-text functions on their own.
 */
#include "mathtools/calculator/CalcEvaluator.h"
#include "mathtools/calculator/CalcFormat.h"
#include "mathtools/calculator/CalcTextTokenizer.h"

#include "mathtools/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace brivo::mathtools;

namespace {

// The flags default to false, so a table row names only text and expected and appends flags in
// field order. For example, {"(-8)^(1⌟2)", "2√2 i", false, true} means degree mode with complex
// mode on.
struct LineCase {
    const char* text;
    const char* expected; // display text, or the failure text
    bool radians = false;
    bool complexMode = false;
    bool decimal = false;
};

// env is taken by value, so the setup changes here never leak into the caller's environment. Cases
// run in degrees unless radians is set, which is why sin(30) shows 1/2.
QString run(const LineCase& c, CalcEnvironment env = {})
{
    env.setup.degrees = !c.radians;
    env.setup.complexMode = c.complexMode;
    const auto tokens = tokenizeCalcText(QString::fromUtf8(c.text));
    if (!tokens)
        return QStringLiteral("(untokenizable)");
    const CalcResult r = evaluateCalcLine(*tokens, env);
    return r.ok() ? formatValue(*r.value, env.setup, c.decimal) : calcErrorText(r.error);
}

void runTable(std::initializer_list<LineCase> cases)
{
    // The failure message repeats the input and its mode tags, which lets a failing row in a long
    // table be found.
    for (const LineCase& c : cases)
        EXPECT_EQ(run(c), QString::fromUtf8(c.expected))
            << c.text << (c.complexMode ? " CMPLX" : "") << (c.radians ? " Rad" : "");
}

TEST(CalcEvaluator, NegativeBasesAndOddRoots)
{
    // Real mode allows a negative base only when the exponent reduces to an odd denominator. In
    // complex mode the same (-8)^(1⌟3) gives the principal root 1 + √3 i instead of −2. Zero to a
    // negative power fails, and 0^0 is 1.
    runTable({
        {"(-8)^(1⌟3)", "-2"},
        {"(-8)^(2⌟3)", "4"},
        {"(-32)^(3⌟5)", "-8"},
        {"(-8)^(1⌟2)", "Math ERROR"},
        {"(-8)^(1⌟2)", "2√2 i", false, true},
        {"(-8)^(1⌟2)", "2.828427125i", false, true, true},
        {"(-8)^(1⌟3)", "1 + √3 i", false, true},
        {"ⁿ√(3,-27)", "-3"},
        {"ⁿ√(2,-4)", "Math ERROR"},
        {"0^(-1)", "Math ERROR"},
        {"0^(-0.5)", "Math ERROR"},
        {"0^(-100)", "Math ERROR"},
        {"0^(0.5)", "0"},
        {"0^0", "1"},
        {"2^10", "1024"},
        {"2^40", "1099511627776"},
        {"-2²", "-4"},
        {"(-2)²", "4"},
    });
}

TEST(CalcEvaluator, ExactDisplay)
{
    // Decimals are shown as fractions, surds or multiples of π when they match one. 1÷10001 stays
    // decimal because its denominator is above 10000. With the decimal flag, 123456789012 (above
    // 1e10) switches to scientific form.
    runTable({
        {"0.5", "1/2"},
        {"√(2)÷2", "√2/2"},
        {"0.785398163397", "π/4"},
        {"0.1+0.2", "3/10"},
        {"√(12)", "2√3"},
        {"sin(60)", "√3/2"},
        {"sin(30)", "1/2"},
        {"tan⁻¹(1)", "π/4", true},
        {"√(8)÷√(6)", "2√3/3"},
        {"1÷10001", "0.000099990001"},
        {"π²", "9.869604401"},
        {"Rnd(1÷3)×3", "0.9999999999"},
        {"sin(180)", "0"},
        {"2π", "2π"},
        {"-3π÷4", "-3π/4"},
        {"F(1⌟3)+F(1⌟6)", "1/2"},
        {"1⌟2+1", "3/2"},
        {"MF(1,1⌟2)×2", "3"},
        {"123456789012", "123456789012"},
        {"2÷3", "0.6666666667", false, false, true},
        {"123456789012", "1.23456789×10^11", false, false, true},
        {"1E-10", "1×10^-10"},
        {"E3", "1000"},
        {"1E-3", "1/1000"},
        {"5%", "1/20"},
    });
}

TEST(CalcEvaluator, FailuresAndSyntax)
{
    // "(2+3" is accepted because a missing ")" at the very end is allowed, but "2)" leaves a token
    // over and is a Syntax error. A bare i fails outside complex mode.
    runTable({
        {"1÷0", "Math ERROR"},
        {"log(0)", "Math ERROR"},
        {"ln(-1)", "Math ERROR"},
        {"ln(-1)", "πi", false, true},
        {"171!", "Math ERROR"},
        {"2.5!", "Math ERROR"},
        {"170!", "7.257415615×10^306"},
        {"5!", "120"},
        {"tan(90)", "Math ERROR"},
        {"sin⁻¹(2)", "Math ERROR"},
        {"2××3", "Syntax ERROR"},
        {"(2+3", "5"},
        {"2)", "Syntax ERROR"},
        {".", "Syntax ERROR"},
        {"1.2.3", "Syntax ERROR"},
        {"", "Syntax ERROR"},
        {"5nCr2", "10"},
        {"5nPr2", "20"},
        {"2nCr5", "Math ERROR"},
        {"GCD(12,18)", "6"},
        {"LCM(4,6)", "12"},
        {"GCD(1.5,3)", "Math ERROR"},
        {"logab(2,8)", "3"},
        {"logab(1,8)", "Math ERROR"},
        {"logab(100)", "2"},
        {"sin(", "Syntax ERROR"},
        {"√(-4)", "Math ERROR"},
        {"√(-4)", "2i", false, true},
        {"i²", "-1", false, true},
        {"i", "Math ERROR"},
        {"2∠90", "2i", false, true},
        {"Abs(3+4i)", "5", false, true},
        {"Conjg(1+2i)", "1 - 2i", false, true},
        {"Arg(i)", "90", false, true},
        {"3(4+1)", "15"},
        {"2sin(30)", "1"},
        {"10^(3)", "1000"},
        {"e^(0)", "1"},
        {"Int(-2.5)", "-2"},
        {"Intg(-2.5)", "-3"},
        {"2=2", "0"},
    });
}

TEST(CalcEvaluator, CalculusOperators)
{
    // ∫(1÷√(X),0,1), ∫(√(X),0,4) and ∫(√(1−X²),0,1) have ends that are singular or not smooth, the
    // case tanhSinh handles. 1÷X on [0,1] must still fail. Σ with a span of 1,000,001 fails, while
    // a span of exactly 1,000,000 passes.
    runTable({
        {"∫(X²,0,3)", "9"},
        {"∫(X²,3,0)", "-9"},
        {"∫(4÷(1+X²),0,1)", "π"},
        {"d/dx(X³,2)", "12"},
        {"d/dx(√(X),4)", "1/4"},
        {"Σ(X,1,100)", "5050"},
        {"Π(X,1,5)", "120"},
        {"Σ(X,0,1000001)", "Math ERROR"},
        {"Σ(X,1,1000001)", "500001500001"},
        {"∫(1÷√(X),0,1)", "2"},
        {"∫(√(X),0,4)", "16/3"},
        {"∫(√(1-X²),0,1)", "π/4"},
        {"Σ(X,1.5,3)", "Math ERROR"},
        {"∫(X,1,1)", "0"},
        {"∫(1÷X,0,1)", "Math ERROR"},
        {"∫(1÷X²,-1,1)", "Math ERROR"},
    });
}

// Three nested Σ of a million terms each would need 10¹⁸ evaluations. The line must stop with
// TimeOut, not Math ERROR, and do so in under four seconds.
TEST(CalcEvaluator, NestedCalculusEndsWithinTheBudget)
{
    const auto tokens = tokenizeCalcText(QStringLiteral("Σ(Σ(Σ(X,1,1000000),1,1000000),1,1000000)"));
    ASSERT_TRUE(tokens);
    const auto start = std::chrono::steady_clock::now();
    const CalcResult r = evaluateCalcLine(*tokens, {});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, CalcError::TimeOut);
    EXPECT_LT(elapsed, std::chrono::seconds(4));
}

// Arrays are looked up by name in env.arrays. MatB has proportional rows (det 1·4 − 2·2 = 0), so
// its inverse fails. Angle(VctC,VctD) is 53.130102354° − 45° = 8.130102354°.
TEST(CalcEvaluator, ArraysAndDimensions)
{
    CalcEnvironment env;
    Matrix a;
    a.rows = a.cols = 2;
    a.at[0] = {1, 2};
    a.at[1] = {3, 4};
    Matrix singular = a;
    singular.at[1] = {2, 4};
    Matrix three;
    three.rows = three.cols = 3;
    CalcVector u, v, w, p;
    u.size = v.size = 3;
    u.at = {1, 2, 3};
    v.at = {4, 5, 6};
    w.size = p.size = 2;
    w.at = {3, 4};
    p.at = {1, 1};
    env.arrays = {{QStringLiteral("MatA"), a}, {QStringLiteral("MatB"), singular}, {QStringLiteral("MatC"), three},
                  {QStringLiteral("VctA"), u}, {QStringLiteral("VctB"), v},        {QStringLiteral("VctC"), w},
                  {QStringLiteral("VctD"), p}};
    const LineCase cases[] = {
        {"det(MatA)", "-2"},
        {"MatA⁻¹", "[[-2, 1], [3/2, -1/2]]"},
        {"MatB⁻¹", "Math ERROR"},
        {"MatA+MatC", "Dimension ERROR"},
        {"VctA×VctB", "[-3, 6, -3]"},
        {"VctA•VctB", "32"},
        {"Abs(VctC)", "5"},
        {"Angle(VctC,VctD)", "8.130102354"},
        {"MatA×MatA", "[[7, 10], [15, 22]]"},
        {"MatA²", "[[7, 10], [15, 22]]"},
        {"2MatA", "[[2, 4], [6, 8]]"},
        {"MatA÷2", "[[1/2, 1], [3/2, 2]]"},
        {"2÷MatA", "Dimension ERROR"},
        {"Trn(MatA)", "[[1, 3], [2, 4]]"},
        {"Rref(MatB)", "[[1, 2], [0, 0]]"},
        {"Identity(2)", "[[1, 0], [0, 1]]"},
        // Sizes and powers out of range, also past the range of int.
        {"Identity(5)", "Math ERROR"},
        {"Identity(-3000000000)", "Math ERROR"},
        {"MatA^(10^20)", "Math ERROR"},
        {"MatA^(-1)", "[[-2, 1], [3/2, -1/2]]"},
        {"MatD", "Variable ERROR"},
        {"det(3)", "Dimension ERROR"},
        {"MatA+1", "Dimension ERROR"},
        {"UnitV(VctC)", "[3/5, 4/5]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c, env), QString::fromUtf8(c.expected)) << c.text;
    Matrix x;
    x.rows = x.cols = 2;
    x.at[0] = {1, 0};
    x.at[1] = {1, 1};
    CalcVector e1;
    e1.size = 2;
    e1.at = {1, 0};
    // The map is replaced as a whole, so only these two names exist for the last check. The angle
    // of a vector with itself must show exactly 0.
    env.arrays = {{QStringLiteral("MatA"), x}, {QStringLiteral("VctA"), e1}};
    EXPECT_EQ(run({"Angle(VctA,VctA)"}, env), QStringLiteral("0"));
}

// Unset memories such as B read as 0. 17÷R5 yields two parts, quotient 3 and remainder 2, and is
// rejected inside a longer expression. The untouched default setup gives Pol(1,1) an angle of 45,
// so it uses degrees.
TEST(CalcEvaluator, WholeLineFormsAndMemories)
{
    CalcEnvironment env;
    env.variables.insert(QStringLiteral("A"), Complex(5, 0));
    env.variables.insert(QStringLiteral("Ans"), Complex(2, 0));
    EXPECT_EQ(run({"A+Ans"}, env), QStringLiteral("7"));
    EXPECT_EQ(run({"2A"}, env), QStringLiteral("10"));
    EXPECT_EQ(run({"B"}, env), QStringLiteral("0"));

    const CalcResult q = evaluateCalcLine(*tokenizeCalcText(QStringLiteral("17÷R5")), env);
    ASSERT_TRUE(q.ok());
    ASSERT_EQ(q.parts.size(), 2u);
    EXPECT_EQ(q.parts[0].second, 3);
    EXPECT_EQ(q.parts[1].second, 2);
    EXPECT_FALSE(evaluateCalcLine(*tokenizeCalcText(QStringLiteral("1+17÷R5")), env).ok());

    const CalcResult pol = evaluateCalcLine(*tokenizeCalcText(QStringLiteral("Pol(1,1)")), env);
    ASSERT_TRUE(pol.ok());
    EXPECT_NEAR(pol.parts[0].second, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(pol.parts[1].second, 45, 1e-12);
    const CalcResult rec = evaluateCalcLine(*tokenizeCalcText(QStringLiteral("Rec(2,90)")), env);
    ASSERT_TRUE(rec.ok());
    EXPECT_NEAR(rec.parts[1].second, 2, 1e-12);

    // A fixed seed makes the 50 draws reproducible. env.random holds a raw pointer, so rng must
    // outlive every evaluation that uses it.
    std::mt19937_64 rng(7);
    env.random = &rng;
    for (int i = 0; i < 50; ++i) {
        const CalcResult r = evaluateCalcLine(*tokenizeCalcText(QStringLiteral("RanInt(1,6)")), env);
        ASSERT_TRUE(r.ok());
        const double v = std::get<Complex>(*r.value).real();
        EXPECT_TRUE(v >= 1 && v <= 6 && v == std::floor(v));
        // A one-token list is passed directly, without the tokenizer. Ran# must lie in [0, 1] with
        // at most three decimals.
        const double u = std::get<Complex>(*evaluateCalcLine({QStringLiteral("Ran#")}, env).value).real();
        EXPECT_TRUE(u >= 0 && u <= 1 && std::fabs(u * 1000 - std::round(u * 1000)) < 1e-9);
    }
}

// 12345 in engineering form: floor(log10 12345 / 3)·3 = 3, so 12.345×10^3. A shift of −1 gives
// exponent 0. 9.99999999999 rounds at ten significant digits to 10, and −1e-100 is below the zero
// threshold, so it shows as 0.
TEST(CalcFormat, DecimalForms)
{
    CalcSetup fix3;
    fix3.fixDecimals = 3;
    EXPECT_EQ(formatDecimal(2.0 / 3, fix3), QStringLiteral("0.667"));
    CalcSetup norm1;
    norm1.norm = 1;
    EXPECT_EQ(formatDecimal(0.005, norm1), QStringLiteral("5×10^-3"));
    EXPECT_EQ(formatDecimal(0.005, CalcSetup{}), QStringLiteral("0.005"));
    EXPECT_EQ(formatEngineering(12345), QStringLiteral("12.345×10^3"));
    EXPECT_EQ(formatEngineering(12345, -1), QStringLiteral("12345×10^0"));
    EXPECT_EQ(formatDecimal(-1e-100, CalcSetup{}), QStringLiteral("0"));
    EXPECT_EQ(formatDecimal(9.99999999999, CalcSetup{}), QStringLiteral("10"));
    FormatOptions mixed;
    mixed.mixed = true;
    EXPECT_EQ(exactForm(-7.0 / 3, mixed), QStringLiteral("-2 1/3"));
    FormatOptions surd;
    surd.surd = true;
    EXPECT_EQ(exactForm(1 + std::sqrt(2.0), surd), QStringLiteral("1+√2"));
    EXPECT_EQ(exactForm((1 + std::sqrt(5.0)) / 2, surd), QStringLiteral("(1+√5)/2"));
    EXPECT_EQ(exactForm(1 - std::sqrt(2.0), surd), QStringLiteral("1-√2"));
    EXPECT_EQ(exactForm(1 + std::sqrt(2.0)), QString());
}

} // namespace

#include "mathtools/calculator/CalcRichText.h"

namespace {

// Fractions become a superscript numerator, ⁄ and a subscript denominator. Radicands are
// overlined, and the exponent after ×10^ is raised.
TEST(CalcRichText, FractionsRadicalsAndPowers)
{
    const QString bar = QStringLiteral("<span style=\"text-decoration: overline\">");
    EXPECT_EQ(richDisplayText(QStringLiteral("2√3/3")),
              QStringLiteral("<sup>2√") + bar + QStringLiteral("3</span></sup>⁄<sub>3</sub>"));
    EXPECT_EQ(richDisplayText(QStringLiteral("1.5×10^-7")), QStringLiteral("1.5×10<sup>-7</sup>"));
    EXPECT_EQ(richDisplayText(QStringLiteral("-π/4")), QStringLiteral("-<sup>π</sup>⁄<sub>4</sub>"));
    EXPECT_EQ(richDisplayText(QStringLiteral("1 + √3 i")), QStringLiteral("1 + √") + bar + QStringLiteral("3</span> i"));
    EXPECT_EQ(richDisplayText(QStringLiteral("[1, 2]")), QStringLiteral("[1, 2]"));
    const CalcDisplay half = displayValue(Complex(0.5, 0), CalcSetup{}, false);
    EXPECT_EQ(half.plain, QStringLiteral("1/2"));
    EXPECT_EQ(half.rich, QStringLiteral("<sup>1</sup>⁄<sub>2</sub>"));
}

} // namespace
