// Evaluates the same five functions over the same 5 million x values with our compiled
// program and with muparser, in one run, and times graph sampling and analysis.
#include "mathtools/expr/CompiledFunction.h"
#include "mathtools/expr/FunctionFeatures.h"
#include "mathtools/expr/FunctionSampler.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <vector>

namespace {

using namespace brivo::mathtools;

constexpr int kPoints = 5'000'000;

struct Expr {
    const char* ours;
    const char* muparser;
};

// Same functions in each parser's own spelling.
constexpr Expr kExpressions[] = {
    {"x^3-3x+1", "x^3-3*x+1"},
    {"(x^2-x+1)/(x-1)", "(x^2-x+1)/(x-1)"},
    {"2sin(x)+cos(2x)", "2*sin(x)+cos(2*x)"},
    {"|x^2-4|", "abs(x^2-4)"},
    {"e^(-x^2)", "exp(-x^2)"},
};

const std::vector<double>& xs()
{
    // The values are built once on first use, before any timed loop. The step is 20/5,000,000 =
    // 4e-6, from -10 up to but not including 10. The product 20.0·i is a double, so the division
    // is not an integer division.
    static const std::vector<double> values = [] {
        std::vector<double> v(kPoints);
        for (int i = 0; i < kPoints; ++i)
            v[static_cast<size_t>(i)] = -10.0 + 20.0 * i / kPoints;
        return v;
    }();
    return values;
}

// NaN-aware checksum so both parsers are seen to compute the same values.
void addChecksum(double& sum, double v)
{
    // Non-finite results, such as near the pole at x = 1, add 0, so one NaN or infinity cannot
    // spoil the whole sum.
    sum += std::isfinite(v) ? v : 0.0;
}

void BM_Brivo(benchmark::State& state)
{
    const CompiledFunction f = compileFunction(QString::fromUtf8(kExpressions[state.range(0)].ours));
    // Dereferences the compiled program, assuming each expression compiles.
    const ExpressionProgram& program = *f.fn;
    const auto& x = xs();
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (double v : x)
            addChecksum(sum, program.evaluate(v));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["checksum"] = sum;
    state.SetLabel(kExpressions[state.range(0)].muparser);
}

void BM_Muparser(benchmark::State& state)
{
    mu::Parser parser;
    double xv = 0;
    // muparser reads x through the address of xv, so assigning xv before each Eval sets the
    // variable.
    parser.DefineVar("x", &xv);
    parser.SetExpr(kExpressions[state.range(0)].muparser);
    const auto& x = xs();
    double sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (double v : x) {
            xv = v;
            addChecksum(sum, parser.Eval());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.counters["checksum"] = sum;
    state.SetLabel(kExpressions[state.range(0)].muparser);
}

// One iteration per expression, indices 0..4, means each result is a single pass over all 5
// million values.
BENCHMARK(BM_Brivo)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Muparser)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SampleAndAnalyse(benchmark::State& state)
{
    // The function has a pole at x = 1 inside the sampled range.
    const CompiledFunction f = compileFunction(QStringLiteral("(x^2-x+1)/(x-1)"));
    for (auto _ : state) {
        auto branches = sampleFunctionSegments(f, -5, 5, -5, 5, 1100);
        auto features = analyzeFunctionFeatures(f, -5, 5, -5, 5);
        benchmark::DoNotOptimize(branches);
        benchmark::DoNotOptimize(features);
    }
}
BENCHMARK(BM_SampleAndAnalyse)->Unit(benchmark::kMicrosecond);

void BM_SampleAndAnalyseTrig(benchmark::State& state)
{
    // tan gives many poles over -20..20.
    const CompiledFunction f = compileFunction(QStringLiteral("tan(x)+2sin(3x)"));
    for (auto _ : state) {
        auto branches = sampleFunctionSegments(f, -20, 20, -5, 5, 1100);
        auto features = analyzeFunctionFeatures(f, -20, 20, -5, 5);
        benchmark::DoNotOptimize(branches);
        benchmark::DoNotOptimize(features);
    }
}
BENCHMARK(BM_SampleAndAnalyseTrig)->Unit(benchmark::kMicrosecond);

void BM_Compile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(compileFunction(QStringLiteral("y = (2x - 1)/(x + 1) + |x^2 - 4| - e^-x^2")));
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
