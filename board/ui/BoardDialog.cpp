/*
 * Shows a non-blocking card over its parent. The widget covers the whole parent and dims it
 * through its style sheet, and the card holds a title, a text or a one-line input, and Cancel and
 * OK buttons. confirm and prompt each store one callback, fill the card and open it. finish is the
 * single exit: it hides the overlay and hands the answer to whichever callback is set. Keys reach
 * finish through keyPressEvent and through an event filter on the input and the buttons, and
 * clicks outside the card reach it through mousePressEvent. The same filter, installed on the
 * parent, places the card again when the parent resizes.
 */
#include "board/ui/BoardDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace brivo::board {

BoardDialog::BoardDialog(QWidget* parent) : QWidget(parent)
{
    // The style sheet below selects on these object names. The overlay and the card need
    // WA_StyledBackground for their style-sheet backgrounds to paint.
    setObjectName(QStringLiteral("boardDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#boardDialog { background: rgba(15,23,42,0.45); }"
                       "#boardDialogCard { background: white; border-radius: 14px; }"
                       "#boardDialogCard QLabel { color: #1f2937; }"
                       "#boardDialogTitle { font-weight: bold; font-size: 16px; }"
                       "QPushButton { padding: 6px 16px; border-radius: 8px; border: 1px solid #cbd5e1; background: #f8fafc; }"
                       "QPushButton[kind=\"danger\"] { background: #dc2626; color: white; border: none; }"
                       "QPushButton[kind=\"ok\"] { background: #0f766e; color: white; border: none; }"));
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("boardDialogCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto* col = new QVBoxLayout(m_card);
    col->setContentsMargins(20, 18, 20, 16);
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("boardDialogTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_text = new QLabel(m_card);
    m_text->setObjectName(QStringLiteral("boardDialogText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_input = new QLineEdit(m_card);
    m_input->setObjectName(QStringLiteral("boardDialogInput"));
    // The input stops typed text at kMaxPromptChars, and prompt truncates its initial text to the
    // same length.
    m_input->setMaxLength(kMaxPromptChars);
    // Filtering the input and both buttons lets Enter and Esc answer even while one of them has
    // the focus.
    m_input->installEventFilter(this);
    col->addWidget(m_title);
    col->addWidget(m_text);
    col->addWidget(m_input);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Huỷ"), m_card);
    m_cancel->setObjectName(QStringLiteral("boardDialogCancel"));
    m_ok = new QPushButton(m_card);
    m_ok->setObjectName(QStringLiteral("boardDialogOk"));
    for (QPushButton* b : {m_cancel, m_ok}) {
        // The event filter answers Enter, so neither button is left to act on it as an
        // auto-default button.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        row->addWidget(b);
    }
    col->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(true); });
    // parent must not be null: it is dereferenced here, and place sizes the overlay from it.
    parent->installEventFilter(this);
    hide();
}

void BoardDialog::openCard(const QString& title, const QString& okText, bool dangerous)
{
    m_title->setText(title);
    m_ok->setText(okText);
    // The button colour comes from the kind property selectors in the style sheet. The style must
    // be unpolished and polished again for a changed property to take effect.
    m_ok->setProperty("kind", dangerous ? "danger" : "ok");
    m_ok->style()->unpolish(m_ok);
    m_ok->style()->polish(m_ok);
    place();
    show();
    raise();
}

void BoardDialog::confirm(const QString& title, const QString& text, const QString& okText, bool dangerous,
                          std::function<void(bool)> answer)
{
    if (isVisible())
        finish(false); // a new question replaces an unanswered one, which counts as "no"
    m_onPrompt = nullptr;
    m_onConfirm = std::move(answer);
    m_text->setText(text);
    m_text->show();
    m_input->hide();
    openCard(title, okText.isEmpty() ? QStringLiteral("Đồng ý") : okText, dangerous);
    m_ok->setFocus();
}

void BoardDialog::prompt(const QString& title, const QString& initial, const QString& okText,
                         std::function<void(std::optional<QString>)> answer)
{
    // As in confirm, a question still open is answered first, with no for a confirm or none for a
    // prompt.
    if (isVisible())
        finish(false);
    m_onConfirm = nullptr;
    m_onPrompt = std::move(answer);
    m_text->hide();
    m_input->setText(initial.left(kMaxPromptChars));
    m_input->show();
    openCard(title, okText.isEmpty() ? QStringLiteral("Lưu") : okText, false);
    m_input->setFocus();
    m_input->selectAll();
}

void BoardDialog::finish(bool yes)
{
    hide();
    // Both callbacks are taken out before either is called, and the overlay is already hidden. So
    // a callback that opens a new question gets fresh callbacks that are not cleared here, and
    // that question's isVisible check finds nothing open.
    auto onConfirm = std::exchange(m_onConfirm, nullptr);
    auto onPrompt = std::exchange(m_onPrompt, nullptr);
    // Focus goes back to the parent before the answer, so a callback that moves the focus itself
    // has the last word.
    if (parentWidget())
        parentWidget()->setFocus();
    if (onConfirm)
        onConfirm(yes);
    if (onPrompt)
        onPrompt(yes ? std::optional<QString>(m_input->text().trimmed()) : std::nullopt);
}

void BoardDialog::place()
{
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The card is 420 px wide or the parent width less 32, whichever is smaller; a 300 px parent
    // gives a 268 px card. It sits a third of the way down the free height and at least 16 px from
    // the top: an 800 px parent with a 200 px card gives (800-200)/3 = 200.
    const int w = std::min(420, host->width() - 32);
    m_card->setFixedWidth(w);
    m_card->adjustSize();
    m_card->move((host->width() - w) / 2, std::max(16, (host->height() - m_card->height()) / 3));
}

void BoardDialog::mousePressEvent(QMouseEvent* event)
{
    // A press inside the card that its widgets do not take can still propagate here, so only
    // points outside the card's rectangle answer no.
    if (!m_card->geometry().contains(event->position().toPoint()))
        finish(false);
}

void BoardDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        finish(false);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        finish(true);
    // Every other key stays here.
}

bool BoardDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize && isVisible())
            place();
        // Events of the parent are only watched, never consumed.
        return false;
    }
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter on the cancel button answers no, like a click on it.
            finish(watched != m_cancel && (e->key() != Qt::Key_Escape));
            // Consuming the key keeps it from also reaching the button or the line edit.
            return true;
        }
    }
    return false;
}

} // namespace brivo::board
