// The undo toast: a message with a "↶ Hoàn tác" button for 6 s after an operation that took
// something away (a page deleted, cleared or turned). A new message restarts the time; the
// button hides it, undoes one step and says so.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace brivo::board {

class BoardDocument;

class UndoToast : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 6000;

    UndoToast(BoardDocument& doc, QWidget* parent);
    void showMessage(const QString& text);
    QString message() const;
    QToolButton* undoButton() const { return m_undo; }

private:
    void place();
    bool eventFilter(QObject* watched, QEvent* event) override;

    BoardDocument& m_doc;
    QLabel* m_text;
    QToolButton* m_undo;
    QTimer* m_timer;
};

} // namespace brivo::board
