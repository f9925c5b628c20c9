/*
 * Connects host events to the board and the library. Menu ids from the host run entries of a table
 * built in the constructor. Files the host holds for opening are drained one at a time. Dropped
 * .brivo files are read on a worker and imported in turn. Ctrl+X on the board becomes copy, then
 * delete. start must be called after construction: it subscribes to host events, installs the
 * application-wide event filter, starts the audience screen and drains files waiting since launch.
 */
#include "app/bridge/DesktopBridge.h"

#include "app/bridge/AboutBox.h"
#include "app/bridge/HomeStack.h"
#include "board/model/BoardSession.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "common/SettingsStore.h"
#include "host/AppIdentity.h"
#include "host/HostContext.h"
#include "host/commands/CommandTable.h"
#include "host/commands/OpenedFile.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryScreen.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace brivo::bridge {
namespace {

// Returns the focused widget only when it is an editing kind. Undo, redo and select all then go to
// that field instead of the board.
QWidget* textField()
{
    QWidget* w = QApplication::focusWidget();
    const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                       || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
    return field ? w : nullptr;
}

// Ctrl+A and the like, delivered to the board as if typed there.
void sendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // Press and release are both sent synchronously, so the receiver sees a whole keystroke.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(to, &release);
}

// Keeps only local files ending in .brivo, in any letter case. An empty result lets the drag event
// continue unchanged.
QStringList droppedBrivoFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".brivo"), Qt::CaseInsensitive))
            paths << url.toLocalFile();
    return paths;
}

} // namespace

QStringList DesktopBridge::unsupportedMenuIds()
{
    // The shortcuts panel comes with its own part of the board.
    return {QStringLiteral("help_shortcuts")};
}

DesktopBridge::DesktopBridge(const BridgeParts& parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    buildMenuTable();
}

DesktopBridge::~DesktopBridge()
{
    qApp->removeEventFilter(this);
}

void DesktopBridge::start()
{
    connect(&m_parts.host, &host::HostContext::hostEvent, this, &DesktopBridge::onHostEvent);
    if (QMainWindow* w = m_parts.host.mainWindow())
        w->setAcceptDrops(true);
    qApp->installEventFilter(this);
    startAudience();
    // While a crashed opening is being reported, .brivo files waiting at launch are only imported
    // into the library, not opened. handlePayloads clears this flag when that first drain ends.
    m_holdOpens = m_parts.home.crashedOpen().has_value();
    drainPendingFiles();
}

void DesktopBridge::call(const QString& command, const JsonObject& args, CommandDone done)
{
    m_parts.host.commands().call(command, args, m_parts.host.mainWindow(), std::move(done));
}

void DesktopBridge::onHostEvent(const QString& name, const JsonValue& payload)
{
    if (name == host::kEventMenu)
        onMenu(payload.object().value(u"id").toString());
    else if (name == host::kEventOpenFiles)
        drainPendingFiles();
    else if (name == host::kEventBeforeClose)
        beforeClose();
    else if (name == host::kEventAudienceClosed || name == host::kEventMonitorDisconnected)
        onAudienceEvent(name);
}

void DesktopBridge::toast(const QString& text)
{
    // The toast goes to whichever of the two screens is showing.
    if (m_parts.home.isLibraryShown())
        m_parts.home.screen().showToast(text);
    else
        m_parts.home.boardPane().showToast(text);
}

bool DesktopBridge::notebookOpen() const
{
    return !m_parts.home.isLibraryShown() && m_parts.session.api().current().has_value();
}

// The library, a modal dialog or the About box in front: board keys and buttons wait.
bool DesktopBridge::isBlocked() const
{
    // m_about is tested before use because it stays null until the About box is first requested.
    return m_parts.home.isLibraryShown() || QApplication::activeModalWidget() != nullptr || (m_about && m_about->isVisible());
}

void DesktopBridge::pressButton(const char* objectName)
{
    // A button that is not found is ignored, and the menu item then does nothing.
    if (auto* b = m_parts.home.findChild<QAbstractButton*>(QLatin1String(objectName)))
        b->click();
}

// ---- menu ---------------------------------------------------------------------------------

void DesktopBridge::buildMenuTable()
{
    // Each helper returns a closure, so isBlocked is checked when the item is chosen, not when the
    // table is built.
    auto unlessBlocked = [this](const char* button) {
        return [this, button] {
            if (!isBlocked())
                pressButton(button);
        };
    };
    auto undoRedo = [this](bool undo) {
        return [this, undo] {
            // A focused text field takes undo and redo itself, even while the board is blocked.
            // Only otherwise are the board's buttons pressed.
            if (QWidget* field = textField())
                QMetaObject::invokeMethod(field, undo ? "undo" : "redo");
            else if (!isBlocked())
                pressButton(undo ? "btnUndo" : "btnRedo");
        };
    };
    m_menu = {
        {"file_new", [this] { newNotebook(); }},
        {"file_home", [this] { m_parts.home.showLibrary(); }},
        {"file_open", [this] { openWith("open_file_dialog", QStringLiteral("Không mở được file: %1")); }},
        {"file_open_brivo", [this] { openWith("open_brivo", QStringLiteral("Không mở được sổ .brivo: %1")); }},
        {"file_open_pdf", [this] { openWith("open_pdf", QStringLiteral("Không mở được file PDF: %1")); }},
        {"file_save_brivo", [this] { saveBrivo(); }},
        {"file_export_pdf", [this] { exportPdf(); }},
        {"file_export_png", [this] { exportPng(); }},
        {"edit_undo", undoRedo(true)},
        {"edit_redo", undoRedo(false)},
        {"edit_select_all",
         [this] {
             // Without a focused field, select all reaches the board as a Ctrl+A keystroke on the
             // canvas.
             if (QWidget* field = textField())
                 QMetaObject::invokeMethod(field, "selectAll");
             else if (!isBlocked())
                 sendKey(&m_parts.home.boardPane().canvas(), Qt::Key_A, Qt::ControlModifier);
         }},
        {"view_zoom_in", unlessBlocked("btnZoomIn")},
        {"view_zoom_out", unlessBlocked("btnZoomOut")},
        {"view_zoom_reset", unlessBlocked("btnZoomReset")},
        {"view_toggle_theme", [this] { toggleTheme(); }},
        {"view_toggle_audience", [this] { toggleAudience(); }},
        {"view_choose_monitor", [this] { chooseAudienceMonitor(); }},
        {"help_about", [this] { showAbout(); }},
    };
}

void DesktopBridge::onMenu(const QString& id)
{
    // The same item twice within a moment is one choice reaching us by two routes.
    const qint64 now = m_parts.clock.nowMs();
    // With the same id at t and again before t + kMenuRepeatMs, only the first runs. A different
    // id in between replaces the remembered pair, so A, B, A in quick succession run all three.
    if (id == m_lastMenuId && now - m_lastMenuMs < kMenuRepeatMs)
        return;
    m_lastMenuId = id;
    m_lastMenuMs = now;
    // Ids with no entry do nothing. help_shortcuts, listed by unsupportedMenuIds, is one of them.
    if (const auto it = m_menu.constFind(id); it != m_menu.constEnd())
        (*it)();
}

void DesktopBridge::newNotebook()
{
    m_parts.home.showLibrary();
    // The new notebook is requested 30 ms after the library is shown, in the folder the library is
    // then browsing.
    QTimer::singleShot(30, this, [this] {
        library::LibraryScreen& screen = m_parts.home.screen();
        screen.actions().newNotebook(screen.query().folder);
    });
}

void DesktopBridge::toggleTheme()
{
    m_parts.home.boardWindow().toggleTheme();
}

void DesktopBridge::showAbout()
{
    // Built on first use and kept. Later calls only refresh the text and show it again.
    if (!m_about) {
        m_about = new AboutBox(m_parts.host.mainWindow());
        connect(m_about, &AboutBox::openMakerSite, this, [this] {
            call(QStringLiteral("open_external"), {{"url", m_parts.host.sites().makerHomeUrl}},
                 [](const host::CommandResult&) {});
        });
    }
    // The dialog pointer is captured and checked, so an answer arriving after the box is gone is
    // dropped.
    call(QStringLiteral("get_desktop_info"), {}, [about = m_about](const host::CommandResult& r) {
        if (!about)
            return;
        // A failed call still shows the box, with fallback version and platform and no arch.
        const JsonObject info = r.ok() ? r.value.object() : JsonObject{};
        about->showInfo(info.value(u"version").toString(QStringLiteral("1.0.0")),
                        info.value(u"platform").toString(QStringLiteral("windows")), info.value(u"arch").toString());
    });
}

// ---- files from outside -------------------------------------------------------------------

void DesktopBridge::openWith(const QString& command, const QString& failureText)
{
    call(command, {}, [this, failureText](const host::CommandResult& r) {
        // A failure shows the host's reason inside the given text. A success whose value is not an
        // object is ignored.
        if (!r.ok())
            return toast(failureText.arg(r.failure));
        if (r.value.isObject())
            handlePayload(r.value.object(), [] {});
    });
}

void DesktopBridge::drainPendingFiles()
{
    // A drain requested while one runs is only noted. handlePayloads starts one more drain when
    // the current one ends, so two drains never overlap and files arriving meanwhile are still
    // taken.
    if (m_draining) {
        m_drainAgain = true;
        return;
    }
    m_draining = true;
    call(QStringLiteral("take_pending_files"), {},
         [this](const host::CommandResult& r) { handlePayloads(r.ok() ? r.value.array() : JsonArray{}, 0); });
}

void DesktopBridge::handlePayloads(JsonArray payloads, size_t at)
{
    // Handles one payload and passes the next index in the continuation, so each file finishes,
    // including its toast, before the next starts. With three payloads, steps 0, 1 and 2 run, and
    // at 3 the drain ends.
    if (at < payloads.size()) {
        const JsonObject payload = payloads[at].object();
        handlePayload(payload,
                      [this, payloads = std::move(payloads), at]() mutable { handlePayloads(std::move(payloads), at + 1); });
        return;
    }
    m_draining = false;
    m_holdOpens = false;
    emit drained();
    // std::exchange reads and clears the flag in one step, so any number of deferred requests
    // cause exactly one more drain.
    if (std::exchange(m_drainAgain, false))
        drainPendingFiles();
}

void DesktopBridge::handlePayload(const JsonObject& payload, std::function<void()> next)
{
    const QString kind = payload.value(u"kind").toString();
    const QString name = payload.value(u"name").toString();
    if (kind == u"brivo") {
        // Read once and captured, so the toast describes what was actually done even if
        // m_holdOpens changes before the answer arrives.
        const bool open = !m_holdOpens;
        importBrivoText(payload.value(u"text").toString(), name, open, [this, next, open](const ImportAnswer& a) {
            if (!a.error.isEmpty())
                toast(QStringLiteral("Không mở được file: %1").arg(a.error));
            else if (a.count > 1 || !open)
                toast(QStringLiteral("Đã nhập %1 quyển vở vào thư viện").arg(a.count));
            else
                toast(QStringLiteral("Đã mở sổ \"%1\"").arg(a.name));
            next();
        });
    } else if (kind == u"pdf") {
        importPdf(payload.value(u"dataBase64").toString(), name, next);
    } else {
        toast(QStringLiteral("Không mở được file: %1").arg(QStringLiteral("định dạng không được hỗ trợ")));
        next();
    }
}

// Ctrl+X on the board with objects selected: copy them, then delete them with the
// selection bar's own delete button.
bool DesktopBridge::cutSelection(QObject* watched, QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cut))
        return false;
    board::BoardCanvas& canvas = m_parts.home.boardPane().canvas();
    // Only a key aimed at the board canvas counts. Ctrl+X in a text field, or while the board is
    // blocked, passes through untouched.
    if (watched != &canvas || isBlocked())
        return false;
    auto visibleButton = [this](const char* name) {
        auto* b = m_parts.home.findChild<QAbstractButton*>(QLatin1String(name));
        return b && b->isVisible() ? b : nullptr;
    };
    // The multi-selection delete button is preferred, and the single-object one is used only when
    // the first is not visible. With neither visible, the key passes on.
    QAbstractButton* remove = visibleButton("btnMultiDel");
    if (!remove)
        remove = visibleButton("btnDeleteObj");
    if (!remove)
        return false;
    // Copy is sent before the click, so the objects are copied before they are removed.
    sendKey(&canvas, Qt::Key_C, Qt::ControlModifier);
    remove->click();
    return true;
}

bool DesktopBridge::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress)
        return cutSelection(watched, static_cast<QKeyEvent*>(event));
    // Only key presses and the three drag events are examined. Everything else passes.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Drags over any other top-level window are left alone.
    if (!widget || widget->window() != m_parts.host.mainWindow())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList paths = droppedBrivoFiles(drop->mimeData());
    if (paths.isEmpty())
        return false; // pictures and PDFs go on to the board and the library
    // The drag must be accepted on enter and move as well, or the drop is never delivered. Only
    // the drop itself imports.
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        importDroppedFiles(std::move(paths));
    return true;
}

// Each dropped notebook is read with the host's checks (regular file, size cap, UTF-8,
// JSON) on a worker, then imported in turn.
void DesktopBridge::importDroppedFiles(QStringList paths)
{
    // The recursion ends on an empty list. Each step takes the first path and hands the rest to
    // next.
    if (paths.isEmpty())
        return;
    const QString path = paths.takeFirst();
    auto next = [this, paths] { importDroppedFiles(paths); };
    // The file is read on a worker thread. then(this, …) brings the result back on this object's
    // thread.
    QtConcurrent::run([path] { return host::readOpenedFile(path); }).then(this, [this, next](const host::OpenedFileRead& read) {
        if (!read.payload) {
            toast(QStringLiteral("Không mở được file .brivo kéo vào: %1").arg(read.error));
            return next();
        }
        // Dropped files are always opened, unlike held payloads, so only a file holding several
        // notebooks reports a count.
        importBrivoText(*read.payload->text, read.payload->name, true, [this, next](const ImportAnswer& a) {
            if (!a.error.isEmpty())
                toast(QStringLiteral("Không mở được file .brivo kéo vào: %1").arg(a.error));
            else if (a.count > 1)
                toast(QStringLiteral("Đã nhập %1 quyển vở vào thư viện").arg(a.count));
            else
                toast(QStringLiteral("Đã mở sổ \"%1\"").arg(a.name));
            next();
        });
    });
}

// ---- closing ------------------------------------------------------------------------------

// The last stroke is written before the window may close; the host closes it at the latest
// after its own fallback, and the session waits for a write still running before exit.
void DesktopBridge::beforeClose()
{
    // The flush comes first, so the last change is written before the host is told that closing
    // may proceed. The host's answer is ignored.
    m_parts.session.api().flush();
    call(QStringLiteral("confirm_close_ready"), {}, [](const host::CommandResult&) {});
}

} // namespace brivo::bridge
