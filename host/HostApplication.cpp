#include "host/HostApplication.h"

#include "host/AppIdentity.h"
#include "host/RuntimeFolder.h"
#include "host/SingleInstance.h"
#include "host/WindowStateFile.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdio>

namespace brivo::host {

namespace {

// Shown when the running instance did not take the files of this start.
const char* const kForwardFailedMessage = "Brivo đang chạy nhưng không nhận được yêu cầu mở file. Hãy thử lại.\n";

} // namespace

int runHostApplication(int argc, char** argv, const HostSetup& setup)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationVersion(kProductVersion);
    const QStringList args = QCoreApplication::arguments();
    const QString cwd = QDir::currentPath();

    // 1. One instance per user: a later start hands its files to the running one.
    SingleInstance instance(privateRuntimeFolder());
    switch (instance.start(ForwardRequest{args, cwd})) {
    case SingleInstance::Role::Forwarded:
        return 0;
    case SingleInstance::Role::ForwardFailed:
        std::fputs(kForwardFailedMessage, stderr);
        return 1;
    case SingleInstance::Role::Primary:
    case SingleInstance::Role::Standalone:
        break;
    }

    // 3. The process-wide records and the main window.
    HostOptions options;
    options.configFolder = defaultWindowStateFolder();
    options.protocolLogPath = qEnvironmentVariable("BRIVO_PROTOCOL_LOG");
    if (setup.configure)
        setup.configure(options);
    HostContext host(options);
    QObject::connect(&instance, &SingleInstance::requestReceived, &host,
                     [&host](const ForwardRequest& r) { host.intakeArguments(r.args, r.cwd, true); });

    // 5. Files named on our own command line. Relative names are resolved against our
    // working directory now, so the queue holds full paths like those of later starts.
    host.intakeArguments(args, cwd, false);

    // 7. The interface, the restored placement, and the window on screen.
    if (setup.createCentralWidget)
        host.setCentralWidget(setup.createCentralWidget(host));
    host.restoreAndShow();

    // 8. Until the last window has closed.
    return app.exec();
}

} // namespace brivo::host
