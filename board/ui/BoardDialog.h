// The board's own confirm and text dialogs: one card over a dimmed board, non-blocking (the
// answer arrives through a callback), in Vietnamese. Confirm: Enter answers yes, Esc or a click
// outside the card no, the OK button has the focus. Prompt: a one-line input of at most 60
// characters with its text selected; Enter answers the trimmed text, Esc or a click outside none.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brivo::board {

class BoardDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPromptChars = 60;

    explicit BoardDialog(QWidget* parent);

    void confirm(const QString& title, const QString& text, const QString& okText, bool dangerous,
                 std::function<void(bool)> answer);
    void prompt(const QString& title, const QString& initial, const QString& okText,
                std::function<void(std::optional<QString>)> answer);

    bool isOpen() const { return isVisible(); }
    QPushButton* okButton() const { return m_ok; }
    QLineEdit* input() const { return m_input; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCard(const QString& title, const QString& okText, bool dangerous);
    void finish(bool yes);
    void place();

    QWidget* m_card;
    QLabel* m_title;
    QLabel* m_text;
    QLineEdit* m_input;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    std::function<void(bool)> m_onConfirm;
    std::function<void(std::optional<QString>)> m_onPrompt;
};

} // namespace brivo::board
