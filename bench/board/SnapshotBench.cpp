// Serialising and loading a 50 MB notebook, and the part of an autosave tick that runs on
// the interface thread (taking the snapshot of the content).
#include "BenchNotebook.h"

#include "board/model/Snapshot.h"

#include <benchmark/benchmark.h>

using namespace brivo::board;

namespace {
const NotebookContent& notebook()
{
    static const NotebookContent c = bench::makeLargeNotebook();
    return c;
}
const QByteArray& notebookText()
{
    static const QByteArray text = serializeBoard(notebook());
    return text;
}
} // namespace

static void Serialize50MB(benchmark::State& state)
{
    notebook();   // build the notebook before timing
    for (auto _ : state)
        benchmark::DoNotOptimize(serializeBoard(notebook()));
    state.counters["MB"] = double(notebookText().size()) / (1024 * 1024);
}
BENCHMARK(Serialize50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

static void ParseAndApply50MB(benchmark::State& state)
{
    notebookText();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseSnapshot(notebookText()));
}
BENCHMARK(ParseAndApply50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

static void AutosaveSnapshotOnUiThread(benchmark::State& state)
{
    notebook();
    for (auto _ : state) {
        NotebookContent copy = notebook();   // what the tick does before handing over to the worker
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(AutosaveSnapshotOnUiThread)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
