/*
 * Registers the window, monitor, desktop-info and external-link commands in a CommandTable, plus
 * the audience-window commands. Each handler replies exactly once on every path. Window commands
 * act on the top-level window of the caller and fall back to the main window held in
 * WindowCommandDeps. open_external dereferences deps.sites and deps.opener without a check.
 * Monitor geometry is reported in physical pixels.
 */
#include "host/commands/WindowCommands.h"

#include "host/AppIdentity.h"
#include "host/AudienceWindowHost.h"
#include "host/commands/FileNameRules.h"
#include "host/commands/MakerSites.h"
#include "host/commands/UrlOpener.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <cmath>

namespace brivo::host {
namespace {

QString buildPlatform()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

QWidget* targetWindow(const CommandRequest& req, const QPointer<QWidget>& mainWindow)
{
    // The window that sent the command is preferred, so a command from a second window acts on
    // that window. The main window may itself be gone, which gives null.
    return req.caller ? req.caller->window() : mainWindow.data();
}

int physical(int logical, double ratio)
{
    // Logical coordinates times the screen's pixel ratio, rounded: 1280 at ratio 1.5 gives 1920,
    // and 1707 at 1.25 gives 2134 (from 2133.75).
    return int(std::lround(logical * ratio));
}

} // namespace

JsonValue desktopInfo()
{
    return JsonObject{{"version", kProductVersion}, {"platform", buildPlatform()}, {"arch", QSysInfo::buildCpuArchitecture()}};
}

JsonArray monitorList()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    JsonArray list;
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen* s = screens[i];
        const QRect g = s->geometry();
        const double ratio = s->devicePixelRatio();
        // A screen is matched to the primary by geometry, not by pointer. With no primary screen,
        // the first one is marked as primary.
        const bool isPrimary = primary ? g == primary->geometry() : i == 0;
        QString name = s->name().trimmed();
        if (name.isEmpty())
            name = (isPrimary ? QStringLiteral("Màn hình chính %1") : QStringLiteral("Màn hình phụ %1")).arg(i + 1);
        list.push_back(JsonObject{{"index", i},
                                  {"name", name},
                                  {"x", physical(g.x(), ratio)},
                                  {"y", physical(g.y(), ratio)},
                                  {"width", physical(g.width(), ratio)},
                                  {"height", physical(g.height(), ratio)},
                                  {"scaleFactor", ratio},
                                  {"isPrimary", isPrimary}});
    }
    return list;
}

QString openExternal(const QString& text, const MakerSites& sites, UrlOpener& opener)
{
    // The checked, parsed address is opened, never the raw text: two parsers could read
    // the same text as two different hosts.
    const QUrl url = sites.allowedUrl(text);
    if (!url.isValid())
        return QStringLiteral("Chỉ cho phép mở địa chỉ thuộc Tarvik");
    return opener.open(url);
}

void addWindowCommands(CommandTable& table, const WindowCommandDeps& deps)
{
    using Type = JsonValue::Type;
    table.add(QStringLiteral("list_monitors"), {},
              [](const CommandRequest&, const CommandReply& reply) { reply(CommandResult::success(monitorList())); });
    table.add(QStringLiteral("toggle_fullscreen"), {}, [deps](const CommandRequest& req, const CommandReply& reply) {
        QWidget* w = targetWindow(req, deps.mainWindow);
        if (!w)
            return reply(CommandResult::fail(QStringLiteral("Không tìm thấy cửa sổ")));
        // XOR flips only the full-screen bit and keeps a maximized or minimized state. The reply
        // reports the state after the change.
        w->setWindowState(w->windowState() ^ Qt::WindowFullScreen);
        reply(CommandResult::success(w->isFullScreen()));
    });
    table.add(QStringLiteral("set_window_title"), {{"title", Type::String}},
              [deps](const CommandRequest& req, const CommandReply& reply) {
                  if (QWidget* w = targetWindow(req, deps.mainWindow))
                      w->setWindowTitle(cleanWindowTitle(req.args.value(u"title").toString()));
                  // The title is set only when a window is found, but the command succeeds either
                  // way.
                  reply(CommandResult::success(JsonValue()));
              });
    table.add(QStringLiteral("confirm_close_ready"), {}, [deps](const CommandRequest&, const CommandReply& reply) {
        if (deps.confirmCloseReady)
            deps.confirmCloseReady();
        reply(CommandResult::success(JsonValue()));
    });
    table.add(QStringLiteral("get_desktop_info"), {},
              [](const CommandRequest&, const CommandReply& reply) { reply(CommandResult::success(desktopInfo())); });
    table.add(QStringLiteral("open_external"), {{"url", Type::String}},
              [deps](const CommandRequest& req, const CommandReply& reply) {
                  // Both pointers are dereferenced here, so they must be set before this command
                  // can run.
                  const QString error = openExternal(req.args.value(u"url").toString(), *deps.sites, *deps.opener);
                  reply(error.isEmpty() ? CommandResult::success(JsonValue()) : CommandResult::fail(error));
              });
}

void addAudienceCommands(CommandTable& table, AudienceWindowHost& audience)
{
    using Type = JsonValue::Type;
    // The guarded pointer lets each handler notice that the audience host has been destroyed,
    // since the table may outlive it.
    QPointer<AudienceWindowHost> host(&audience);
    table.add(QStringLiteral("open_audience"), {{"monitorIndex", Type::Number, true}},
              [host](const CommandRequest& req, const CommandReply& reply) {
                  if (!host)
                      return reply(CommandResult::fail(QStringLiteral("Không tìm thấy cửa sổ")));
                  std::optional<int> index;
                  const JsonValue v = req.args.value(u"monitorIndex");
                  if (v.isNumber()) {
                      // An index that is not a whole number names no monitor: the first other one is taken.
                      const double d = v.toDouble();
                      // Negative, infinite or huge values also become -1: 2.0 gives 2 and 1.5
                      // gives -1. An absent or non-number monitorIndex leaves index empty.
                      index = std::isfinite(d) && d == std::floor(d) && d >= 0 && d < 1e6 ? int(d) : -1;
                  }
                  reply(host->open(index));
              });
    table.add(QStringLiteral("close_audience"), {}, [host](const CommandRequest&, const CommandReply& reply) {
        // close_audience still succeeds when the host is gone.
        if (host)
            host->close();
        reply(CommandResult::success(JsonValue()));
    });
}

} // namespace brivo::host
