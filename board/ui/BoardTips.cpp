/*
 * Replaces platform tooltips for the board window and its popovers with one frameless tip window
 * that shows a name and an optional key. An application-wide event filter suppresses the normal
 * ToolTip event for such controls. It starts a delay timer when the mouse enters one, and hides
 * the tip on leave, press, touch or window deactivation. When the timer fires, show splits the
 * control's tooltip text into name and key. It then places the tip beside, above or below the
 * control, depending on which bar holds it, and clamps the tip inside the control's window.
 */
#include "board/ui/BoardTips.h"

#include "board/modes/TipText.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>

#include <algorithm>

namespace brivo::board {

BoardTips::BoardTips(QWidget* root) : QObject(root), m_root(root)
{
    // The tip is a top-level tooltip window with no parent, so the destructor deletes it.
    m_tip = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_tip->setObjectName(QStringLiteral("boardTip"));
    m_tip->setAttribute(Qt::WA_StyledBackground);
    m_tip->setAttribute(Qt::WA_ShowWithoutActivating);
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(m_tip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    m_name = new QLabel(m_tip);
    m_name->setTextFormat(Qt::PlainText);
    m_key = new QLabel(m_tip);
    m_key->setObjectName(QStringLiteral("boardTipKey"));
    m_key->setTextFormat(Qt::PlainText);
    row->addWidget(m_name);
    row->addWidget(m_key);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &BoardTips::show);
    // The filter is installed on the whole application because popovers are separate windows that
    // m_root does not contain.
    qApp->installEventFilter(this);
}

BoardTips::~BoardTips()
{
    delete m_tip;
}

void BoardTips::setStyleSheet(const QString& css)
{
    m_tip->setStyleSheet(css);
}

QWidget* BoardTips::controlAt(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Controls without a tooltip, and the canvas itself, get no tip.
    if (!w || w->toolTip().isEmpty() || w->objectName() == u"boardCanvas")
        return nullptr;
    // Controls of the board window and of its popovers.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == m_root || p->property("boardPopover").toBool())
            return w;
    return nullptr;
}

bool BoardTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (controlAt(watched))
            return true; // no platform tooltip
        break;
    case QEvent::Enter: {
        QWidget* c = controlAt(watched);
        if (!c)
            break;
        const auto* enter = static_cast<QEnterEvent*>(event);
        // A touch enter does nothing at all, not even hide a tip already showing.
        if (enter->pointingDevice() && enter->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
            break; // touch hovering shows nothing
        // Hiding first restarts the delay, so moving from one control to the next shows each tip
        // only after kDelayMs.
        hide();
        m_hovered = c;
        m_timer.start();
        break;
    }
    case QEvent::Leave:
        // A Leave from any other widget does not hide the tip of the hovered control.
        if (watched == m_hovered)
            hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::WindowDeactivate:
        hide();
        break;
    default:
        break;
    }
    // No event is consumed here except the suppressed ToolTip.
    return false;
}

BoardTips::Side BoardTips::sideFor(const QWidget* control)
{
    // The nearest ancestor with one of these bar names decides the side. A control in none of them
    // gets its tip below.
    for (const QWidget* p = control; p; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (name == u"sideBar")
            return Side::Right;
        if (name == u"bottomRow" || name == u"bottomBar" || name == u"zoomPill" || name == u"quickPenBar")
            return Side::Above;
    }
    return Side::Below;
}

void BoardTips::show()
{
    QWidget* c = m_hovered;
    // The control may have been hidden during the delay, and then no tip shows.
    if (!c || !c->isVisible())
        return;
    const TipText t = parseTipText(c->toolTip(), tipShortName(c->objectName()));
    m_name->setText(t.name);
    m_key->setText(t.key);
    m_key->setVisible(!t.key.isEmpty());
    m_tip->adjustSize();
    const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
    const QSize s = m_tip->size();
    QPoint at;
    switch (sideFor(c)) {
    case Side::Right:
        at = QPoint(r.right() + 8, r.center().y() - s.height() / 2);
        break;
    case Side::Above:
        at = QPoint(r.center().x() - s.width() / 2, r.top() - s.height() - 6);
        break;
    case Side::Below:
        at = QPoint(r.center().x() - s.width() / 2, r.bottom() + 6);
        break;
    }
    const QWidget* win = c->window();
    const QRect area(win->mapToGlobal(QPoint(0, 0)), win->size());
    // The upper bound is kept no lower than the lower one, so std::clamp stays valid. A tip wider
    // or taller than the window minus the insets then pins to the left or top inset.
    at.setX(std::clamp(at.x(), area.left() + kInsetPx, std::max(area.left() + kInsetPx, area.right() - kInsetPx - s.width())));
    at.setY(std::clamp(at.y(), area.top() + kInsetPx, std::max(area.top() + kInsetPx, area.bottom() - kInsetPx - s.height())));
    m_tip->move(at);
    m_tip->show();
    m_tip->raise();
}

void BoardTips::hide()
{
    m_timer.stop();
    m_tip->hide();
}

} // namespace brivo::board
