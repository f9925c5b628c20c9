// A small program around the host for tests that drive whole processes: a plain label as
// the interface, which confirms every close at once unless BRIVO_PROBE_SILENT is set.
// BRIVO_PROBE_CLOSE_AFTER_MS closes the main window after that many milliseconds.
// BRIVO_PROBE_MOVE_TO="x,y" moves the (normal) window there 200 ms after start, and
// BRIVO_PROBE_SCREEN=name puts it on that screen then (the offscreen platform does not change
// a window's screen when it moves).
// Every "open-files" event takes the queue and prints one path per line on stdout.
#include "host/HostApplication.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace brivo::host;

int main(int argc, char** argv)
{
    HostSetup setup;
    setup.createCentralWidget = [](HostContext& host) -> QWidget* {
        const bool silent = qEnvironmentVariableIsSet("BRIVO_PROBE_SILENT");
        QObject::connect(&host, &HostContext::hostEvent, &host, [&host, silent](const QString& name, const brivo::JsonValue&) {
            if (name == "brivo://before-close" && !silent)
                host.confirmCloseReady();
            if (name == "brivo://open-files") {
                for (const QString& path : host.pendingFiles().takeAll())
                    std::printf("%s\n", path.toUtf8().constData());
                std::fflush(stdout);
            }
        });
        bool ok = false;
        const int closeAfter = qEnvironmentVariableIntValue("BRIVO_PROBE_CLOSE_AFTER_MS", &ok);
        if (ok)
            QTimer::singleShot(closeAfter, &host, [&host] { host.mainWindow()->close(); });
        const QStringList moveTo = qEnvironmentVariable("BRIVO_PROBE_MOVE_TO").split(u',');
        if (moveTo.size() == 2) {
            QTimer::singleShot(200, &host, [&host, moveTo] {
                host.mainWindow()->showNormal();
                host.mainWindow()->move(moveTo[0].toInt(), moveTo[1].toInt());
            });
        }
        const QString screenName = qEnvironmentVariable("BRIVO_PROBE_SCREEN");
        if (!screenName.isEmpty()) {
            QTimer::singleShot(200, &host, [&host, screenName] {
                for (QScreen* screen : QGuiApplication::screens()) {
                    if (screen->name() == screenName)
                        host.mainWindow()->windowHandle()->setScreen(screen);
                }
            });
        }
        return new QLabel(QStringLiteral("probe"));
    };
    return runHostApplication(argc, argv, setup);
}
