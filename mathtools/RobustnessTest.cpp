// Random input against the two parsers: every text must end with a value or an error message,
// never a crash or a hang.
#include "mathtools/calculator/BaseN.h"
#include "mathtools/calculator/CalcEvaluator.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/cli/MathCli.h"
#include "mathtools/expr/CompiledFunction.h"
#include "mathtools/expr/FunctionFeatures.h"

#include <gtest/gtest.h>

#include <random>

using namespace brivo::mathtools;

namespace {

// Joins 0 to maxPieces randomly picked pieces, with repeats allowed; a count of 0 gives an empty
// string, so empty input is exercised too. pieces must not be empty, or the pick range becomes
// 0..-1.
QString randomText(std::mt19937& rng, const QStringList& pieces, int maxPieces)
{
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString s;
    for (int i = count(rng); i > 0; --i)
        s += pieces[pick(rng)];
    return s;
}

// Nesting of every kind, far deeper than the stack could follow and just past each parser's
// own limit: each ends with that parser's error.
TEST(Robustness, DeepNestingEndsWithTheParsersError)
{
    constexpr int kLevels = 100000;
    // Wraps inner in levels copies of open and close; for example, nest("(", "x", ")", 2) gives
    // "((x))".
    auto nest = [](const char* open, const char* inner, const char* close, int levels) {
        return QString::fromUtf8(open).repeated(levels) + QString::fromUtf8(inner) + QString::fromUtf8(close).repeated(levels);
    };
    // The 100000-level texts expect the length message, while the smaller counts stay under the
    // length cap and expect the depth message.
    const QString tooLong = QString::fromUtf8(messages::kTooLong), tooDeep = QString::fromUtf8(messages::kTooDeep);
    const struct {
        QString text;
        QString error;
    } functions[] = {
        {nest("(", "x", ")", kLevels), tooLong},    {nest("-", "x", "", kLevels), tooLong},
        {nest("sin(", "x", ")", kLevels), tooLong}, {nest("2^", "x", "", kLevels), tooLong},
        {nest("|", "x", "|", kLevels), tooLong},    {nest("-", "x", "", 999), tooDeep},
        {nest("sin(", "x", ")", 120), tooDeep},     {nest("2^", "x", "", 490), tooDeep},
        {nest("-(", "x", ")", 300), tooDeep},       {nest("x^(", "x", ")", 200), tooDeep},
    };
    for (const auto& c : functions)
        EXPECT_EQ(compileFunction(c.text).error, c.error) << c.text.left(12).toStdString() << "… " << c.text.size();

    const QString calcLines[] = {
        nest("(", "1", ")", kLevels),   nest("-", "1", "", kLevels),     nest("sin(", "1", ")", kLevels),
        nest("2^(", "2", ")", kLevels), nest("F(", "1⌟2", ")", kLevels), nest("√(", "2", ")", kLevels),
        nest("(", "1", ")", 400),       nest("-", "1", "", 999),         nest("Abs(", "1", ")", 300),
        nest("2^(", "2", ")", 300),     nest("MF(1,", "1⌟2", ")", 200),
    };
    CalcEnvironment env;
    for (const QString& line : calcLines) {
        const auto tokens = tokenizeCalcText(line);
        ASSERT_TRUE(tokens.has_value());
        const CalcResult r = evaluateCalcLine(*tokens, env);
        EXPECT_FALSE(r.ok()) << line.left(12).toStdString() << "… " << line.size();
        EXPECT_EQ(r.error, CalcError::Syntax) << line.left(12).toStdString() << "… " << line.size();

        QString out, err;
        QTextStream o(&out), e(&err);
        // The "0+" prefix makes the command a binary expression around the nested line; the
        // command must exit with 1 and print the calculator's syntax message.
        EXPECT_EQ(runCalcCommand({QStringLiteral("0+") + line}, o, e), 1);
        // QTextStream buffers its output, so it is flushed before err is compared.
        e.flush();
        EXPECT_EQ(err, QStringLiteral("Syntax ERROR\n"));
    }
    // A long chain of postfix operators is a loop, not a nesting: it evaluates.
    const auto squares = tokenizeCalcText(QStringLiteral("1") + QString::fromUtf8("²").repeated(998));
    ASSERT_TRUE(squares.has_value());
    EXPECT_TRUE(evaluateCalcLine(*squares, env).ok());

    for (const char* open : {"(", "Not(", "Neg(", "-"}) {
        QStringList tokens;
        for (int i = 0; i < kLevels; ++i)
            tokens << QString::fromUtf8(open);
        tokens << QStringLiteral("1");
        try {
            // Each open token repeats 100000 times; "-" recurses through unary, and the group
            // openers reach unary again through primary, so all of them hit the base-N depth cap.
            evaluateBaseN(tokens, NumberBase::Dec);
            ADD_FAILURE() << open;
        } catch (const CalcFailure& f) {
            EXPECT_EQ(f.error, CalcError::Syntax) << open;
        }
    }
}

TEST(Robustness, FunctionTextsNeverCrash)
{
    const QStringList pieces =
        QString::fromUtf8("x|X|2|0|.|,|+|-|−|*|/|^|(|)|(|)|||| |sin|sqrt|log|pi|π|e|E|y|=|f(x)=|abs|round|×|÷|1e5|**")
            .split(u'|');
    // A fixed seed makes every run see the same 20000 texts, so any failure can be reproduced.
    std::mt19937 rng(2024);
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        const CompiledFunction f = compileFunction(randomText(rng, pieces, 24));
        // A function is either valid or has a non-empty error, never both and never neither.
        EXPECT_NE(f.isValid(), !f.error.isEmpty());
        if (f.isValid()) {
            ++compiled;
            const double v = f(0.7);
            EXPECT_TRUE(std::isnan(v) || std::isfinite(v));
            // The normalized text must compile again, which checks that normalization round-trips.
            EXPECT_TRUE(compileFunction(f.normalized).isValid()) << f.normalized.toStdString();
        }
    }
    // At least 100 valid functions out of 20000 ensures the generator is not producing only
    // errors.
    EXPECT_GT(compiled, 100);
}

TEST(Robustness, CalculatorLinesNeverCrash)
{
    const QStringList pieces = QString::fromUtf8("1|2|0|.|E|-|+|×|÷|(|)|,|⌟|F(|MF(|²|⁻¹|!|%|°|^(|√(|sin(|log(|π|i|Ans|X|A|"
                                                 "nCr|÷R|∠|=|Abs(|Int(|d/dx(|Σ(|GCD(|Pol(|MatA|VctA|•|det(")
                                   .split(u'|');
    std::mt19937 rng(7);
    CalcEnvironment env;
    // Complex mode lets the "i" piece produce complex results, which the finiteness check below
    // inspects.
    env.setup.complexMode = true;
    for (int i = 0; i < 20000; ++i) {
        const QString text = randomText(rng, pieces, 16);
        const auto tokens = tokenizeCalcText(text);
        // The tokenizer must accept every combination of these pieces; only evaluation may reject
        // a line.
        ASSERT_TRUE(tokens.has_value()) << text.toStdString();
        const CalcResult r = evaluateCalcLine(*tokens, env);
        if (r.ok()) {
            // Only complex results are checked for finite parts; other result kinds and errors
            // pass unchecked.
            if (const auto* z = std::get_if<Complex>(&*r.value)) {
                EXPECT_TRUE(std::isfinite(z->real()) && std::isfinite(z->imag())) << text.toStdString();
            }
        }
    }
}

} // namespace
