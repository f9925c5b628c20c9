// Starting a host with fake dialogs and browser, and calling its commands by name.
#pragma once

#include "host/HostContext.h"
#include "host/MonitorSource.h"
#include "host/commands/CommandTable.h"
#include "host/testing/FakeDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace brivo::host::testing {

// Each kit owns a temporary directory for the protocol log. It shares the fake dialogs and opener
// with the host, so tests can set answers and then read what was asked or opened.
struct HostKit {
    QTemporaryDir tmp;
    std::shared_ptr<FakeDialogProvider> dialogs = std::make_shared<FakeDialogProvider>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::unique_ptr<HostContext> host;

    explicit HostKit(QStringList menuIdsLeftOut = {}, QWidget* central = nullptr)
    {
        HostOptions options;
        // One fixed 1920 × 1080 monitor at the origin keeps window placement independent of the
        // machine's real screens.
        options.monitors = std::make_shared<FixedMonitorSource>(MonitorRects{{0, 0, 1920, 1080}});
        options.protocolLogPath = tmp.filePath("protocol.log");
        options.dialogs = dialogs;
        options.opener = opener;
        options.menuIdsLeftOut = std::move(menuIdsLeftOut);
        host = std::make_unique<HostContext>(options);
        host->setCentralWidget(central ? central : new QLabel("board"));
        host->restoreAndShow();
        // Lets events queued by showing the window run before a test starts.
        QCoreApplication::processEvents();
    }

    QString path(const QString& name) const { return tmp.filePath(name); }

    QStringList events() const
    {
        QFile f(tmp.filePath("protocol.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each non-empty line of the protocol log is one entry. A log that cannot be opened gives
        // an empty list.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Calls a command and waits for its answer (nullopt when none came within the time).
    std::optional<CommandResult> call(const QString& name, const JsonObject& args = {}, int timeoutMs = 10000)
    {
        std::optional<CommandResult> result;
        host->commands().call(name, args, host->mainWindow(), [&result](const CommandResult& r) { result = r; });
        QElapsedTimer t;
        t.start();
        // qWait keeps the event loop running, so a reply posted later can still arrive. Polling
        // stops at the first answer or after timeoutMs.
        while (!result && t.elapsed() < timeoutMs)
            QTest::qWait(2);
        return result;
    }
};

} // namespace brivo::host::testing
