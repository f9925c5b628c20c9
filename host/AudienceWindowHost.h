// The audience window: the second top-level window, made on request, placed on a monitor
// (full screen on a screen of its own, else a 78 % window), closed with the main window.
// When its monitor goes away while it shows, it closes and says so: the students' screen
// is gone and the teacher must know that nobody sees the board any more.
#pragma once

#include "host/MonitorSource.h"
#include "host/commands/CommandResult.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace brivo::host {

class AudienceWindowHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    AudienceWindowHost(QWidget& mainWindow, const MonitorSource& monitors, QObject* parent = nullptr);
    ~AudienceWindowHost() override;

    // Makes the content of a new audience window (the board in audience mode).
    void setContentFactory(std::function<QWidget*(QWidget* parent)> factory) { m_factory = std::move(factory); }

    // open_audience: true when the window ends on a monitor other than the main window's.
    CommandResult open(std::optional<int> monitorIndex);
    // close_audience: closes the window if it is open.
    void close();
    QWidget* window() const { return m_window; }

    // The window is off every monitor (its monitor was unplugged): it closes.
    void checkOnMonitors();

signals:
    void closed();      // the window was destroyed, for any reason
    void monitorLost(); // its monitor went away; it is closing

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScreen* referenceScreen() const;
    void place(QScreen* screen, bool separate);
    void lose();

    QWidget& m_main;
    const MonitorSource& m_monitors;
    std::function<QWidget*(QWidget*)> m_factory;
    QPointer<QWidget> m_window;
    QPointer<QScreen> m_placedOn;
};

} // namespace brivo::host
