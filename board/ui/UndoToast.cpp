/*
 * Shows a dark, rounded message with an undo button near the bottom of its parent widget, and
 * hides it again after kShowMs. showMessage sets the text, sizes and places the widget, and
 * restarts the single-shot timer. An event filter on the parent keeps the toast placed while the
 * parent is resized, and the button hides the toast and asks the document to undo.
 */
#include "board/ui/UndoToast.h"

#include "board/model/BoardDocument.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace brivo::board {

UndoToast::UndoToast(BoardDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("undoToast"));
    // Without this attribute a plain QWidget does not paint the background that the style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#undoToast { background: rgba(17,24,39,0.92); border-radius: 10px; }"
                       "#undoToast QLabel { color: white; }"
                       "#undoToast QToolButton { color: #5eead4; font-weight: bold; border: none; padding: 2px 8px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 8, 6);
    m_text = new QLabel(this);
    // The message is shown literally, never interpreted as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_undo = new QToolButton(this);
    m_undo->setObjectName(QStringLiteral("btnUndoToast"));
    m_undo->setText(QStringLiteral("↶ Hoàn tác"));
    m_undo->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_text);
    row->addWidget(m_undo);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShowMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
    // The toast is hidden and its timer stopped before undoing. The confirming toast is emitted
    // only when undo() reports that a step was undone.
    connect(m_undo, &QToolButton::clicked, this, [this] {
        hide();
        m_timer->stop();
        if (m_doc.undo())
            emit m_doc.toast(QStringLiteral("Đã hoàn tác"));
    });
    // Watching the parent lets eventFilter re-place the toast when the parent is resized.
    parent->installEventFilter(this);
    hide();
}

void UndoToast::showMessage(const QString& text)
{
    m_text->setText(text);
    // The size must be final before place() uses width() and height().
    adjustSize();
    place();
    show();
    raise();
    // Calling start() on a running timer restarts it, so each new message gets the full kShowMs.
    m_timer->start();
}

QString UndoToast::message() const
{
    return m_text->text();
}

void UndoToast::place()
{
    // Centred horizontally, 76 px above the parent's bottom edge. For example, a parent 800 wide
    // and a toast 300 wide give x = 250.
    if (QWidget* p = parentWidget())
        move((p->width() - width()) / 2, p->height() - height() - 76);
}

bool UndoToast::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden toast is not moved; showMessage places it when it next appears.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace brivo::board
