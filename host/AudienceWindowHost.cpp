/*
 * Places the audience window and watches whether it still sits on a monitor. open picks a target
 * screen: the given index, or else the first screen whose geometry differs from the main window's.
 * It creates the window on first use with content from the factory, and place moves it there, full
 * screen or sized. The screenRemoved handler and the Move event filter both lead to
 * checkOnMonitors or lose. lose emits monitorLost and then closes. The window deletes itself on
 * close, so m_window and m_placedOn are QPointers that become null, and the destroyed handler
 * emits closed.
 */
#include "host/AudienceWindowHost.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace brivo::host {

namespace {

// The screen a shown window is on: its own when the platform tracks it, else the one under
// its centre.
QScreen* screenOfWidget(const QWidget& w)
{
    if (const QWindow* handle = w.windowHandle(); handle && handle->screen())
        return handle->screen();
    if (QScreen* s = QGuiApplication::screenAt(w.frameGeometry().center()))
        return s;
    return w.screen();
}

} // namespace

AudienceWindowHost::AudienceWindowHost(QWidget& mainWindow, const MonitorSource& monitors, QObject* parent)
    : QObject(parent), m_main(mainWindow), m_monitors(monitors)
{
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        // Removing the screen the window was placed on, or is shown on, loses it at once; removing
        // any other screen only runs the rectangle check.
        if (m_window && m_window->isVisible() && (screen == m_placedOn || screen == m_window->screen()))
            lose();
        else
            checkOnMonitors();
    });
}

AudienceWindowHost::~AudienceWindowHost()
{
    // Once the window has closed and deleted itself, m_window is null and this delete does
    // nothing.
    delete m_window.data();
}

QScreen* AudienceWindowHost::referenceScreen() const
{
    if (QScreen* s = screenOfWidget(m_main))
        return s;
    return QGuiApplication::primaryScreen();
}

CommandResult AudienceWindowHost::open(std::optional<int> monitorIndex)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* reference = referenceScreen();
    QScreen* target = nullptr;
    // A negative or out-of-range index falls back to the automatic choice; index 7 with two
    // screens picks the first screen whose geometry differs from the main window's.
    const bool indexed = monitorIndex && *monitorIndex >= 0 && *monitorIndex < screens.size();
    if (indexed) {
        target = screens[*monitorIndex];
    } else if (reference) {
        for (QScreen* s : screens) {
            if (s->geometry() != reference->geometry()) {
                target = s;
                break;
            }
        }
    }
    // Screens are compared by geometry, not by pointer. With no reference screen, a target counts
    // as separate only when more than one screen exists.
    const bool separate = target && (reference ? target->geometry() != reference->geometry() : screens.size() > 1);

    if (!m_window) {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("audience"));
        w->setWindowTitle(QStringLiteral("Brivo · Màn chiếu"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        if (m_factory) {
            if (QWidget* content = m_factory(w))
                layout->addWidget(content);
        }
        w->resize(kWidth, kHeight);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this] {
            m_placedOn = nullptr;
            emit closed();
        });
        m_window = w;
        if (target)
            place(target, separate);
        else
            w->show();
        // A new window with no target (a single screen) reports false and shows wherever the
        // platform puts it.
        return CommandResult::success(target ? separate : false);
    }
    // An existing window is re-placed only when an index was given; otherwise it is re-shown where
    // it already is.
    if (monitorIndex && target)
        place(target, separate);
    if (m_window->isMinimized())
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    QScreen* own = screenOfWidget(*m_window);
    QScreen* mainScreen = screenOfWidget(m_main);
    // The answer reflects where the window actually ended up after showing, which can differ from
    // the requested target.
    if (own && mainScreen)
        return CommandResult::success(own->geometry() != mainScreen->geometry());
    return CommandResult::success(separate);
}

void AudienceWindowHost::place(QScreen* screen, bool separate)
{
    QWidget& w = *m_window;
    if (w.isFullScreen())
        w.setWindowState(w.windowState() & ~Qt::WindowFullScreen);
    // A native window first, so that it belongs to that screen (on X11 a screen may have a
    // coordinate space of its own), then its corner.
    w.winId();
    if (QWindow* handle = w.windowHandle())
        handle->setScreen(screen);
    const QRect g = screen->geometry();
    w.move(g.topLeft());
    m_placedOn = screen;
    if (separate) {
        w.setGeometry(g);
        w.showFullScreen();
    } else {
        // The window covers 78 % of the screen, at least 800 × 560; 1920 × 1080 gives 1498 × 842.
        w.resize(std::max(int(std::lround(0.78 * g.width())), 800), std::max(int(std::lround(0.78 * g.height())), 560));
        w.show();
    }
}

void AudienceWindowHost::close()
{
    if (m_window)
        m_window->close();
}

void AudienceWindowHost::checkOnMonitors()
{
    if (!m_window || !m_window->isVisible())
        return;
    const MonitorRects monitors = m_monitors.monitors();
    if (monitors.empty())
        return;
    const QPoint pos = m_window->pos();
    // The overlap test uses a rectangle of at least 400 × 300, even when the window itself is
    // smaller.
    const WindowState rect{pos.x(), pos.y(), quint32(std::max(m_window->width(), 400)),
                           quint32(std::max(m_window->height(), 300)), false};
    for (const MonitorRect& m : monitors)
        if (overlapArea(rect, m) >= 1)
            return;
    lose();
}

void AudienceWindowHost::lose()
{
    // monitorLost is emitted before the close, so listeners hear it before closed.
    emit monitorLost();
    close();
}

bool AudienceWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Move)
        checkOnMonitors();
    // Returning false lets the Move event reach the window as usual.
    return false;
}

} // namespace brivo::host
