#include "board/ui/KeyRouter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace brivo::board {

bool isTextField(const QWidget* w)
{
    if (!w)
        return false;
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly() || (t->textInteractionFlags() & Qt::TextEditable);
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QKeySequenceEdit*>(w);
}

namespace {

bool within(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

bool isEscape(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Escape;
}

bool isQuestion(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Question || (e.key() == Qt::Key_Slash && (e.modifiers() & Qt::ShiftModifier));
}

} // namespace

KeyRouter::KeyRouter(QWidget& root, QWidget& forward, QObject* parent) : QObject(parent), m_root(root), m_forward(forward)
{
    qApp->installEventFilter(this);
}

KeyRouter::~KeyRouter()
{
    qApp->removeEventFilter(this);
}

void KeyRouter::bind(const QString& action, Handler handler)
{
    m_handlers.insert(action, std::move(handler));
}

void KeyRouter::bind(const QString& action, std::function<void()> handler)
{
    m_handlers.insert(action, [h = std::move(handler)](const QKeyEvent&) { h(); });
}

void KeyRouter::addOverlay(QWidget* overlay)
{
    m_overlays << overlay;
}

void KeyRouter::setShortcutsPanel(QWidget* panel, std::function<void()> close)
{
    m_shortcuts = panel;
    m_closeShortcuts = std::move(close);
}

QWidget* KeyRouter::openOverlay() const
{
    for (const QPointer<QWidget>& o : m_overlays)
        if (o && o->isVisible())
            return o;
    return nullptr;
}

// The board window itself, its children, and the floating panels it owns (popovers are tool
// windows whose parent is in the board); not the dialogs it opens, nor other screens.
bool KeyRouter::ours(QWidget* receiver) const
{
    if (!receiver || !m_root.isVisible())
        return false;
    QWidget* top = receiver->window();
    if (top == m_root.window()) {
        if (within(receiver, &m_root))
            return true;
        // The window above the board gets the key when nothing has the focus.
        QWidget* focus = QApplication::focusWidget();
        return receiver->isAncestorOf(&m_root) && (!focus || within(focus, &m_root) || focus == receiver);
    }
    const Qt::WindowType kind = top->windowType();
    return (kind == Qt::ToolTip || kind == Qt::Popup || kind == Qt::Tool) && within(top, &m_root);
}

KeyRouter::Outcome KeyRouter::decide(const QKeyEvent& e, QWidget* receiver) const
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_root.window())
        return {Route::NotOurs, {}};
    if (QWidget* overlay = openOverlay()) {
        if (within(receiver, overlay) || e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab)
            return {Route::Overlay, {KeyDecision::Pass, {}}};
        return {Route::Overlay, {KeyDecision::Stop, {}}};
    }
    if (m_shortcuts && m_shortcuts->isVisible()) {
        if (isEscape(e) || isQuestion(e))
            return {Route::Shortcuts, {KeyDecision::Act, QStringLiteral("close_shortcuts")}};
        return {Route::Shortcuts, {KeyDecision::Stop, {}}};
    }
    QWidget* focus = QApplication::focusWidget();
    if (isTextField(focus) && (within(focus, &m_root) || ours(focus))) {
        // Esc in a field of a floating panel leaves the field and closes the panels.
        if (isEscape(e) && focus->window() != m_root.window())
            return {Route::TextField, {KeyDecision::Act, QStringLiteral("close_popovers")}};
        return {Route::TextField, {KeyDecision::Pass, {}}};
    }
    const BoardKeyState state = boardState ? boardState() : BoardKeyState{};
    return {Route::Board, decideBoardKey({e.key(), e.modifiers(), e.text()}, state)};
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || m_forwarding)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!ours(receiver))
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const Outcome o = decide(*e, receiver);
    const bool bound = o.decision.kind == KeyDecision::Act && m_handlers.contains(o.decision.action);

    if (type == QEvent::ShortcutOverride) {
        // A claimed key arrives as a key press instead of running a shortcut (a menu
        // accelerator), so it acts once, here.
        bool claim = false;
        switch (o.route) {
        case Route::NotOurs:
            break;
        case Route::Overlay:
        case Route::Shortcuts:
            claim = true;
            break;
        case Route::TextField:
        case Route::Board: {
            // Keys of the board's own table are kept from the accelerators, also while a field
            // has them; the board's unbound rows (export, paste) and other keys are not.
            const KeyDecision asBoard = o.route == Route::Board ? o.decision
                                                                : decideBoardKey({e->key(), e->modifiers(), e->text()},
                                                                                 boardState ? boardState() : BoardKeyState{});
            const bool boardKey = asBoard.kind == KeyDecision::Act && m_handlers.contains(asBoard.action);
            claim =
                o.route == Route::TextField ? boardKey && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) : boardKey;
            break;
        }
        }
        if (claim)
            e->accept();
        return claim;
    }

    m_lastRoute = o.route;
    switch (o.decision.kind) {
    case KeyDecision::Stop:
        return true;
    case KeyDecision::Pass:
        return false;
    case KeyDecision::Act:
        break;
    }
    if (o.decision.action == u"close_shortcuts") {
        if (m_closeShortcuts)
            m_closeShortcuts();
        return true;
    }
    if (bound) {
        m_handlers.value(o.decision.action)(*e);
        return true;
    }
    if (o.route != Route::Board)
        return false;
    // An action the surface serves itself (insert a picture, paste, export): it gets the key.
    if (within(receiver, &m_forward))
        return false;
    m_forwarding = true;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
    QApplication::sendEvent(&m_forward, &copy);
    m_forwarding = false;
    return true;
}

} // namespace brivo::board
