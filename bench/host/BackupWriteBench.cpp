// How long the interface thread stops while the menu's backup of a 50 MB notebook is made
// and written: a 1 ms timer on that thread records the longest gap between its ticks from
// the menu choice until the saved message. Run with QT_QPA_PLATFORM=offscreen.
#include "app/bridge/DesktopBridge.h"
#include "board/io/BrivoBackup.h"
#include "board/model/BoardSession.h"
#include "board/model/Snapshot.h"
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
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brivo;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    std::vector<double> worst;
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
        desktop.onMenu(QStringLiteral("file_save_brivo"));
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);   // the menu call itself
        sinceTick.restart();
        while (!toast->text().startsWith(QStringLiteral("Đã lưu bản sao lưu")) && total.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticker.stop();
        worst.push_back(longest);
        totals.push_back(total.nsecsElapsed() / 1e6);
        QThread::msleep(50);
        QCoreApplication::processEvents();
    }
    const QStringList written = QDir(kit.tmp.path()).entryList({QStringLiteral("*.brivo")}, QDir::Files);
    const qint64 fileBytes = written.isEmpty() ? 0 : QFileInfo(kit.tmp.filePath(written.first())).size();
    std::sort(worst.begin(), worst.end());
    std::sort(totals.begin(), totals.end());
    std::printf("snapshot %.1f MB, backup file %.1f MB\n", textBytes / 1048576.0, fileBytes / 1048576.0);
    std::printf("longest stop of the interface thread per backup (ms): median %.1f, max %.1f\n", worst[2], worst[4]);
    std::printf("menu choice to saved message (ms): median %.0f, max %.0f\n", totals[2], totals[4]);
    return 0;
}
