// How long the interface thread stops while the menu's backup of a 50 MB notebook is made
// and written. Every event and timer the thread handles is timed; each one over 8 ms is
// listed with what ran, its wall time and the thread's own processor time (the difference is
// time spent waiting for a core). A 1 ms timer also records the longest gap between its ticks.
// Arguments: [hidden] [oneworker] [runs=N]. Run with QT_QPA_PLATFORM=offscreen.
#include "../board/BenchNotebook.h"
#include "StallRecorder.h"
#include "app/bridge/DesktopBridge.h"
#include "app/bridge/HomeStack.h"
#include "board/io/BrivoBackup.h"
#include "board/model/BoardSession.h"
#include "board/model/Snapshot.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "common/MemorySettingsStore.h"
#include "host/testing/HostTestKit.h"
#include "library/model/LibraryModel.h"
#include "library/store/SqliteKvStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brivo;

namespace {

constexpr double kReportMs = 8;

int runsFrom(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("runs="))
            return std::max(1, QByteArray(argv[i]).mid(5).toInt());
    return 5;
}

bool hasArg(int argc, char** argv, const char* arg)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == arg)
            return true;
    return false;
}

double at(const std::vector<double>& sorted, double q)
{
    return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::StallRecorder app(argc, argv, kReportMs);
    QTemporaryDir data;
    library::SqliteKvStore store;
    store.open(data.filePath("notebooks.db"));
    MemorySettingsStore settings;
    SystemClock clock;
    board::BoardSession session(store);
    library::LibraryModel lib(store, clock);
    auto* home = new bridge::HomeStack(lib, session, settings, clock);
    home->start();
    host::testing::HostKit kit({}, home);
    kit.dialogs->answer = QString();
    kit.dialogs->folder = kit.tmp.path();
    bridge::DesktopBridge desktop(bridge::BridgeParts{*kit.host, *home, session, lib, settings, clock});
    desktop.start();

    // 3,000 strokes of 100 points and 35 MB of pictures: about 50 MB of snapshot text.
    const board::NotebookContent big = board::bench::makeLargeNotebook(3000, 100, 35);
    const qsizetype textBytes = board::serializeBoard(big).size();
    const QString id =
        lib.create(QStringLiteral("Vở lớn"), {}, QStringLiteral("br"), QStringLiteral("ruled_margin"), std::nullopt);
    home->openNotebook(id);
    session.document().resetContent(big);
    session.api().flush();

    auto* toast = home->findChild<QLabel*>(QStringLiteral("toastMsg"));
    // "hidden": the board surface is hidden, to tell its repaints from the backup's own cost.
    if (hasArg(argc, argv, "hidden"))
        home->boardPane().canvas().hide();
    // The board paints the freshly loaded notebook once before the teacher can choose the menu.
    const QDeadlineTimer warm(1000);
    while (!warm.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (hasArg(argc, argv, "oneworker"))
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    const int runs = runsFrom(argc, argv);
    std::vector<double> gaps, pieces, cpuPieces, totals;
    for (int run = 0; run < runs; ++run) {
        toast->clear();
        QCoreApplication::processEvents();
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        ticker.start();
        QElapsedTimer total;
        total.start();
        sinceTick.start();
        app.reset();
        QElapsedTimer call;
        call.start();
        const double cpu0 = bench::StallRecorder::threadCpuMs();
        desktop.onMenu(QStringLiteral("file_save_brivo"));
        app.recordCall(QStringLiteral("menu call file_save_brivo"), call.nsecsElapsed() / 1e6,
                       bench::StallRecorder::threadCpuMs() - cpu0);
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        while (!toast->text().startsWith(QStringLiteral("Đã lưu bản sao lưu")) && total.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The write's last answers (and the freeing of its buffers) land after the message.
        const QDeadlineTimer settle(300);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticker.stop();
        totals.push_back(total.nsecsElapsed() / 1e6);
        pieces.push_back(app.longestWallMs());
        cpuPieces.push_back(app.longestCpuMs());
        gaps.push_back(longest);
        std::printf("run %d: longest piece %.1f ms wall / %.1f ms on the processor, longest tick gap %.1f ms, saved in %.0f ms, "
                    "%d window layouts\n",
                    run, app.longestWallMs(), app.longestCpuMs(), longest, totals.back(), app.windowLayouts());
        for (const bench::Stall& s : app.stalls())
            std::printf("  stall at +%.0f ms: %.1f ms wall, %.1f ms cpu: %s%s\n", s.atMs, s.wallMs, s.cpuMs, qPrintable(s.what),
                        s.inner.isEmpty() ? "" : qPrintable(QStringLiteral(" (inside: %1)").arg(s.inner)));
        toast->clear();
        QCoreApplication::processEvents();
    }
    const QStringList written = QDir(kit.tmp.path()).entryList({QStringLiteral("*.brivo")}, QDir::Files);
    const qint64 fileBytes = written.isEmpty() ? 0 : QFileInfo(kit.tmp.filePath(written.first())).size();
    for (auto* v : {&gaps, &pieces, &cpuPieces, &totals})
        std::sort(v->begin(), v->end());
    std::printf("snapshot %.1f MB, backup file %.1f MB, %d runs\n", textBytes / 1048576.0, fileBytes / 1048576.0, runs);
    std::printf("longest piece of work on the interface thread per backup (ms, wall): median %.1f, max %.1f\n", at(pieces, 0.5),
                pieces.back());
    std::printf("  the same pieces' own processor time (ms): median %.1f, max %.1f\n", at(cpuPieces, 0.5), cpuPieces.back());
    std::printf("longest gap between 1 ms ticks per backup (ms, includes waiting for a core): median %.1f, max %.1f\n",
                at(gaps, 0.5), gaps.back());
    std::printf("menu choice to saved message (ms): median %.0f, max %.0f\n", at(totals, 0.5), totals.back());
    return 0;
}
