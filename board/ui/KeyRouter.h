// The board window's one key handler. It sees every key press meant for the window (as an
// application event filter) and decides in a fixed order who gets it: a dialog of the board
// or of the application, the shortcuts panel, a text field, and only then the board's key
// table. A key the board acts on is claimed before shortcuts run, so a menu accelerator bound
// to the same key does not fire as well: one press, one action.
#pragma once

#include "board/input/KeyTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace brivo::board {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QKeyEvent&)>;

    // root: the board window; forward: where keys the board passes on are sent (the surface).
    KeyRouter(QWidget& root, QWidget& forward, QObject* parent = nullptr);
    ~KeyRouter() override;

    void bind(const QString& action, Handler handler);
    void bind(const QString& action, std::function<void()> handler);
    bool isBound(const QString& action) const { return m_handlers.contains(action); }

    // What the board knows at the moment a key arrives (selection, popovers, read-only…).
    std::function<BoardKeyState()> boardState;
    // An overlay of the board that holds the keys while shown (its confirm and text dialogs);
    // keys typed inside it go to it, every other key except Tab is kept from the board.
    void addOverlay(QWidget* overlay);
    // The shortcuts panel: Esc, ? and Shift+/ close it, every other key is kept.
    void setShortcutsPanel(QWidget* panel, std::function<void()> close);

    // How the last key press was decided (tests).
    enum class Route { NotOurs, Overlay, Shortcuts, TextField, Board };
    Route lastRoute() const { return m_lastRoute; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Outcome {
        Route route = Route::NotOurs;
        KeyDecision decision;
    };
    Outcome decide(const QKeyEvent& e, QWidget* receiver) const;
    bool ours(QWidget* receiver) const;
    QWidget* openOverlay() const;

    QWidget& m_root;
    QWidget& m_forward;
    QHash<QString, Handler> m_handlers;
    QList<QPointer<QWidget>> m_overlays;
    QPointer<QWidget> m_shortcuts;
    std::function<void()> m_closeShortcuts;
    Route m_lastRoute = Route::NotOurs;
    bool m_forwarding = false;
};

// A single- or multi-line text input, a spin box or a drop-down: keys typed there are the
// field's.
bool isTextField(const QWidget* w);

} // namespace brivo::board
