// The host commands about windows, monitors and the outside world: list_monitors,
// toggle_fullscreen, set_window_title, confirm_close_ready, get_desktop_info, open_external.
#pragma once

#include "host/commands/CommandTable.h"

#include <functional>

namespace brivo::host {

struct MakerSites;
class UrlOpener;

struct WindowCommandDeps {
    QPointer<QWidget> mainWindow;
    std::function<void()> confirmCloseReady;
    UrlOpener* opener = nullptr;
    const MakerSites* sites = nullptr;
};

void addWindowCommands(CommandTable& table, const WindowCommandDeps& deps);

class AudienceWindowHost;
// open_audience {monitorIndex?} and close_audience.
void addAudienceCommands(CommandTable& table, AudienceWindowHost& audience);

// {version, platform, arch}: the operating-system family and processor of this build.
JsonValue desktopInfo();
// One entry per screen: {index, name, x, y, width, height, scaleFactor, isPrimary}.
JsonArray monitorList();
// Opens text when MakerSites allows it; empty on success, else the failure text.
QString openExternal(const QString& text, const MakerSites& sites, UrlOpener& opener);

} // namespace brivo::host
