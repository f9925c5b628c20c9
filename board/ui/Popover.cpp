/*
 * Gives subclasses a floating frame with a title and a body layout, shown as a tool-tip window
 * that does not take focus. openUnder calls prepare(), sizes the frame to its content, then places
 * it under the anchor, centred and kept inside the anchor's window. While shown, an
 * application-wide event filter closes it on a press outside it, on Escape, or when the owner's
 * window is deactivated; the filter is removed on hide, and opened/closed mark both edges.
 */
#include "board/ui/Popover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace brivo::board {

Popover::Popover(const QString& id, const QString& title, QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_owner(owner)
{
    setObjectName(id);
    setProperty("boardPopover", true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    outer->setSpacing(8);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("popoverTitle"));
    heading->setTextFormat(Qt::PlainText);
    outer->addWidget(heading);
    m_body = new QVBoxLayout;
    m_body->setSpacing(6);
    outer->addLayout(m_body);
}

// x centres the popover on the anchor, clamped between the left limit and the right edge less the
// gap; std::max(left, right) keeps the clamp's range valid when the popover is wider than the
// room, and the left limit then wins. y goes below the anchor, moves above it only when it fits
// there, and is finally pulled up so its bottom stays inside the window, but never above the top
// plus the gap.
QPoint Popover::placement(const QRect& anchor, QSize size, const QRect& window, int clearLeft)
{
    const int windowRight = window.x() + window.width();
    const int windowBottom = window.y() + window.height();
    const int left = window.x() + clearLeft + kGapPx;
    const int right = windowRight - kGapPx - size.width();
    const int x = std::clamp(anchor.x() + anchor.width() / 2 - size.width() / 2, left, std::max(left, right));
    int y = anchor.y() + anchor.height() + kGapPx;
    if (y + size.height() > windowBottom - kGapPx && anchor.y() - kGapPx - size.height() >= window.y())
        y = anchor.y() - kGapPx - size.height(); // no room below: above the button
    y = std::min(y, std::max(window.y() + kGapPx, windowBottom - kGapPx - size.height()));
    return {x, y};
}

void Popover::openUnder(QWidget* anchor, int clearLeft)
{
    m_anchor = anchor;
    // prepare() runs before adjustSize so the size reflects the content it adds.
    prepare();
    adjustSize();
    QWidget* win = anchor->window();
    // Global coordinates are used because the popover is a top-level window of its own.
    const QRect window(win->mapToGlobal(QPoint(0, 0)), win->size());
    const QRect a(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    move(placement(a, size(), window, clearLeft));
    show();
    raise();
}

void Popover::toggleUnder(QWidget* anchor, int clearLeft)
{
    if (isVisible())
        hide();
    else
        openUnder(anchor, clearLeft);
}

void Popover::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // The filter watches every object only while the popover is shown.
    qApp->installEventFilter(this);
    emit opened();
}

void Popover::hideEvent(QHideEvent* e)
{
    QFrame::hideEvent(e);
    qApp->removeEventFilter(this);
    emit closed();
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin: {
        auto* w = qobject_cast<QWidget*>(watched);
        // Presses inside the popover, or on objects that are not widgets, are left alone.
        if (!w || w->window() == this)
            break;
        // The anchor is excluded so that its own click handler closes the popover, rather than it
        // being hidden here and then reopened by that click.
        if (w != m_anchor)
            hide(); // the anchor's own click toggles
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hide();
            // Escape is consumed so it closes only the popover.
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_owner->window())
            hide();
        break;
    default:
        break;
    }
    // Events are never swallowed apart from Escape, so an outside press both closes the popover
    // and reaches its target.
    return false;
}

} // namespace brivo::board
