// Time of single calculator lines: the normal mode, the calculus operators and the solvers.
#include "mathtools/calculator/CalcEvaluator.h"
#include "mathtools/calculator/CalcFormat.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/calculator/EquationSolver.h"
#include "mathtools/calculator/LinearSystem.h"
#include "mathtools/calculator/PolynomialSolver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brivo::mathtools;

// The benchmark picks each entry through DenseRange(0, 6), so its indices must match the seven
// entries.
const char* const kLines[] = {
    "√(8)÷√(6)+sin(60)", "(-8)^(1⌟3)+2π÷3-1⌟7", "170!÷169!+5nCr2",  "∫(4÷(1+X²),0,1)",
    "∫(1÷√(X),0,1)",     "d/dx(X³+sin(X),2)",   "Σ(1÷X²,1,100000)",
};

void BM_CalcLine(benchmark::State& state)
{
    // Tokenizing happens once, outside the timed loop. It assumes each line tokenizes.
    const QStringList tokens = *tokenizeCalcText(QString::fromUtf8(kLines[state.range(0)]));
    CalcEnvironment env;
    for (auto _ : state) {
        const CalcResult r = evaluateCalcLine(tokens, env);
        // Formatting the value or the error text is part of each timed iteration.
        QString shown = r.ok() ? formatValue(*r.value, env.setup, false) : calcErrorText(r.error);
        benchmark::DoNotOptimize(shown);
    }
    state.SetLabel(kLines[state.range(0)]);
}
BENCHMARK(BM_CalcLine)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_QuarticRoots(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(polynomialResultLines({1, -2.5, 0.3, 7, -1.1}, CalcSetup{}, false));
}
BENCHMARK(BM_QuarticRoots)->Unit(benchmark::kMicrosecond);

void BM_SolveEquation(benchmark::State& state)
{
    // The equation is parsed once, so only the solver is timed.
    const CalcNode tree = *parseCalcLine(*tokenizeCalcText(QStringLiteral("X^(X)=10"))).tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(solveEquation(tree, {}, 0));
}
BENCHMARK(BM_SolveEquation)->Unit(benchmark::kMicrosecond);

void BM_LinearSystem4(benchmark::State& state)
{
    const std::vector<std::vector<double>> rows = {{2, 1, -1, 3, 1}, {1, -3, 2, 1, 2}, {3, 2, 1, -1, 3}, {1, 1, 1, 1, 4}};
    for (auto _ : state)
        benchmark::DoNotOptimize(linearResultLines(rows, CalcSetup{}, false));
}
BENCHMARK(BM_LinearSystem4)->Unit(benchmark::kMicrosecond);

} // namespace
