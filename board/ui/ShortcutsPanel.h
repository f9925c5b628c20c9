// The shortcuts panel: the key table, grouped and in Vietnamese, on a card over the board.
// A click on the backdrop or its close button closes it.
#pragma once

#include <QWidget>

namespace brivo::board {

class ShortcutsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsPanel(QWidget* parent);

    void open();
    void toggle();
    // The rows shown, as "label: keys" lines by group (tests).
    QStringList shownLines() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void place();

    QWidget* m_card;
    QStringList m_lines;
};

} // namespace brivo::board
