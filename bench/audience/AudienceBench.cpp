// Audience mode on a page of 3,000 strokes: a teacher's board (1280 x 800) and the students'
// window (1920 x 1080) in one process, as the program runs them. Writes lines of handwriting
// through the board's input path with the students' window closed, then open, and prints:
//   - the teacher's pen-to-pixel time per move (event to finished frame), without and with it;
//   - the interface thread's time per move for both windows;
//   - the ink delay: from the teacher's frame showing a point to the students' frame showing it;
//   - the students' frame at 1920 x 1080 when nothing moves (warm) and after a scroll;
//   - what a board message costs on a notebook of about 50 MB, next to writing its text.
//
//   QT_QPA_PLATFORM=offscreen bench_audience [strokes]
#include "board/audience/ui/AudienceMode.h"
#include "board/audience/ui/AudienceWindow.h"
#include "board/model/BoardDocument.h"
#include "board/model/DynamicObjects.h"
#include "board/model/Snapshot.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardWindow.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace brivo;
using namespace brivo::board;

namespace {

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

NotebookContent densePage(int strokes, int pointsPerStroke)
{
    NotebookContent c;
    c.pageCount = 3;
    QRandomGenerator rng(11);
    for (int s = 0; s < strokes; ++s) {
        JsonArray points;
        double x = 40 + rng.bounded(820.0), y = 60 + rng.bounded(3600.0);
        for (int p = 0; p < pointsPerStroke; ++p) {
            x = std::clamp(x + rng.bounded(6.0) - 3, 2.0, 898.0);
            y = std::clamp(y + rng.bounded(6.0) - 3, 26.0, 3800.0);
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

struct Stats {
    double median = 0, p99 = 0, max = 0;
};

Stats stats(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.99), v.back()};
}

PointerEvent penAt(BoardCanvas& canvas, QPointF world)
{
    PointerEvent e;
    e.device = PointerEvent::Device::Pen;
    e.pointerId = 1;
    e.screen = canvas.viewport().displayToSurface(world);
    e.pressure = 0.6;
    e.hasPressure = true;
    e.buttons = Qt::LeftButton;
    return e;
}

struct Run {
    std::vector<double> teacher; // pen event to the teacher's finished frame
    std::vector<double> delay;   // teacher's frame to the students' frame showing the same point
};

// One line of handwriting. The teacher's frame is painted the way the board paints it; then
// the event loop runs until the students' window has drawn the point (when it is open).
void writeLine(BoardCanvas& canvas, AudienceWindow* students, QPointF start, int samples, Run& run)
{
    canvas.setTool(QStringLiteral("pen_smooth"));
    PointerEvent down = penAt(canvas, start);
    down.button = Qt::LeftButton;
    canvas.router().press(down);
    canvas.repaint();
    QCoreApplication::processEvents();
    for (int i = 1; i < samples; ++i) {
        const double t = i * 0.08;
        const QPointF at(start.x() + i * 0.9 + 12 * std::cos(t * 2.1), start.y() + 14 * std::sin(t * 2.1));
        const auto t0 = SteadyClock::now();
        canvas.router().move(penAt(canvas, at));
        canvas.repaint();
        const auto shown = SteadyClock::now();
        run.teacher.push_back(msSince(t0));
        if (!students) {
            QCoreApplication::processEvents();
            continue;
        }
        const Tool* tool = canvas.router().overlayTool();
        const size_t want = tool && tool->draft() ? tool->draft()->value(u"points").array().size() : 0;
        const auto drawn = [&] {
            const BoardObject* p = students->receiver().preview();
            return p && p->value(u"points").array().size() >= want;
        };
        int frames = students->framesPainted();
        while (!(drawn() && students->framesPainted() > frames)) {
            if (drawn() && frames == students->framesPainted())
                frames = students->framesPainted() - 1; // drawn before this loop's first frame check
            QCoreApplication::processEvents();
            if (msSince(shown) > 500) {
                static int reported = 0;
                if (reported++ < 3) {
                    const BoardObject* p = students->receiver().preview();
                    std::fprintf(stderr, "students behind: want %zu points, have %zu, frames %d\n", want,
                                 p ? p->value(u"points").array().size() : 0, students->framesPainted());
                }
                break;
            }
        }
        run.delay.push_back(msSince(shown));
    }
    PointerEvent up = penAt(canvas, start);
    up.button = Qt::LeftButton;
    up.buttons = Qt::NoButton;
    canvas.router().release(up);
    canvas.repaint();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

void print(const char* what, const std::vector<double>& v)
{
    const Stats s = stats(v);
    std::printf("  %-52s n %5zu  median %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, v.size(), s.median, s.p99, s.max);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
    BoardDocument doc;
    installDynamicLinks(doc);
    NotebookContent page = densePage(strokes, 40);
    page.pageCount = 3;
    doc.resetContent(page);
    MemorySettingsStore settings;
    BoardWindow board(doc, settings);
    board.resize(1280, 800);
    board.show();
    QPointer<QWidget> studentsWindow;
    AudienceWindow* students = nullptr;
    AudienceHostPort host;
    std::unique_ptr<AudienceMode> mode;
    host.open = [&](std::optional<int>, std::function<void(const QString&, bool)> done) {
        studentsWindow = new QWidget;
        auto* layout = new QVBoxLayout(studentsWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        students = mode->createWindow(studentsWindow);
        layout->addWidget(students);
        studentsWindow->resize(1920, 1080);
        studentsWindow->show();
        done(QString(), true);
    };
    host.close = [&] { delete studentsWindow.data(); };
    mode = std::make_unique<AudienceMode>(board, doc, host);
    BoardCanvas& canvas = board.canvas();
    canvas.scrollTo(200);
    QCoreApplication::processEvents();
    canvas.repaint();
    std::printf("%d strokes on the pages; teacher's surface %dx%d, students' window 1920x1080\n", strokes, canvas.width(),
                canvas.height());

    const int lines = 6, samples = 600;
    Run closed;
    for (int l = 0; l < lines; ++l)
        writeLine(canvas, nullptr, {60, 300.0 + 60 * l}, samples, closed);

    mode->start();
    QElapsedTimer wait;
    wait.start();
    while ((!students || !students->receiver().showing()) && wait.elapsed() < 3000)
        QCoreApplication::processEvents();
    if (!students || !students->receiver().showing()) {
        std::printf("the students' window never showed the board\n");
        return 1;
    }
    Run open;
    for (int l = 0; l < lines; ++l)
        writeLine(canvas, students, {60, 330.0 + 60 * l}, samples, open);

    std::printf("pen to pixel on the teacher's window, per move:\n");
    print("students' window closed", closed.teacher);
    print("students' window open", open.teacher);
    std::printf("the students' window, per move:\n");
    print("ink delay (teacher's frame -> students' frame)", open.delay);
    std::vector<double> both;
    for (size_t i = 0; i < open.teacher.size(); ++i)
        both.push_back(open.teacher[i] + open.delay[i]);
    print("interface thread per move, both windows", both);

    // The students' frame on its own: warm (nothing changed) and after the teacher scrolled.
    std::vector<double> warm, scrolled;
    for (int i = 0; i < 60; ++i) {
        auto t0 = SteadyClock::now();
        students->repaint();
        warm.push_back(msSince(t0));
    }
    for (int i = 0; i < 30; ++i) {
        canvas.scrollTo(200 + 40 * (i % 10));
        mode->sender().frameTick();
        mode->sender().requestView();
        mode->sender().frameTick();
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        auto t0 = SteadyClock::now();
        students->repaint();
        scrolled.push_back(msSince(t0));
    }
    std::printf("the students' frame at 1920x1080:\n");
    print("warm, nothing changed", warm);
    print("after a scroll of the teacher's view", scrolled);

    // A board message on a large notebook: the object list is shared, never written out.
    const NotebookContent big = densePage(strokes * 7, 34);
    QElapsedTimer t;
    t.start();
    const QByteArray text = serializeBoard(big);
    const double serialiseMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    auto shared = std::make_shared<const NotebookContent>(big);
    const double handOverMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const bool same = sameContent(*shared, big);
    const double compareMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("a board message on a notebook of %.1f MB (%zu objects):\n", double(text.size()) / 1e6, big.objects.size());
    std::printf("  hand over the shared object list %.3f ms; compare with the last one sent %.3f ms (%s); "
                "writing its text would take %.1f ms\n",
                handOverMs, compareMs, same ? "same" : "differs", serialiseMs);
    mode->stop();
    return 0;
}
