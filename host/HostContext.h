// The host's process-wide state and its main window: the pending-file queue, the close
// handshake, the window placement, and the events the host raises to the interface.
#pragma once

#include "common/JsonValue.h"
#include "host/CloseFlushState.h"
#include "host/PendingFiles.h"
#include "host/ProtocolLog.h"
#include "host/WindowStateTracker.h"
#include "host/commands/CommandResult.h"
#include "host/commands/MakerSites.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QMainWindow;
class QWidget;

namespace brivo::host {

class AudienceWindowHost;
class CloseHandshake;
class CommandTable;
class DialogProvider;
class MainWindow;
class MenuBar;
class UrlOpener;
class MonitorSource;
class PlacementKeeper;

struct HostOptions {
    QString configFolder;                    // holds window-state.json; empty: no file is used
    std::shared_ptr<MonitorSource> monitors; // null: the real screens
    QString protocolLogPath;                 // empty: no log
    int closeFallbackMs = 700;
    std::shared_ptr<DialogProvider> dialogs; // null: the native file dialogs
    std::shared_ptr<UrlOpener> opener;       // null: the system browser
    MakerSites sites = MakerSites::defaults();
    QStringList menuIdsLeftOut; // menu items this build cannot act on yet
};

class HostContext : public QObject {
    Q_OBJECT
public:
    explicit HostContext(HostOptions options, QObject* parent = nullptr);
    ~HostContext() override;

    PendingFiles& pendingFiles();
    QMainWindow* mainWindow() const;
    const CloseFlushState& closeFlushState() const { return m_closeState; }
    const WindowStateTracker& windowStateTracker() const { return m_tracker; }
    /// The commands the interface calls by name.
    CommandTable& commands() { return *m_commands; }
    /// save_brivo, save_png or save_pdf for bytes the program made itself (see saveOwnBytes).
    void saveOwnFile(const QString& command, const QString& filename, QByteArray bytes, QWidget* caller,
                     std::function<void(const CommandResult&)> done);
    MenuBar& menu() { return *m_menu; }
    // The audience window (open_audience, close_audience).
    AudienceWindowHost& audience() { return *m_audience; }
    const MakerSites& sites() const { return m_options.sites; }

    // The interface finished flushing: close now. Safe from any thread: the window itself is
    // closed on the GUI thread.
    void confirmCloseReady();
    // "Thoát" and every other quit of the whole program: goes through the close handshake,
    // so the interface can save before the process ends.
    void requestQuit();

    // Files named on a command line (ours or a second start's; `args` begins with the
    // program path). Queues the usable ones and raises "brivo://open-files" when any were
    // new. With `bringToFront`, the main window comes to the front even when none qualified.
    int intakeArguments(const QStringList& args, const QString& workingDir, bool bringToFront);

    // Opens an address of the maker's sites in the browser; empty on success, else the failure.
    QString openExternal(const QString& url);

    // Start-up: puts the interface into the window, restores the placement and shows it.
    void setCentralWidget(QWidget* widget);
    void restoreAndShow();

    void raiseEvent(const QString& name, const JsonValue& payload);

signals:
    // Host → interface events ("brivo://before-close" payload null, "brivo://open-files"
    // {count}, "brivo://scale-factor-changed" number).
    void hostEvent(const QString& name, const brivo::JsonValue& payload);

private:
    void onMenuChosen(const QString& id);

    HostOptions m_options;
    ProtocolLog m_log;
    CloseFlushState m_closeState;
    WindowStateTracker m_tracker;
    PendingFiles m_pending;
    std::unique_ptr<PlacementKeeper> m_placement;
    CloseHandshake* m_handshake = nullptr;
    AudienceWindowHost* m_audience = nullptr;
    CommandTable* m_commands = nullptr;
    MenuBar* m_menu = nullptr;
    std::unique_ptr<MainWindow> m_window; // destroyed first: it saves through m_placement
};

} // namespace brivo::host
