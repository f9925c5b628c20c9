// A small program around the host for tests that drive whole processes: a plain label as
// the interface, which confirms every close at once unless BRIVO_PROBE_SILENT is set.
// BRIVO_PROBE_CLOSE_AFTER_MS closes the main window after that many milliseconds.
// Every "open-files" event takes the queue and prints one path per line on stdout.
#include "host/HostApplication.h"

#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

using namespace brivo::host;

int main(int argc, char** argv)
{
    HostSetup setup;
    setup.createCentralWidget = [](HostContext& host) -> QWidget* {
        const bool silent = qEnvironmentVariableIsSet("BRIVO_PROBE_SILENT");
        QObject::connect(&host, &HostContext::hostEvent, &host,
                         [&host, silent](const QString& name, const brivo::JsonValue&) {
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
        return new QLabel(QStringLiteral("probe"));
    };
    return runHostApplication(argc, argv, setup);
}
