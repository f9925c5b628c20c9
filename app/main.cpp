// Brivo: the command-line verbs, or the desktop program: the notebook library as the home
// screen, and the board for the open notebook.
#include "app/CliVerbs.h"
#include "app/bridge/DesktopBridge.h"
#include "app/bridge/HomeStack.h"

#include "assets/FontLoader.h"
#include "board/model/BoardSession.h"
#include "board/model/BoardState.h"
#include "board/ui/BoardPane.h"
#include "common/IniSettingsStore.h"
#include "host/AppIdentity.h"
#include "host/HostApplication.h"
#include "host/HostContext.h"
#include "library/model/LibraryModel.h"
#include "library/store/SqliteKvStore.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryScreen.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

namespace {

// Returns the writable standard location with the app identifier appended. Both the database and
// the settings file live under it.
QString userFolder(QStandardPaths::StandardLocation where)
{
    return QStandardPaths::writableLocation(where) + u'/' + brivo::host::kAppIdentifier;
}

// Everything the window's board needs; lives as long as the window's central widget.
struct Desktop {
    // Members are destroyed in reverse order, so the store and clock outlive the session, library
    // and bridge that refer to them.
    brivo::library::SqliteKvStore store;
    std::unique_ptr<brivo::IniSettingsStore> settings;
    brivo::SystemClock clock;
    std::unique_ptr<brivo::board::BoardSession> session;
    std::unique_ptr<brivo::library::LibraryModel> library;
    std::unique_ptr<brivo::bridge::DesktopBridge> bridge; // last: goes first
};

QString settingsPath()
{
    return userFolder(QStandardPaths::GenericConfigLocation) + QStringLiteral("/settings.ini");
}

// The maker's sites come from the settings; menu items without an action are left out.
void configureHost(brivo::host::HostOptions& options)
{
    // This is a short-lived store on the same settings file, read only for the maker's sites.
    const brivo::IniSettingsStore settings(settingsPath());
    options.sites = brivo::host::MakerSites::fromSettings(settings);
    options.menuIdsLeftOut = brivo::bridge::DesktopBridge::unsupportedMenuIds();
}

// Builds the window's central widget. It opens the database and creates settings, session and
// library over it, wraps them in a HomeStack, starts autosaving and the desktop bridge, and wires
// the library screen's file actions to the bridge.
QWidget* createBoard(brivo::host::HostContext& host)
{
    using namespace brivo;
    // Every pointer sample matters to handwriting: Qt must not merge fast mouse moves.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    assets::loadApplicationFonts();
    auto desktop = std::make_shared<Desktop>();
    const QString dbPath = userFolder(QStandardPaths::GenericDataLocation) + QStringLiteral("/notebooks.db");
    // Failing to open the database is not fatal: setup goes on, and a toast reports the failure
    // once the screen exists.
    const bool storeOpen = desktop->store.open(dbPath);
    desktop->settings = std::make_unique<IniSettingsStore>(settingsPath());
    desktop->session = std::make_unique<board::BoardSession>(desktop->store);
    desktop->library = std::make_unique<library::LibraryModel>(desktop->store, desktop->clock);
    board::BoardSession& session = *desktop->session;
    // Saved tool choices are loaded into the board's state before the HomeStack is built over the
    // session.
    board::loadToolSettings(session.document().mutableState().tools, *desktop->settings);

    auto* home = new bridge::HomeStack(*desktop->library, session, *desktop->settings, desktop->clock);
    board::BoardPane* pane = &home->boardPane();
    // After this function returns, the lambda holds the only copy of the shared pointer. Desktop
    // therefore lives until the HomeStack is destroyed, and the lambda's flush writes any pending
    // save at that moment.
    QObject::connect(home, &QObject::destroyed, [desktop] { desktop->session->api().flush(); });
    QObject::connect(&session.autosaver(), &board::Autosaver::statusChanged, pane, &board::BoardPane::setSaveStatus);
    home->start();
    session.autosaver().start();
    // The bridge is built from the started HomeStack and session, so it comes last. As the last
    // member of Desktop, it is also destroyed first.
    desktop->bridge = std::make_unique<bridge::DesktopBridge>(
        bridge::BridgeParts{host, *home, session, *desktop->library, *desktop->settings, desktop->clock});
    desktop->bridge->start();
    // The hooks below capture the bridge by reference, which holds because Desktop, and the bridge
    // inside it, outlives the HomeStack.
    bridge::DesktopBridge& files = *desktop->bridge;
    home->screen().setFileHooks({[&files] { files.exportAllBackup(); },
                                 [&files] { files.onMenu(QStringLiteral("file_open_brivo")); },
                                 [&files] { files.onMenu(QStringLiteral("file_open_pdf")); }});
    home->screen().actions().exportBackup = [&files](const QString& id) { files.exportNotebook(id); };
    if (!storeOpen)
        home->screen().showToast(QStringLiteral("Không mở được nơi lưu sổ trên máy; nội dung sẽ không được lưu"));
    return home;
}

} // namespace

int main(int argc, char** argv)
{
    // A first argument recognised as a command-line verb runs that verb and returns its result,
    // without starting the desktop host.
    if (argc >= 2 && brivo::app::isCliInvocation(QString::fromLocal8Bit(argv[1])))
        return brivo::app::runCli(argc, argv);
    brivo::host::HostSetup setup;
    // The host receives two callbacks: configure fills in the maker's sites and the menu items to
    // leave out, and createCentralWidget builds the board.
    setup.createCentralWidget = createBoard;
    setup.configure = configureHost;
    return brivo::host::runHostApplication(argc, argv, setup);
}
