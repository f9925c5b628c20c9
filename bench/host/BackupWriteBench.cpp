// How long the interface thread stops while the menu's backup of a 50 MB notebook is made
// and written: a 1 ms timer on that thread records the longest gap between its ticks from
// the menu choice until the saved message. Run with QT_QPA_PLATFORM=offscreen.
#include "app/bridge/DesktopBridge.h"
#include "board/io/BrivoBackup.h"
#include "board/model/BoardSession.h"
#include "board/model/Snapshot.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "common/MemorySettingsStore.h"
#include "host/testing/HostTestKit.h"
#include "library/model/LibraryModel.h"
#include "library/store/SqliteKvStore.h"
#include "library/ui/HomeStack.h"
#include "../board/BenchNotebook.h"

#include <QApplication>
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

// Times every event the interface thread handles: the longest one is the longest time the
// thread could not answer the pen, whatever else the machine was doing meanwhile.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    double longestMs = 0;
    QString longestWhat;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (++m_depth > 1) {
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        const char* what = receiver->metaObject()->className();   // the receiver may not outlive its event
        const int type = int(event->type());
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(receiver, event);
        const double ms = t.nsecsElapsed() / 1e6;
        if (ms > longestMs) {
            longestMs = ms;
            longestWhat = QStringLiteral("%1 event %2").arg(QString::fromLatin1(what)).arg(type);
        }
        --m_depth;
        return r;
    }

private:
    int m_depth = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    QTemporaryDir data;
    library::SqliteKvStore store;
    store.open(data.filePath("notebooks.db"));
    MemorySettingsStore settings;
    SystemClock clock;
    board::BoardSession session(store);
    library::LibraryModel lib(store, clock);
    auto* home = new library::HomeStack(lib, session, settings, clock);
    home->start();
    host::testing::HostKit kit({}, home);
    kit.dialogs->answer = QString();
    kit.dialogs->folder = kit.tmp.path();
    bridge::DesktopBridge desktop(bridge::BridgeParts{*kit.host, *home, session, lib, settings, clock});
    desktop.start();

    // 3,000 strokes of 100 points and 35 MB of pictures: about 50 MB of snapshot text.
    const board::NotebookContent big = board::bench::makeLargeNotebook(3000, 100, 35);
    const qsizetype textBytes = board::serializeBoard(big).size();
    const QString id = lib.create(QStringLiteral("Vở lớn"), {}, QStringLiteral("br"), QStringLiteral("ruled_margin"), std::nullopt);
    home->openNotebook(id);
    session.document().resetContent(big);
    session.api().flush();

    auto* toast = home->findChild<QLabel*>(QStringLiteral("toastMsg"));
    // "hidden": the board surface is hidden, to tell its repaints from the backup's own cost.
    if (argc > 1 && QByteArray(argv[1]) == "hidden")
        home->boardPane().canvas().hide();
    QCoreApplication::processEvents();
    if (argc > 1 && QByteArray(argv[argc - 1]) == "oneworker")
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    std::vector<double> worst;
    std::vector<double> handlers;
    std::vector<double> totals;
    for (int run = 0; run < 5; ++run) {
        toast->clear();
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
        app.longestMs = 0;
        QElapsedTimer call;
        call.start();
        desktop.onMenu(QStringLiteral("file_save_brivo"));
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);   // the menu call itself
        const double menuCallMs = call.nsecsElapsed() / 1e6;
        sinceTick.restart();
        while (!toast->text().startsWith(QStringLiteral("Đã lưu bản sao lưu")) && total.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticker.stop();
        handlers.push_back(std::max(app.longestMs, menuCallMs));
        std::printf("run %d: longest event %.1f ms (%s), menu call %.1f ms, longest tick gap %.1f ms\n", run,
                    app.longestMs, qPrintable(app.longestWhat), menuCallMs, longest);
        worst.push_back(longest);
        totals.push_back(total.nsecsElapsed() / 1e6);
        QThread::msleep(50);
        const QString shown = toast->text();
        toast->clear();
        Q_UNUSED(shown);
        QCoreApplication::processEvents();
    }
    const QStringList written = QDir(kit.tmp.path()).entryList({QStringLiteral("*.brivo")}, QDir::Files);
    const qint64 fileBytes = written.isEmpty() ? 0 : QFileInfo(kit.tmp.filePath(written.first())).size();
    std::sort(worst.begin(), worst.end());
    std::sort(totals.begin(), totals.end());
    std::sort(handlers.begin(), handlers.end());
    std::printf("snapshot %.1f MB, backup file %.1f MB\n", textBytes / 1048576.0, fileBytes / 1048576.0);
    std::printf("longest single piece of work on the interface thread per backup (ms): median %.1f, max %.1f\n",
                handlers[2], handlers[4]);
    std::printf("longest gap between 1 ms ticks per backup (ms, includes waiting for a core): median %.1f, max %.1f\n",
                worst[2], worst[4]);
    std::printf("menu choice to saved message (ms): median %.0f, max %.0f\n", totals[2], totals[4]);
    return 0;
}
