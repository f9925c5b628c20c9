/*
 * Builds the host's parts and wires their signals into raiseEvent, which writes each event to the
 * protocol log and then emits hostEvent. Null services in HostOptions are replaced by the real
 * screen, dialog and browser implementations first. Construction order matters: the placement
 * keeper and close handshake exist before the main window, which holds references to both. The
 * destructor takes down the audience window, then the main window, before the other members go.
 */
#include "host/HostContext.h"

#include "host/AppIdentity.h"
#include "host/ArgumentList.h"
#include "host/AudienceWindowHost.h"
#include "host/CloseHandshake.h"
#include "host/MainWindow.h"
#include "host/MenuBar.h"
#include "host/MonitorSource.h"
#include "host/PlacementKeeper.h"
#include "host/commands/CommandTable.h"
#include "host/commands/DialogProvider.h"
#include "host/commands/FileCommands.h"
#include "host/commands/UrlOpener.h"
#include "host/commands/WindowCommands.h"

namespace brivo::host {

HostContext::HostContext(HostOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_log(m_options.protocolLogPath)
{
    // After these three defaults, every later use dereferences the services without null checks.
    if (!m_options.monitors)
        m_options.monitors = std::make_shared<ScreenMonitorSource>();
    if (!m_options.dialogs)
        m_options.dialogs = std::make_shared<QtDialogProvider>();
    if (!m_options.opener)
        m_options.opener = std::make_shared<DesktopUrlOpener>();
    m_placement = std::make_unique<PlacementKeeper>(m_tracker, *m_options.monitors, m_options.configFolder);
    // Parented to this object, so Qt deletes it in ~QObject, after the destructor body has already
    // reset the window.
    m_handshake = new CloseHandshake(m_closeState, m_options.closeFallbackMs, this);
    m_window = std::make_unique<MainWindow>(*m_placement, *m_handshake);

    m_audience = new AudienceWindowHost(*m_window, *m_options.monitors, this);
    connect(m_audience, &AudienceWindowHost::closed, this, [this] { raiseEvent(kEventAudienceClosed, nullptr); });
    connect(m_audience, &AudienceWindowHost::monitorLost, this, [this] { raiseEvent(kEventMonitorDisconnected, nullptr); });

    connect(m_handshake, &CloseHandshake::beforeClose, this, [this] { raiseEvent(kEventBeforeClose, nullptr); });
    // The audience window closes first, then the main window. Queued: a confirmation may
    // arrive while the window is still inside its close event, where a nested close would
    // be dropped.
    connect(m_handshake, &CloseHandshake::closeNow, m_audience, &AudienceWindowHost::close);
    connect(m_handshake, &CloseHandshake::closeNow, m_window.get(), &QWidget::close, Qt::QueuedConnection);
    connect(m_window.get(), &MainWindow::scaleFactorChanged, this,
            [this](double factor) { raiseEvent(kEventScaleFactorChanged, factor); });

    m_commands = new CommandTable(this);
    // File commands share m_pending with intakeArguments, so files from command lines and the
    // interface's queries meet in one queue.
    addFileCommands(*m_commands, *m_options.dialogs, m_pending, m_window.get());
    // The window commands get confirmCloseReady as their way to finish the close handshake.
    addWindowCommands(*m_commands, WindowCommandDeps{m_window.get(), [this] { confirmCloseReady(); }, m_options.opener.get(),
                                                     &m_options.sites});
    addAudienceCommands(*m_commands, *m_audience);
    m_menu = new MenuBar(*m_window, m_options.menuIdsLeftOut, this);
    connect(m_menu, &MenuBar::chosen, this, &HostContext::onMenuChosen);
    connect(m_menu, &MenuBar::quitRequested, this, &HostContext::requestQuit);
}

// Full screen and the maker's pages are the host's own; every other item goes to the interface.
void HostContext::onMenuChosen(const QString& id)
{
    // XOR toggles only the full-screen bit, so a maximized state underneath survives leaving full
    // screen.
    if (id == u"view_fullscreen")
        m_window->setWindowState(m_window->windowState() ^ Qt::WindowFullScreen);
    else if (id == u"help_tarvik")
        openExternal(m_options.sites.makerHomeUrl);
    else if (id == u"help_brivo_web")
        openExternal(m_options.sites.productHomeUrl);
    else
        raiseEvent(kEventMenu, JsonObject{{QStringLiteral("id"), id}});
}

QString HostContext::openExternal(const QString& url)
{
    return host::openExternal(url, m_options.sites, *m_options.opener);
}

HostContext::~HostContext()
{
    // Deleting it by hand also removes it from this object's children, so ~QObject does not delete
    // it a second time.
    delete m_audience; // its window first: the main window takes the program down
    m_audience = nullptr;
    // Reset explicitly after the audience window. The window's destructor saves through
    // m_placement, which must still exist.
    m_window.reset();
}

PendingFiles& HostContext::pendingFiles()
{
    return m_pending;
}

QMainWindow* HostContext::mainWindow() const
{
    return m_window.get();
}

void HostContext::confirmCloseReady()
{
    m_handshake->confirmReady();
}

void HostContext::requestQuit()
{
    m_window->close();
}

int HostContext::intakeArguments(const QStringList& args, const QString& workingDir, bool bringToFront)
{
    // Only names that resolve, relative to workingDir, to existing regular files reach the queue.
    // A text file is still a regular file here; the process test shows such a name is not queued.
    const QStringList files = existingRegularFiles(readArgumentList(args, workingDir));
    // A window on its way out is not shown again; the files still wait in the queue.
    if (bringToFront && !m_closeState.closeRequested.load())
        m_window->bringToFront();
    // appendNew counts only files not already queued. The same file forwarded twice adds 0 the
    // second time and raises no event.
    const int added = m_pending.appendNew(files);
    if (added > 0)
        raiseEvent(kEventOpenFiles, JsonObject{{QStringLiteral("count"), added}});
    return added;
}

void HostContext::setCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    m_window->setCentralWidget(widget);
    m_menu->yieldKeysTo(widget);
}

void HostContext::restoreAndShow()
{
    // Placement is restored before show() so the window first appears where it was saved, not at
    // its default size.
    m_placement->restore(*m_window);
    m_window->show();
    m_window->activateWindow();
}

void HostContext::saveOwnFile(const QString& command, const QString& filename, QByteArray bytes, QWidget* caller,
                              std::function<void(const CommandResult&)> done)
{
    // Dialogs are parented to the caller's top-level window, so a save started from the audience
    // window stays over that window.
    QWidget* parent = caller ? caller->window() : mainWindow();
    saveOwnBytes(*m_commands, *m_options.dialogs, command, filename, std::move(bytes), parent, std::move(done));
}

void HostContext::raiseEvent(const QString& name, const JsonValue& payload)
{
    // Logged before emitting, so the log keeps the order in which events were raised even if a
    // handler raises another.
    m_log.append(name, payload);
    emit hostEvent(name, payload);
}

} // namespace brivo::host
