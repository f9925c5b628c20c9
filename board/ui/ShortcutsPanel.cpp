/*
 * Shows a full-window overlay with a tinted backdrop and a centred card that lists the keyboard
 * shortcuts. open rebuilds the card from boardKeyTable each time, sizes the overlay to its parent
 * and raises it. While visible, the panel follows its parent's resizes through an event filter. A
 * press outside the card or on the close button hides the panel. rebuild also stores each shown
 * row as text for shownLines.
 */
#include "board/ui/ShortcutsPanel.h"

#include "board/input/KeyTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace brivo::board {

ShortcutsPanel::ShortcutsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shortcutsModal"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#shortcutsModal { background: rgba(15,23,42,0.45); }"
                                 "#shortcutsCard { background: white; border-radius: 14px; }"
                                 "#shortcutsCard QLabel { color: #1f2937; }"
                                 "QLabel[role=\"group\"] { font-weight: bold; color: #0f766e; padding-top: 8px; }"
                                 "QLabel[role=\"caps\"] { font-family: monospace; background: #f1f5f9;"
                                 " border: 1px solid #cbd5e1; border-radius: 5px; padding: 1px 6px; }"));
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("shortcutsCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    hide();
    // The parent must be non-null; the panel watches its resize events.
    parent->installEventFilter(this);
}

void ShortcutsPanel::rebuild()
{
    // Clears the old layout and direct children before rebuilding, so opening again does not stack
    // copies; the scroll area and its body go with them.
    delete m_card->layout();
    qDeleteAll(m_card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_lines.clear();
    auto* outer = new QVBoxLayout(m_card);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("⌨️ Phím tắt Bảng viết"), m_card);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    head->addWidget(title, 1);
    auto* close = new QToolButton(m_card);
    close->setObjectName(QStringLiteral("btnCloseShortcuts"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Đóng (Esc)"));
    close->setFocusPolicy(Qt::NoFocus);
    // Close only hides; the contents are rebuilt on the next open.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    head->addWidget(close);
    outer->addLayout(head);

    auto* scroll = new QScrollArea(m_card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent; setWidget hands it to the scroll area.
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    outer->addWidget(scroll, 1);
    scroll->setWidget(body);

    // One line per label, its keys joined by "hoặc" in the table's order.
    for (KeyGroup g : {KeyGroup::Tools, KeyGroup::Editing, KeyGroup::MathTools, KeyGroup::PagesView}) {
        QStringList labels;
        // labels keeps the table's first-seen order, which the sorted map would lose. Two rows
        // with the same label and different key texts give one line "A hoặc B", and a repeated key
        // text is listed once.
        std::map<QString, QStringList> caps;
        for (const KeyRow& r : boardKeyTable()) {
            // Rows whose label is empty are not listed.
            if (r.group != g || !*r.label)
                continue;
            const QString label = QString::fromUtf8(r.label);
            if (!labels.contains(label))
                labels << label;
            const QString cap = keyCapText(r);
            if (!caps[label].contains(cap))
                caps[label] << cap;
        }
        if (labels.isEmpty())
            continue;
        auto* column = new QVBoxLayout;
        auto* groupTitle = new QLabel(keyGroupTitle(g), body);
        groupTitle->setProperty("role", "group");
        column->addWidget(groupTitle);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        int row = 0;
        for (const QString& label : labels) {
            const QString keys = caps[label].join(QStringLiteral(" hoặc "));
            grid->addWidget(new QLabel(label, body), row, 0);
            auto* cap = new QLabel(keys, body);
            cap->setProperty("role", "caps");
            // Plain text, so key texts such as "<" or "&" show literally.
            cap->setTextFormat(Qt::PlainText);
            grid->addWidget(cap, row, 1, Qt::AlignLeft);
            ++row;
            // Each entry reads "group | label: keys".
            m_lines << keyGroupTitle(g) + QStringLiteral(" | ") + label + QStringLiteral(": ") + keys;
        }
        column->addLayout(grid);
        column->addStretch();
        columns->addLayout(column);
    }
}

void ShortcutsPanel::open()
{
    rebuild();
    place();
    show();
    raise();
}

void ShortcutsPanel::toggle()
{
    if (isVisible())
        hide();
    else
        open();
}

QStringList ShortcutsPanel::shownLines() const
{
    return m_lines;
}

void ShortcutsPanel::place()
{
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The card is at most 1040×640 and keeps at least 20 px from each edge. A 1200×700 parent
    // gives a 1040×640 card at (80, 30).
    const int w = std::min(host->width() - 40, 1040);
    const int h = std::min(host->height() - 40, 640);
    m_card->setGeometry((host->width() - w) / 2, (host->height() - h) / 2, w, h);
}

void ShortcutsPanel::mousePressEvent(QMouseEvent* event)
{
    // The card's geometry is in the panel's coordinates, since it is the panel's child.
    if (!m_card->geometry().contains(event->position().toPoint()))
        hide();
}

bool ShortcutsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only repositions while visible; open() places the panel anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace brivo::board
