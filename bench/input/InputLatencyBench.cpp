// Pen to pixels on a dense page: replays a handwriting recording (and an eraser sweep) through
// the board's real input path (router, tool, canvas paint) on a page holding 3,000 strokes and
// prints the time from each pointer event to the finished frame showing it.
//
//   QT_QPA_PLATFORM=offscreen bench_input_latency [strokes] [--eraser-only]
#include "board/model/BoardDocument.h"
#include "board/model/DynamicObjects.h"
#include "board/ui/BoardCanvas.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace brivo;
using namespace brivo::board;

namespace {

// The generator is seeded with 7, so every run builds the same page. Each stroke is a 40-point
// random walk that starts at x 40..860 and y 60..1240, moves up to ±3 per step and is clamped to x
// 2..898 and y 26..1282, with pressures from 0.5 to 0.9.
NotebookContent densePage(int strokes)
{
    NotebookContent c;
    c.pageCount = 3;
    QRandomGenerator rng(7);
    for (int s = 0; s < strokes; ++s) {
        JsonArray points;
        double x = 40 + rng.bounded(820.0), y = 60 + rng.bounded(1180.0);
        for (int p = 0; p < 40; ++p) {
            x = std::clamp(x + rng.bounded(6.0) - 3, 2.0, 898.0);
            y = std::clamp(y + rng.bounded(6.0) - 3, 26.0, 1282.0);
            points.emplace_back(JsonObject{{"x", x}, {"y", y}, {"p", 0.5 + rng.bounded(0.4)}});
        }
        c.objects.emplace_back(JsonObject{{"id", QStringLiteral("s%1").arg(s)},
                                          {"type", "stroke"},
                                          {"nib", "pen_smooth"},
                                          {"color", "#111827"},
                                          {"lineWidth", 2.5},
                                          {"dashStyle", "solid"},
                                          {"points", std::move(points)}});
    }
    return c;
}

// A recorded line of handwriting: loops moving right, one sample every 4 ms.
std::vector<QPointF> handwriting(QPointF start, int samples)
{
    // Sample i uses t = i·0.08. x advances 0.9 per sample and adds a loop of radius 12, while y
    // adds a radius-14 loop and a slow drift of ±3, so 900 samples cover about 810 units to the
    // right.
    std::vector<QPointF> out;
    for (int i = 0; i < samples; ++i) {
        const double t = i * 0.08;
        out.emplace_back(start.x() + i * 0.9 + 12 * std::cos(t * 2.1),
                         start.y() + 14 * std::sin(t * 2.1) + 3 * std::sin(t * 0.3));
    }
    return out;
}

using Clock = std::chrono::steady_clock;

// These are filled by gesture and emptied by report or by writeLines, so each printed line covers
// a single run.
std::vector<double> g_handling; // the tool's share of each move (before the frame is drawn)
std::vector<double> g_frames;   // the frame's share of each move
// Each move's frame by what the page tiles did: nothing redrawn, redrawn in part, a whole tile.
enum FrameKind { kTilesKept, kTilesInPart, kTileWhole, kFrameKinds };
std::vector<std::pair<FrameKind, double>> g_frameKinds;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Stats {
    double median, p99, max;
};

// Sorts its own copy and takes the nearest rank, rounded. With 900 values, p99 is index
// round(0.99·899) = 890. v must hold at least one value.
Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.99), v.back()};
}

PointerEvent event(BoardCanvas& canvas, QPointF world, PointerEvent::Device device)
{
    PointerEvent e;
    e.device = device;
    // Pen events carry pointer id 1 and a pressure. Mouse events use id 0 and are marked as having
    // no pressure, even though a value is set.
    e.pointerId = device == PointerEvent::Device::Pen ? 1 : 0;
    // The world point goes through the viewport, so the canvas's current scroll and zoom decide
    // where it lands on the surface.
    e.screen = canvas.viewport().displayToSurface(world);
    e.pressure = 0.6;
    e.hasPressure = device == PointerEvent::Device::Pen;
    e.buttons = Qt::LeftButton;
    return e;
}

// Times one gesture: the press with its first frame, then every move with its frame.
void gesture(BoardCanvas& canvas, const std::vector<QPointF>& path, PointerEvent::Device device, double& first,
             std::vector<double>& moves, bool frames = true)
{
    const auto repaint = [&] {
        if (frames)
            canvas.repaint();
    };
    PointerEvent down = event(canvas, path.front(), device);
    down.button = Qt::LeftButton;
    auto t0 = Clock::now();
    canvas.router().press(down);
    repaint();
    // The first point's time covers the press handling together with its frame.
    first = msSince(t0);
    for (size_t i = 1; i < path.size(); ++i) {
        const PointerEvent e = event(canvas, path[i], device);
        // The tile counters are read before the move, so their growth afterwards belongs to this
        // move and its frame alone.
        const int renders = canvas.caches().tiles.renders(), parts = canvas.caches().tiles.partialRenders();
        t0 = Clock::now();
        canvas.router().move(e);
        // The tool's share is read before the repaint. The total includes both parts, and the
        // frame's share is the difference.
        const double handled = msSince(t0);
        repaint();
        moves.push_back(msSince(t0));
        g_handling.push_back(handled);
        g_frames.push_back(moves.back() - handled);
        // Whole renders are new renders minus new partial renders. With 3 new renders of which 2
        // are partial, whole is 1 and the kind is kTileWhole. With 2 new renders that are both
        // partial, the kind is kTilesInPart. With no new renders, it is kTilesKept.
        const int whole = (canvas.caches().tiles.renders() - renders) - (canvas.caches().tiles.partialRenders() - parts);
        const FrameKind kind = whole > 0 ? kTileWhole : canvas.caches().tiles.renders() > renders ? kTilesInPart : kTilesKept;
        g_frameKinds.emplace_back(kind, g_frames.back());
    }
    // The release is not timed, but it ends the stroke so the next gesture starts fresh.
    PointerEvent up = event(canvas, path.back(), device);
    up.button = Qt::LeftButton;
    up.buttons = Qt::NoButton;
    canvas.router().release(up);
    repaint();
}

void report(const char* what, const std::vector<double>& firsts, const std::vector<double>& moves)
{
    const Stats m = stats(moves);
    const Stats f = stats(firsts);
    const Stats h = stats(g_handling);
    const Stats fr = stats(g_frames);
    g_handling.clear();
    g_frames.clear();
    std::printf("%-34s tool share: median %6.2f ms  p99 %6.2f ms | frame share: median %6.2f ms  p99 %6.2f ms\n", what, h.median,
                h.p99, fr.median, fr.p99);
    std::printf("%-34s moves %5zu  median %6.2f ms  p99 %6.2f ms  max %6.2f ms | first point median %6.2f ms  max %6.2f ms\n",
                what, moves.size(), m.median, m.p99, m.max, f.median, f.max);
    static const char* const kKindNames[] = {"tiles kept", "tiles redrawn in part", "a whole tile redrawn"};
    // A tile kind that never occurred in this run prints no line. The kind list is emptied
    // afterwards for the next run.
    for (int k = 0; k < kFrameKinds; ++k) {
        std::vector<double> v;
        for (const auto& [kind, ms] : g_frameKinds)
            if (kind == k)
                v.push_back(ms);
        if (v.empty())
            continue;
        const Stats ks = stats(v);
        std::printf("%-34s   frames with %-22s %5zu  median %6.2f ms  p99 %6.2f ms\n", what, kKindNames[k], v.size(), ks.median,
                    ks.p99);
    }
    g_frameKinds.clear();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int strokes = 3000;
    bool eraserOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--eraser-only") == 0)
            eraserOnly = true;
        else
            strokes = std::max(1, std::atoi(argv[i]));
    }
    BoardDocument doc;
    installDynamicLinks(doc); // as the program's document does
    doc.resetContent(densePage(strokes));
    BoardCanvas canvas(doc);
    canvas.resize(1280, 800);
    canvas.show();
    canvas.scrollTo(200);
    // Lets the show and the scroll take effect before the first frame is drawn.
    QCoreApplication::processEvents();
    canvas.repaint(); // first frame builds the page tiles
    std::printf("page 1 holds %d strokes; surface 1280x800 at zoom 1\n", strokes);

    // The handwriting stays on the page for the eraser to cut. With --eraser-only it is written
    // without frames and without timing, so a profile of the run shows the eraser alone.
    const auto writeLines = [&](const QString& tool, PointerEvent::Device device, double top, int lines, const char* what) {
        canvas.setTool(tool);
        std::vector<double> firsts, moves;
        for (int line = 0; line < lines; ++line) {
            double first = 0;
            // With --eraser-only no frames are drawn. The tool's times are still measured but are
            // thrown away by the clears below.
            gesture(canvas, handwriting({60, top + 60 * line}, 900), device, first, moves, !eraserOnly);
            firsts.push_back(first);
        }
        if (!eraserOnly)
            report(what, firsts, moves);
        g_handling.clear();
        g_frames.clear();
        g_frameKinds.clear();
    };
    // Both smooth-pen runs write 8 lines at y 300..720, 60 apart, and the fountain pen writes 4
    // lines at y 820..1000.
    writeLines(QStringLiteral("pen_smooth"), PointerEvent::Device::Pen, 300, 8, "pen_smooth, stylus");
    writeLines(QStringLiteral("pen_smooth"), PointerEvent::Device::Mouse, 300, 8, "pen_smooth, mouse");
    writeLines(QStringLiteral("pen_fountain"), PointerEvent::Device::Pen, 820, 4, "pen_fountain, stylus");
    {
        canvas.setTool(QStringLiteral("eraser"));
        std::vector<double> firsts, moves;
        for (int pass = 0; pass < 4; ++pass) {
            std::vector<QPointF> sweep;
            // Each pass runs 400 points from x 40 to 838 along y = 260 + 150·pass, wobbling by
            // ±40. The four passes at 260, 410, 560 and 710 cross the rows of handwriting.
            for (int i = 0; i < 400; ++i)
                sweep.emplace_back(40 + i * 2.0, 260 + pass * 150 + 40 * std::sin(i * 0.05));
            double first = 0;
            gesture(canvas, sweep, PointerEvent::Device::Pen, first, moves);
            firsts.push_back(first);
        }
        report("eraser sweeps", firsts, moves);
        std::printf("objects after erasing: %zu (undo depth %zu); tiles drawn %d, of them in part %d\n",
                    doc.content().objects.size(), doc.history().undoDepth(), canvas.caches().tiles.renders(),
                    canvas.caches().tiles.partialRenders());
    }
    return 0;
}
