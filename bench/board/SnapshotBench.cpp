// Serialising and loading a 50 MB notebook, and the part of an autosave tick that runs on
// the interface thread (taking the snapshot of the content).
#include "BenchNotebook.h"

#include "board/model/Snapshot.h"
#include "common/JsonParser.h"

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
    notebook(); // build the notebook before timing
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
    // Memory of the values read per byte of text, as counted against the reading budget.
    state.counters["valueBytesPerByte"] = double(brivo::parseJson(notebookText()).valueBytes) / double(notebookText().size());
}
BENCHMARK(ParseAndApply50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// Handwriting alone, without pictures: the most memory per byte a real notebook takes.
static void ValueBytesOfStrokes(benchmark::State& state)
{
    const QByteArray text = serializeBoard(bench::makeLargeNotebook(3000, 100, 0));
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = brivo::parseJson(text).valueBytes;
    state.counters["valueBytesPerByte"] = double(bytes) / double(text.size());
}
BENCHMARK(ValueBytesOfStrokes)->Unit(benchmark::kMillisecond)->Iterations(1);

// One object of 80,000 distinct keys (1 MB): the keys are checked for duplicates in linear time.
static void ObjectWith80000Keys(benchmark::State& state)
{
    QByteArray text = "{";
    for (int i = 0; i < 80000; ++i)
        text += (i ? ",\"key" : "\"key") + QByteArray::number(i) + "\":" + QByteArray::number(i);
    text += "}";
    for (auto _ : state)
        benchmark::DoNotOptimize(brivo::parseJson(text));
    state.counters["MB"] = double(text.size()) / (1024 * 1024);
}
BENCHMARK(ObjectWith80000Keys)->Unit(benchmark::kMillisecond);

static void AutosaveSnapshotOnUiThread(benchmark::State& state)
{
    notebook();
    for (auto _ : state) {
        NotebookContent copy = notebook(); // what the tick does before handing over to the worker
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(AutosaveSnapshotOnUiThread)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
