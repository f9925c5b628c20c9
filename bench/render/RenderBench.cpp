// Frames over a full page (3,000 strokes of 100 points) at 1920 × 1080: scroll and zoom frames
// warm (tiles cached) and cold (caches emptied), the parts of a cold frame timed apart, the
// live-stroke frame, and a page image; and the smooth pen's ink alone, as the painter fills
// outlines and as the pen engine writes raster images. Timings are wall clock; the process CPU
// time beside them counts both cores, which tells a busy machine from a slow frame.
//
//   brivo_render_bench --write-notebook=FILE   writes that page as a notebook (for `brivo render`)
#include "board/model/Snapshot.h"
#include "board/pens/PenEngine.h"
#include "board/pens/StrokeOutline.h"
#include "board/render/PageTiles.h"
#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

using namespace brivo;
using namespace brivo::board;

namespace {

BoardObject makeStroke(int id, std::mt19937& rng, double top)
{
    std::uniform_real_distribution<double> x(40, 860), y(top + 40, top + 1220), d(-3, 3);
    double px = x(rng), py = y(rng);
    JsonArray pts;
    pts.reserve(100);
    for (int i = 0; i < 100; ++i) {
        px = std::clamp(px + d(rng) + 1.2, 0.0, 900.0);
        py = std::clamp(py + d(rng), top, top + 1260);
        pts.emplace_back(JsonObject{{"x", px}, {"y", py}, {"p", 0.5}});
    }
    return BoardObject(JsonObject{{"id", QStringLiteral("obj_%1").arg(id)},
                                  {"type", "stroke"},
                                  {"nib", "pen_smooth"},
                                  {"color", "#111827"},
                                  {"lineWidth", 2.5},
                                  {"points", JsonValue(std::move(pts))}});
}

const NotebookContent& densePage()
{
    static const NotebookContent c = [] {
        NotebookContent n;
        n.pageCount = 2;
        std::mt19937 rng(7);
        for (int i = 0; i < 3000; ++i)
            n.objects.push_back(makeStroke(i, rng, getPageTopY(0)));
        return n;
    }();
    return c;
}

ViewTransform view(double scrollY, double zoom = 1)
{
    ViewTransform v;
    v.surface = QSizeF(1920, 1080);
    v.zoom = zoom;
    v.pan = QPointF(std::round((1920 - 900 * zoom) / 2), -scrollY * zoom);
    return v;
}

void frame(QImage& target, const ViewTransform& v, RenderCaches& caches)
{
    QPainter p(&target);
    RenderOptions opt;
    opt.caches = &caches;
    renderScene(p, densePage(), v, opt);
}

void BM_ScrollFrameWarm(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    RenderCaches caches;
    for (double y = 0; y <= 200; y += 20)
        frame(target, view(y), caches); // every position once: tiles in the cache
    double y = 0;
    for (auto _ : state) {
        frame(target, view(y), caches);
        y = y >= 200 ? 0 : y + 20;
    }
}
BENCHMARK(BM_ScrollFrameWarm)->Unit(benchmark::kMillisecond);

// Scroll frames over the same page turned a quarter: it draws from tiles of its own.
void BM_TurnedPageFrameWarm(benchmark::State& state)
{
    static const NotebookContent turned = [] {
        NotebookContent c = densePage();
        c.pageRot.insert(0, 90);
        return c;
    }();
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    RenderCaches caches;
    const auto draw = [&](double y) {
        QPainter p(&target);
        RenderOptions opt;
        opt.caches = &caches;
        renderScene(p, turned, view(y), opt);
    };
    for (double y = 0; y <= 200; y += 20)
        draw(y);
    double y = 0;
    for (auto _ : state) {
        draw(y);
        y = y >= 200 ? 0 : y + 20;
    }
}
BENCHMARK(BM_TurnedPageFrameWarm)->Unit(benchmark::kMillisecond);

void BM_ZoomFrameWarm(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    RenderCaches caches;
    const double zooms[] = {1.0, 1.15, 1.3225};
    for (double z : zooms)
        frame(target, view(100, z), caches);
    int i = 0;
    for (auto _ : state)
        frame(target, view(100, zooms[i++ % 3]), caches);
}
BENCHMARK(BM_ZoomFrameWarm)->Unit(benchmark::kMillisecond);

// Everything empty: boxes, stroke shapes, outlines, paper picture and tiles are all made by
// the one frame timed. Emptying the caches of the previous round is not timed.
void BM_FrameCold(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::optional<RenderCaches> caches;
    for (auto _ : state) {
        state.PauseTiming();
        caches.reset();
        caches.emplace();
        state.ResumeTiming();
        frame(target, view(0), *caches);
    }
}
BENCHMARK(BM_FrameCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The parts of a cold frame, each timed on its own (process CPU counts both cores).
// Stroke data read and the smooth centre paths built: the boxes of every object.
void BM_ColdPartBoxes(benchmark::State& state)
{
    std::optional<RenderCaches> caches;
    for (auto _ : state) {
        state.PauseTiming();
        caches.reset();
        caches.emplace();
        state.ResumeTiming();
        benchmark::DoNotOptimize(objectBoxes(densePage().objects, *caches));
    }
}
BENCHMARK(BM_ColdPartBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The outlines of every stroke as the smooth pen builds them at scale 1 (centre paths warm),
// on one thread: whole (0) or in pieces of N flattened points.
void BM_ColdPartOutlines(benchmark::State& state)
{
    RenderCaches caches;
    objectBoxes(densePage().objects, caches);
    for (auto _ : state) {
        size_t pieces = 0;
        for (const BoardObject& o : densePage().objects) {
            std::vector<QPolygonF> out;
            for (const auto& run : flattenPath(caches.strokes.get(o)->smoothPath(), inkTolerance(0)))
                addRunOutlinePieces(out, run, 2.5, inkTolerance(0), size_t(state.range(0)));
            pieces += out.size();
        }
        state.counters["pieces"] = double(pieces);
    }
}
BENCHMARK(BM_ColdPartOutlines)->Arg(8)->Arg(32)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Filling every stroke's outline at scale 1 on one thread, cut in pieces of N flattened
// points (0: one polygon per stroke), each filled on its own.
void BM_FillOutlines(benchmark::State& state)
{
    RenderCaches caches;
    objectBoxes(densePage().objects, caches);
    std::vector<std::vector<QPolygonF>> shapes;
    for (const BoardObject& o : densePage().objects) {
        shapes.emplace_back();
        for (const auto& run : flattenPath(caches.strokes.get(o)->smoothPath(), inkTolerance(0)))
            addRunOutlinePieces(shapes.back(), run, 2.5, inkTolerance(0), size_t(state.range(0)));
    }
    QImage target(900, 1260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(17, 24, 39));
        p.translate(0, -getPageTopY(0));
        for (const auto& shape : shapes)
            for (const QPolygonF& piece : shape)
                p.drawPolygon(piece, Qt::WindingFill);
    }
}
BENCHMARK(BM_FillOutlines)->Arg(8)->Arg(32)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Every stroke drawn by the pen engine at scale 1 on one thread, geometry warm: the smooth
// pen writes its coverage straight into the image (compare with the outline fills above).
void BM_FillPenEngine(benchmark::State& state)
{
    RenderCaches caches;
    objectBoxes(densePage().objects, caches);
    QImage target(900, 1260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter p(&target);
        p.translate(0, -getPageTopY(0));
        for (const BoardObject& o : densePage().objects)
            renderStroke(p, *caches.strokes.get(o), PenContext{});
    }
}
BENCHMARK(BM_FillPenEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The paper alone: a frame over an empty page with nothing cached.
void BM_ColdPartPaper(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    NotebookContent empty;
    empty.pageCount = 2;
    std::optional<RenderCaches> caches;
    for (auto _ : state) {
        state.PauseTiming();
        caches.reset();
        caches.emplace();
        state.ResumeTiming();
        QPainter p(&target);
        RenderOptions opt;
        opt.caches = &*caches;
        renderScene(p, empty, view(0), opt);
    }
}
BENCHMARK(BM_ColdPartPaper)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_FrameColdGeometryWarm(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    RenderCaches caches;
    frame(target, view(0), caches);
    for (auto _ : state) {
        caches.tiles.clear(); // a new zoom level: tiles redrawn from cached stroke geometry
        frame(target, view(0), caches);
    }
}
BENCHMARK(BM_FrameColdGeometryWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_LiveStrokeFrame(benchmark::State& state)
{
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    RenderCaches caches;
    const ViewTransform v = view(0);
    RenderOptions opt;
    opt.caches = &caches;
    beginLiveStroke(densePage(), v, opt);
    std::mt19937 rng(3);
    const BoardObject draft = makeStroke(99999, rng, getPageTopY(0));
    opt.draft = &draft;
    for (auto _ : state) {
        QPainter p(&target);
        benchmark::DoNotOptimize(renderLiveFrame(p, densePage(), v, opt));
    }
}
BENCHMARK(BM_LiveStrokeFrame)->Unit(benchmark::kMillisecond);

void BM_RenderPageImage(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPageImage(densePage(), 0, 1, Theme::Light));
}
BENCHMARK(BM_RenderPageImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString write = QStringLiteral("--write-notebook=");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(write))
            continue;
        QFile f(arg.mid(write.size()));
        if (!f.open(QIODevice::WriteOnly) || f.write(serializeBoard(densePage())) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
        return 0;
    }
    densePage(); // built once before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
