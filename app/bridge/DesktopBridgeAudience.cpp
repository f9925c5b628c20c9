// The bridge's part of audience mode: the board's "Chiếu" button and bar on the teacher's
// window, the host's audience window around the students' view, the menu's toggle and the
// monitor chooser, and the host's audience events.
#include "app/bridge/DesktopBridge.h"
#include "app/bridge/HomeStack.h"
#include "app/bridge/MonitorChooser.h"

#include "board/audience/ui/AudienceMode.h"
#include "board/audience/ui/AudienceWindow.h"
#include "board/ui/BoardWindow.h"
#include "host/AppIdentity.h"
#include "host/AudienceWindowHost.h"
#include "host/HostContext.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brivo::bridge {
namespace {

// F5 in a text field belongs to the field.
bool typingInField()
{
    // QApplication::focusWidget gives null when no widget has focus, and qobject_cast of null is
    // null, so then nothing counts as typing.
    QWidget* w = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
           || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
}

} // namespace

// Builds the port through which AudienceMode asks the host to open and close the students' window.
// It then hands the host a factory that builds that window's content from the mode.
void DesktopBridge::startAudience()
{
    board::AudienceHostPort port;
    // The monitor index is sent only when one is given, and the host chooses otherwise. done gets
    // the failure text and whether the command succeeded with a true value.
    port.open = [this](std::optional<int> monitor, std::function<void(const QString&, bool)> done) {
        JsonObject args;
        if (monitor)
            args.append(QStringLiteral("monitorIndex"), *monitor);
        call(QStringLiteral("open_audience"), args,
             [done](const host::CommandResult& r) { done(r.failure, r.ok() && r.value.toBool()); });
    };
    port.close = [this] { call(QStringLiteral("close_audience"), {}, [](const host::CommandResult&) {}); };
    m_audience = new board::AudienceMode(m_parts.home.boardWindow(), m_parts.session.document(), port, this);
    // The factory holds a guarded pointer, so once the mode is deleted it returns null instead of
    // reaching a freed object.
    QPointer<board::AudienceMode> mode = m_audience;
    m_parts.host.audience().setContentFactory(
        [mode](QWidget* parent) -> QWidget* { return mode ? mode->createWindow(parent) : nullptr; });
}

board::AudienceMode* DesktopBridge::audience() const
{
    return m_audience;
}

void DesktopBridge::toggleAudience()
{
    if (!m_audience)
        return;
    // A toggle while projecting always stops, even from the library or a text field. Only starting
    // is checked.
    if (m_audience->isOn()) {
        m_audience->stop();
        return;
    }
    // Only a notebook on the board is projected, never the library.
    if (!notebookOpen()) {
        toast(QStringLiteral("Hãy mở một quyển vở trước khi chiếu cho học sinh"));
        return;
    }
    // Starting is refused without a toast while the bridge is blocked or a text field has focus,
    // so F5 typed into a field stays with the field.
    if (isBlocked() || typingInField())
        return;
    m_audience->start();
}

void DesktopBridge::chooseAudienceMonitor()
{
    if (!notebookOpen()) {
        toast(QStringLiteral("Hãy mở một quyển vở trước khi chiếu cho học sinh"));
        return;
    }
    // The monitors are listed again on each call, so the chooser shows the screens connected at
    // that moment.
    call(QStringLiteral("list_monitors"), {}, [this](const host::CommandResult& r) {
        if (!r.ok()) {
            toast(QStringLiteral("Không lấy được danh sách màn hình: %1").arg(r.failure));
            return;
        }
        const JsonArray& monitors = r.value.array();
        if (monitors.empty()) {
            toast(QStringLiteral("Không phát hiện được màn hình kết nối"));
            return;
        }
        // The chooser is built and connected once, then reused. Connecting chosen again on each
        // call would add a second handler, and one pick would send open_audience twice.
        if (!m_chooser) {
            m_chooser = new MonitorChooser(m_parts.host.mainWindow());
            connect(m_chooser, &MonitorChooser::chosen, this, [this](int index) {
                call(QStringLiteral("open_audience"), JsonObject{{"monitorIndex", index}},
                     [this](const host::CommandResult& opened) {
                         if (!opened.ok()) {
                             toast(QStringLiteral("Không mở được màn chiếu trên màn hình đã chọn: %1").arg(opened.failure));
                             return;
                         }
                         // The mode is started only after the host reports the window open. The
                         // pointer is checked because the mode may be gone by the time the answer
                         // arrives.
                         if (m_audience)
                             m_audience->start();
                     });
            });
        }
        m_chooser->showMonitors(monitors);
    });
}

void DesktopBridge::onAudienceEvent(const QString& name)
{
    // A disconnected monitor only shows a toast here. Stopping the mode is tied to the
    // audience-closed event alone.
    if (name == host::kEventMonitorDisconnected)
        toast(QStringLiteral("Màn chiếu đã ngắt kết nối: học sinh không còn thấy bảng, đã dừng chiếu"));
    else if (name == host::kEventAudienceClosed && m_audience)
        m_audience->stop();
}

} // namespace brivo::bridge
