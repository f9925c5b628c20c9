// Reading and constructing problems, and compiling the rule catalogue.
// Goals: a typical three-sentence problem ≤ 50 ms including compiling and verifying the figure;
// the catalogue compiled once ≤ 200 ms.
#include "figures/language/FigureCompiler.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brivo::figures;
using namespace brivo::figures::problem;

const QString kTypical = QStringLiteral("Cho tam giác ABC nhọn nội tiếp đường tròn (O). Các đường cao AD, BE, CF cắt nhau tại H. "
                                        "Gọi M là trung điểm của BC. Chứng minh tứ giác BFEC nội tiếp.");

const QString kTangents =
    QStringLiteral("Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA, MB tới (O). Vẽ đường kính BD. "
                   "Gọi E là giao điểm của MD và (O). Gọi H là giao điểm của MO và AB.");

const QString kConditions =
    QStringLiteral("Cho tam giác ABC cân tại A, M là trung điểm của BC. Trên tia đối của tia MA lấy điểm D sao cho MD = MA. "
                   "Trên cạnh AB lấy điểm E, trên cạnh AC lấy điểm F sao cho AE = AF. Vẽ ra phía ngoài tam giác ABC các tam giác "
                   "đều ABP và ACQ.");

// Reading, building the plane figure record, checking it and writing its code, then compiling
// the code as the board does.
void readAndDraw(benchmark::State& state, const QString& text)
{
    (void)PlaneRuleCatalogue::instance();
    for (auto _ : state) {
        const ProblemResult r = generateFromProblem(text, RequestedMode::Auto);
        if (!r.ok || r.partial)
            state.SkipWithError("the problem was not drawn completely");
        const CompiledFigure f = compileFigureCode(r.code);
        benchmark::DoNotOptimize(f.pts.size());
    }
}

BENCHMARK_CAPTURE(readAndDraw, TypicalProblem, kTypical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDraw, TangentProblem, kTangents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAndDraw, ConditionProblem, kConditions)->Unit(benchmark::kMillisecond);

// A long statement made by repeating a real one until it holds the given number of kilobytes
// of UTF-8: reading time must grow at most linearly with the length.
QString longStatement(qsizetype kilobytes)
{
    QString text;
    while (text.toUtf8().size() + kConditions.toUtf8().size() < kilobytes * 1024)
        text += kConditions + u' ';
    return text;
}

void BM_ReadLongProblem(benchmark::State& state)
{
    (void)PlaneRuleCatalogue::instance();
    const QString text = longStatement(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaneRuleCatalogue::instance().read(text).intents.size());
    state.counters["chars"] = double(text.size());
}

BENCHMARK(BM_ReadLongProblem)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_CompileRuleCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        PlaneRuleCatalogue catalogue;
        benchmark::DoNotOptimize(catalogue.rules().size());
    }
}

BENCHMARK(BM_CompileRuleCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
