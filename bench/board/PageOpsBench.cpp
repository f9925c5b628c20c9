// Deleting, duplicating and moving a page of a 500-page notebook holding 50,000 strokes: the
// whole operation runs on the interface thread (undo entry, shifting the later pages' objects,
// the new list handed to the document). The boxes of the objects are measured before timing,
// as they are on a board that has drawn its pages once.
#include "board/edit/ObjectBox.h"
#include "board/edit/PageOps.h"
#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "common/Clock.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace brivo;
using namespace brivo::board;

namespace {

NotebookContent fiveHundredPages(int strokes = 50000, int pointsPerStroke = 40)
{
    NotebookContent c;
    c.pageCount = kMaxPages;
    QRandomGenerator rng(7);
    for (int s = 0; s < strokes; ++s) {
        const int page = s % kMaxPages;
        double x = 60 + rng.bounded(700.0), y = getPageTopY(page) + 40 + rng.bounded(1100.0);
        JsonArray points;
        points.reserve(size_t(pointsPerStroke));
        for (int p = 0; p < pointsPerStroke; ++p) {
            x += rng.bounded(4.0) - 1;
            y += rng.bounded(2.0) - 1;
            points.emplace_back(JsonObject{
                {"x", std::round(x * 100) / 100}, {"y", std::round(y * 100) / 100}, {"p", 0.5}, {"t", 1700000000000.0 + p * 8}});
        }
        c.objects.emplace_back(JsonObject{{"id", QStringLiteral("obj_s%1").arg(s)},
                                          {"type", "stroke"},
                                          {"nib", "pen_smooth"},
                                          {"color", "#111827"},
                                          {"lineWidth", 2.5},
                                          {"points", std::move(points)}});
    }
    c.bookmarks = {3, 250, 499};
    c.pageRot = {{10, 90}, {300, 180}};
    return c;
}

struct Board {
    BoardDocument doc;
    SystemClock clock;
    ToolContext ctx{doc, clock};
    Board()
    {
        doc.resetContent(fiveHundredPages());
        for (const BoardObject& o : doc.content().objects)
            ctx.boxes.get(o);
    }
};

Board& benchBoard()
{
    static Board b;
    return b;
}

template <typename Op> void run(benchmark::State& state, Op op)
{
    Board& b = benchBoard();
    for (auto _ : state) {
        op(b.ctx);
        state.PauseTiming();
        b.doc.undo();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(b.doc.content().objects.size());
}

} // namespace

static void DeletePageOf500(benchmark::State& state)
{
    run(state, [](ToolContext& ctx) { deletePage(ctx, 100); });
}
BENCHMARK(DeletePageOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void DuplicatePageOf500(benchmark::State& state)
{
    // 499 pages, so that the copy fits.
    BoardDocument& doc = benchBoard().doc;
    const NotebookContent& c = doc.content();
    if (c.pageCount == kMaxPages)
        doc.applyPages(c.objects, kMaxPages - 1, c.bookmarks, c.pageRot);
    run(state, [](ToolContext& ctx) { duplicatePage(ctx, 100); });
}
BENCHMARK(DuplicatePageOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void MovePageOf500(benchmark::State& state)
{
    run(state, [](ToolContext& ctx) { movePage(ctx, 100, 400); });
}
BENCHMARK(MovePageOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
