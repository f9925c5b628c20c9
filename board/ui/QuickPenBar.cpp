/*
 * Builds a bar of four quick-pen slot buttons. Unless the bar is the dots-only row, it also adds
 * the pen/eraser toggle. The bar filters the slot buttons' own mouse events. A press starts a
 * single-shot hold timer, and a release applies the slot only while that timer is still running.
 * The timer's timeout (held) or a right click saves the current pen into the slot. refresh redraws
 * every slot from the presets and the paper, and sets the checked states from the lit slot and the
 * document's tool; it runs after each change the bar makes.
 */
#include "board/ui/QuickPenBar.h"

#include "board/model/BoardDocument.h"
#include "board/modes/QuickPens.h"
#include "board/modes/ToolSwitcher.h"
#include "board/pens/InkColor.h"
#include "board/render/PaperTable.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace brivo::board {
namespace {

// Paints on a 44 px pixmap at device pixel ratio 2, which is 22 logical px and matches the
// buttons' 22 px icon size. The dot is centred at (11, 11) with diameter 8 + width, so width 4
// gives a 12 px dot spanning 5..17. Highlighter slots get a 75 % alpha fill and a short line under
// the dot at y 19.
QIcon slotIcon(const QColor& c, double width, bool highlighter)
{
    QPixmap pm(44, 44);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = c;
    if (highlighter)
        fill.setAlphaF(0.75);
    p.setPen(QPen(QColor(0, 0, 0, 50), 1));
    p.setBrush(fill);
    const double d = 8 + width; // the dot grows with the width
    p.drawEllipse(QRectF(11 - d / 2, 11 - d / 2, d, d));
    if (highlighter) { // highlighter slots are marked
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
        p.drawLine(QPointF(4, 19), QPointF(18, 19));
    }
    return QIcon(pm);
}

} // namespace

QuickPenBar::QuickPenBar(BoardDocument& doc, QuickPens& pens, ToolSwitcher& tools, bool dotsOnly, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pens(pens), m_dotsOnly(dotsOnly)
{
    if (!dotsOnly) {
        setObjectName(QStringLiteral("quickPenBar"));
        setAttribute(Qt::WA_StyledBackground);
    }
    // The dots-only bar is a margin-free row; the other form is a padded column whose buttons
    // stretch across its width.
    auto* row = new QBoxLayout(dotsOnly ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    row->setContentsMargins(dotsOnly ? 0 : 4, dotsOnly ? 0 : 6, dotsOnly ? 0 : 4, dotsOnly ? 0 : 6);
    row->setSpacing(2);
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    m_hold->setInterval(QuickPens::kHoldMs);
    connect(m_hold, &QTimer::timeout, this, &QuickPenBar::held);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("quickPen%1").arg(i + 1));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(22, 22));
        b->setToolButtonStyle(dotsOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        if (!dotsOnly)
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The bar filters each slot button's events, so presses and releases are decided here
        // rather than by the button's own click handling.
        b->installEventFilter(this);
        row->addWidget(b);
        m_buttons[size_t(i)] = b;
    }
    if (!dotsOnly) {
        m_eraser = new QToolButton(this);
        m_eraser->setObjectName(QStringLiteral("btnQuickEraserToggle"));
        m_eraser->setText(QStringLiteral("Bút ↔\nTẩy"));
        m_eraser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_eraser->setToolTip(QStringLiteral("Chuyển nhanh Bút ↔ Tẩy"));
        m_eraser->setCheckable(true);
        m_eraser->setFocusPolicy(Qt::NoFocus);
        connect(m_eraser, &QToolButton::clicked, this, [this, &tools] {
            tools.toggleEraser();
            refresh();
        });
        row->addWidget(m_eraser);
    }
    refresh();
}

// Press, release and double-click on a slot are consumed, so the button never toggles itself; its
// checked state comes only from refresh. Events of any other watched object pass through
// untouched.
bool QuickPenBar::eventFilter(QObject* watched, QEvent* event)
{
    int i = -1;
    for (int k = 0; k < 4; ++k)
        if (watched == m_buttons[size_t(k)])
            i = k;
    if (i < 0)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // A right click saves at once, without waiting for the hold.
        if (e->button() == Qt::RightButton) {
            m_pens.saveCurrent(i);
            refresh();
            return true;
        }
        m_pressed = i;
        m_holdFired = false;
        m_hold->start();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The slot is applied only if the release is on the slot that was pressed, no hold fired,
        // and the timer is still running, i.e. released within kHoldMs. After a hold, the release
        // only refreshes.
        const bool apply = m_pressed == i && !m_holdFired && m_hold->isActive();
        m_hold->stop();
        m_pressed = -1;
        if (apply)
            m_pens.apply(i);
        refresh();
        return true;
    }
    // Leave is not consumed, so the button still gets it; clearing m_pressed also makes a later
    // timeout do nothing.
    case QEvent::Leave:
        m_hold->stop(); // the hold ends when the pointer leaves
        m_pressed = -1;
        break;
    // Swallowing the double-click leaves m_pressed at -1 after the first release, so a quick
    // double click applies the slot once, not twice.
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        break;
    }
    return false;
}

void QuickPenBar::held()
{
    if (m_pressed < 0)
        return;
    // Marks the hold so the following release does not also apply the slot.
    m_holdFired = true;
    m_pens.saveCurrent(m_pressed);
    refresh();
}

void QuickPenBar::refresh()
{
    // Each slot colour goes through resolveInk with the darkness of the current paper template.
    const bool darkPaper = paperSpec(m_doc.content().paperTemplate).dark;
    const int lit = m_pens.litSlot();
    for (int i = 0; i < 4; ++i) {
        const QuickPen& p = m_pens.presets()[size_t(i)];
        QToolButton* b = m_buttons[size_t(i)];
        b->setIcon(slotIcon(resolveInk(p.color, darkPaper), p.width, p.tool == u"pen_highlighter"));
        if (m_dotsOnly) {
            b->setToolTip(QStringLiteral("Bút nhanh %1").arg(i + 1));
        } else {
            // Up to three significant digits, so 0.75 shows as "0.75" and 1.0 as "1".
            b->setText(QString::number(p.width, 'g', 3));
            b->setToolTip(p.name + QStringLiteral(" (") + QString::number(p.width, 'g', 3)
                          + QStringLiteral("px) · Giữ lâu để lưu bút hiện tại"));
        }
        // Only the lit slot is checked; a lit value outside 0..3 leaves all four unchecked.
        b->setChecked(i == lit);
    }
    // m_eraser exists only in the column form.
    if (m_eraser)
        m_eraser->setChecked(m_doc.state().tools.tool == u"eraser");
}

} // namespace brivo::board
