/*
 * The program's main window. It hands every move and resize to PlacementKeeper, and saves the
 * placement when it loses activation, on each close attempt and when destroyed. A close is let
 * through only once the CloseHandshake reports that a close was requested. From its first show it
 * follows the screen it is on and emits scaleFactorChanged whenever the device pixel ratio differs
 * from the last one seen.
 */
#include "host/MainWindow.h"

#include "host/AppIdentity.h"
#include "host/CloseHandshake.h"
#include "host/PlacementKeeper.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

namespace brivo::host {

MainWindow::MainWindow(PlacementKeeper& placement, CloseHandshake& handshake, QWidget* parent)
    : QMainWindow(parent), m_placement(placement), m_handshake(handshake)
{
    setObjectName(kMainWindowLabel);
    setWindowTitle(kProductName);
    setMinimumSize(kMainWindowMinWidth, kMainWindowMinHeight);
    resize(kMainWindowWidth, kMainWindowHeight);
}

MainWindow::~MainWindow()
{
    m_placement.saveUnlessSaved(*this);
}

void MainWindow::bringToFront()
{
    // Clears only the minimized bit, so a maximized or full-screen window comes back in that
    // state.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Every move and resize is recorded, so the last normal placement is known even if the window
    // is then maximized.
    m_placement.recordNormal(*this);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_placement.recordNormal(*this);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Losing activation is one of the moments the placement is written to disk, not only closing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_placement.saveUnlessSaved(*this);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Saved on every close attempt, including ones ignored below while the interface is still
    // flushing.
    m_placement.saveForClose(*this);
    // Until the handshake has a request, the close is refused. The handshake's closeNow later
    // calls close() again, and that call is accepted.
    if (m_handshake.closeRequested())
        event->accept();
    else
        event->ignore();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    QWindow* handle = windowHandle();
    // A zero m_scaleFactor means no screen is watched yet. Only the first show that has a native
    // window sets up the connections; later shows return here.
    if (!handle || m_scaleFactor != 0)
        return;
    // The starting ratio is taken as the baseline, so being shown raises no event.
    m_scaleFactor = handle->devicePixelRatio();
    connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        checkScaleFactor();
    });
    watchScreen(handle->screen());
}

// Qt 6.4 has no event for a changed device pixel ratio: a window moving to another screen
// and a screen changing its resolution are the two ways the ratio changes.
void MainWindow::watchScreen(QScreen* screen)
{
    // Drops the previous screen's connections, so signals from a screen the window has left no
    // longer trigger checks.
    if (m_watchedScreen)
        disconnect(m_watchedScreen, nullptr, this, nullptr);
    m_watchedScreen = screen;
    if (!screen)
        return;
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MainWindow::checkScaleFactor);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &MainWindow::checkScaleFactor);
    connect(screen, &QScreen::geometryChanged, this, &MainWindow::checkScaleFactor);
}

void MainWindow::checkScaleFactor()
{
    const QWindow* handle = windowHandle();
    if (!handle)
        return;
    const double factor = handle->devicePixelRatio();
    // Repeated signals with an unchanged ratio emit nothing. A move from ratio 1 to 2 emits once,
    // with 2.
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    emit scaleFactorChanged(factor);
}

} // namespace brivo::host
