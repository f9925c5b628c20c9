// The board's own tooltips: 350 ms after a mouse or pen starts hovering a control that has
// a tooltip, a tip with its short name and key shows beside it. The platform's tooltip is
// suppressed for those controls. Sidebar tips sit to the right, bottom-bar and zoom-pill
// tips above, all others below; every tip stays 6 px inside the window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

namespace brivo::board {

class BoardTips : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 350;
    static constexpr int kInsetPx = 6;

    // Serves the controls inside `root`.
    explicit BoardTips(QWidget* root);
    ~BoardTips() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* tipWidget() const { return m_tip; }
    void setStyleSheet(const QString& css);

    enum class Side { Below, Above, Right };
    // Where a tip goes for the control (by the region it sits in).
    static Side sideFor(const QWidget* control);

private:
    void show();
    void hide();
    QWidget* controlAt(QObject* watched) const;

    QWidget* m_root;
    QWidget* m_tip;
    QLabel* m_name;
    QLabel* m_key;
    QPointer<QWidget> m_hovered;
    QTimer m_timer;
};

} // namespace brivo::board
