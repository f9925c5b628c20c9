// The program's main window ("main"): keeps its placement, routes its close through the
// handshake and reports changes of its scale factor.
#pragma once

#include <QMainWindow>
#include <QPointer>

class QScreen;

namespace brivo::host {

class CloseHandshake;
class PlacementKeeper;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(PlacementKeeper& placement, CloseHandshake& handshake, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Un-minimizes, shows, raises and activates the window (a second start asked for it).
    void bringToFront();

signals:
    void scaleFactorChanged(double factor);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watchScreen(QScreen* screen);
    void checkScaleFactor();

    PlacementKeeper& m_placement;
    CloseHandshake& m_handshake;
    QPointer<QScreen> m_watchedScreen;
    double m_scaleFactor = 0;
};

} // namespace brivo::host
