/// The window's side of the host: turns menu choices into board and library actions,
/// saves and opens .brivo files through the host's commands, takes the files handed to the
/// program from outside, imports dropped backups, and flushes the notebook before the
/// window closes. Every message goes to the toast line in Vietnamese.
#pragma once

#include "common/Clock.h"
#include "common/JsonValue.h"
#include "host/commands/CommandResult.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QKeyEvent;

namespace brivo {
class SettingsStore;
}
namespace brivo::board {
class AudienceMode;
class BoardSession;
} // namespace brivo::board
namespace brivo::host {
class HostContext;
}
namespace brivo::library {
class LibraryModel;
}

namespace brivo::bridge {

class AboutBox;
class HomeStack;
class MonitorChooser;

struct BridgeParts {
    host::HostContext& host;
    HomeStack& home;
    board::BoardSession& session;
    library::LibraryModel& library;
    SettingsStore& settings;
    const Clock& clock;
};

class DesktopBridge : public QObject {
    Q_OBJECT
public:
    static constexpr int kToastMs = 2800;
    static constexpr int kMenuRepeatMs = 40;
    static constexpr int kProgressAfterMs = 400; // a backup still being made by then says so

    /// Menu items this build has no action for yet; the host leaves them out of the menu.
    static QStringList unsupportedMenuIds();

    explicit DesktopBridge(const BridgeParts& parts, QObject* parent = nullptr);
    ~DesktopBridge() override;

    /// Subscribes to the host's events, takes dropped files and drains the pending files once.
    void start();

    /// The ids the bridge acts on.
    QStringList menuIds() const { return m_menu.keys(); }
    void onMenu(const QString& id);

    void saveBrivo();
    /// Saves the program's own backup text through the host's save dialog; done(true) when
    /// saved, (false) when cancelled, or the failure text.
    void saveBrivoFile(const QString& filename, QByteArray contentJson,
                       std::function<void(bool saved, const QString& failure)> done);
    void exportNotebook(const QString& id);
    /// done receives how many notebooks were written (0 when cancelled or failed).
    void exportAllBackup(std::function<void(int)> done = {});
    void exportPng();
    void exportPdf();
    void drainPendingFiles();
    /// Audience mode on or off (F5, the menu); the projector monitor chooser.
    void toggleAudience();
    void chooseAudienceMonitor();
    board::AudienceMode* audience() const;

    struct ImportAnswer {
        int count = 0;
        QStringList ids;
        QString name;
        QString error;
    };
    /// Reads .brivo text into the library; with openAfter a single notebook is opened.
    void importBrivoText(const QString& text, const QString& fileName, bool openAfter,
                         std::function<void(const ImportAnswer&)> done);

signals:
    void drained(); // a drain of the pending files has finished (tests wait on it)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using CommandDone = std::function<void(const host::CommandResult&)>;
    void call(const QString& command, const JsonObject& args, CommandDone done);
    void onHostEvent(const QString& name, const JsonValue& payload);
    void buildMenuTable();
    void toast(const QString& text);
    bool notebookOpen() const;
    bool isBlocked() const;
    void pressButton(const char* objectName);
    void openWith(const QString& command, const QString& failureText);
    void handlePayload(const JsonObject& payload, std::function<void()> next);
    void handlePayloads(JsonArray payloads, size_t at);
    void importPdf(const QString& dataBase64, const QString& name, std::function<void()> next);
    void startPdfImport(const QString& pdfPath, bool fresh, std::function<void()> next);
    void exportNotebookUnlocked(const QString& id);
    // Runs make (returning the backup's bytes) on a worker, then saves them.
    template <typename Make>
    void serialiseThenSave(const QString& filename, Make make, std::function<void(bool, const QString&)> done);
    void beforeClose();
    void startAudience();
    void onAudienceEvent(const QString& name);
    void toggleTheme();
    void showAbout();
    void importDroppedFiles(QStringList paths);
    void newNotebook();
    bool cutSelection(QObject* watched, QKeyEvent* event);

    BridgeParts m_parts;
    QHash<QString, std::function<void()>> m_menu;
    QString m_lastMenuId;
    qint64 m_lastMenuMs = 0;
    bool m_draining = false;
    bool m_drainAgain = false;
    // Files handed in at a start that follows a crash while opening a notebook are added to
    // the library but not opened, so that the program comes up whatever they hold.
    bool m_holdOpens = false;
    QPointer<AboutBox> m_about;
    QPointer<MonitorChooser> m_chooser;
    QPointer<board::AudienceMode> m_audience;
};

} // namespace brivo::bridge
