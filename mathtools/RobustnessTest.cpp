// Random input against the two parsers: every text must end with a value or an error message,
// never a crash or a hang.
#include "mathtools/calculator/CalcEvaluator.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/expr/CompiledFunction.h"
#include "mathtools/expr/FunctionFeatures.h"

#include <gtest/gtest.h>

#include <random>

using namespace brivo::mathtools;

namespace {

QString randomText(std::mt19937& rng, const QStringList& pieces, int maxPieces)
{
    std::uniform_int_distribution<int> count(0, maxPieces);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString s;
    for (int i = count(rng); i > 0; --i)
        s += pieces[pick(rng)];
    return s;
}

TEST(Robustness, FunctionTextsNeverCrash)
{
    const QStringList pieces = QString::fromUtf8("x|X|2|0|.|,|+|-|−|*|/|^|(|)|(|)|||| |sin|sqrt|log|pi|π|e|E|y|=|f(x)=|abs|round|×|÷|1e5|**")
                                   .split(u'|');
    std::mt19937 rng(2024);
    int compiled = 0;
    for (int i = 0; i < 20000; ++i) {
        const CompiledFunction f = compileFunction(randomText(rng, pieces, 24));
        EXPECT_NE(f.isValid(), !f.error.isEmpty());
        if (f.isValid()) {
            ++compiled;
            const double v = f(0.7);
            EXPECT_TRUE(std::isnan(v) || std::isfinite(v));
            EXPECT_TRUE(compileFunction(f.normalized).isValid()) << f.normalized.toStdString();
        }
    }
    EXPECT_GT(compiled, 100);
}

TEST(Robustness, CalculatorLinesNeverCrash)
{
    const QStringList pieces = QString::fromUtf8("1|2|0|.|E|-|+|×|÷|(|)|,|⌟|F(|MF(|²|⁻¹|!|%|°|^(|√(|sin(|log(|π|i|Ans|X|A|"
                                                 "nCr|÷R|∠|=|Abs(|Int(|d/dx(|Σ(|GCD(|Pol(|MatA|VctA|•|det(")
                                   .split(u'|');
    std::mt19937 rng(7);
    CalcEnvironment env;
    env.setup.complexMode = true;
    for (int i = 0; i < 20000; ++i) {
        const QString text = randomText(rng, pieces, 16);
        const auto tokens = tokenizeCalcText(text);
        ASSERT_TRUE(tokens.has_value()) << text.toStdString();
        const CalcResult r = evaluateCalcLine(*tokens, env);
        if (r.ok()) {
            if (const auto* z = std::get_if<Complex>(&*r.value)) {
                EXPECT_TRUE(std::isfinite(z->real()) && std::isfinite(z->imag())) << text.toStdString();
            }
        }
    }
}

} // namespace
