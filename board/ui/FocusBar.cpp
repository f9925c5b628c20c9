/*
 * Builds the bar shown in focus mode and switches which of its controls are visible. The
 * constructor fills two lists. The quick-pen bar, the pen/eraser toggle, undo, redo and the read
 * button form the writing group. The page label and the write button form the reading group. The
 * exit button belongs to neither list, so it stays shown in both modes. refresh() reads the
 * reading flag, shows one group, hides the other and then refreshes the pen bar. The read and
 * write buttons only set the flag, so visibility follows the mode only when refresh() runs.
 */
#include "board/ui/FocusBar.h"

#include "board/model/BoardDocument.h"
#include "board/modes/FocusModes.h"
#include "board/modes/ToolSwitcher.h"
#include "board/ui/QuickPenBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace brivo::board {

FocusBar::FocusBar(BoardDocument& doc, FocusModes& modes, QuickPens& pens, ToolSwitcher& tools, QWidget* parent)
    : QWidget(parent), m_modes(modes)
{
    setObjectName(QStringLiteral("focusBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    row->addStretch();
    // Every button gets NoFocus, so clicking one does not take keyboard focus from the widget that
    // held it. Its object name comes from the id so the button can be found or styled by name.
    auto button = [this, row](const char* id, const QString& text, const QString& tip, auto act) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(id));
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, act);
        row->addWidget(b);
        return b;
    };
    m_pens = new QuickPenBar(doc, pens, tools, true, this);
    row->addWidget(m_pens);
    m_writing << m_pens;
    m_writing << button("focusPenEraser", QStringLiteral("Bút ↔ Tẩy"), QStringLiteral("Chuyển nhanh Bút ↔ Tẩy"), [&tools, this] {
        // refresh() runs right after the toggle so the bar and its pen dots show the new tool at
        // once.
        tools.toggleEraser();
        refresh();
    });
    m_writing << button("focusUndo", QStringLiteral("Hoàn tác"), QStringLiteral("Hoàn tác (Ctrl+Z)"), [&doc] { doc.undo(); });
    m_writing << button("focusRedo", QStringLiteral("Làm lại"), QStringLiteral("Làm lại (Ctrl+Y / Ctrl+Shift+Z)"),
                        [&doc] { doc.redo(); });
    m_writing << button("focusRead", QStringLiteral("Chỉ đọc"), QStringLiteral("Chỉ đọc: cuộn & phóng to, không vẽ nhầm"),
                        [this] { m_modes.setReading(true); });
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("focusPage"));
    // Plain text format keeps markup-like characters in the page text from being rendered as rich
    // text.
    m_page->setTextFormat(Qt::PlainText);
    row->addWidget(m_page);
    m_reading << m_page;
    m_reading << button("focusWrite", QStringLiteral("Viết lại"), QStringLiteral("Quay lại viết bài"),
                        [this] { m_modes.setReading(false); });
    button("focusExit", QStringLiteral("Thoát"), QStringLiteral("Thoát chế độ tập trung (Esc / Alt+F)"),
           [this] { m_modes.leaveFocus(); });
    row->addStretch();
    // This runs once here so the two groups start out matching the current mode.
    refresh();
}

void FocusBar::setPageText(const QString& text)
{
    m_page->setText(text);
}

void FocusBar::refresh()
{
    const bool reading = m_modes.reading();
    for (QWidget* w : std::as_const(m_writing))
        w->setVisible(!reading);
    for (QWidget* w : std::as_const(m_reading))
        w->setVisible(reading);
    m_pens->refresh();
}

} // namespace brivo::board
