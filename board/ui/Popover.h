// A floating panel opened from a button: a frameless window with a title, 8 px below the
// button, centred on it and kept 8 px clear of the side bar and the window edges. It closes
// on a press outside it or Esc. It never takes the keyboard focus, so the surface under it
// keeps its focus and is not repainted when a panel opens or closes.
#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace brivo::board {

class Popover : public QFrame {
    Q_OBJECT
public:
    static constexpr int kGapPx = 8;

    Popover(const QString& id, const QString& title, QWidget* owner);

    QVBoxLayout* body() { return m_body; }
    // Shows under the anchor; `clearLeft` is the x (in the window) the panel keeps clear of.
    void openUnder(QWidget* anchor, int clearLeft = 0);
    void toggleUnder(QWidget* anchor, int clearLeft = 0);
    // Where a panel of `size` goes under `anchor` inside `window` (window coordinates).
    static QPoint placement(const QRect& anchor, QSize size, const QRect& window, int clearLeft);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void opened();
    void closed();

protected:
    // Fills the panel before it is measured and placed (pictures are made on first opening).
    virtual void prepare() {}
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_owner;
    QPointer<QWidget> m_anchor;
    QVBoxLayout* m_body;
};

} // namespace brivo::board
