// The quick-pen bar: four slot buttons (a click applies the slot; a 0.5 s hold or a right
// click saves the current pen into it) and the pen/eraser toggle.
#pragma once

#include <QWidget>

#include <array>

class QTimer;
class QToolButton;

namespace brivo::board {

class BoardDocument;
class QuickPens;
class ToolSwitcher;

class QuickPenBar : public QWidget {
    Q_OBJECT
public:
    // `dotsOnly`: the focus bar's row, named "Bút nhanh 1" … "Bút nhanh 4", without the toggle;
    // otherwise a column beside the surface.
    QuickPenBar(BoardDocument& doc, QuickPens& pens, ToolSwitcher& tools, bool dotsOnly, QWidget* parent = nullptr);

    void refresh();
    QToolButton* slotButton(int i) const { return m_buttons[size_t(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void held();

    BoardDocument& m_doc;
    QuickPens& m_pens;
    bool m_dotsOnly;
    std::array<QToolButton*, 4> m_buttons{};
    QToolButton* m_eraser = nullptr;
    QTimer* m_hold;
    int m_pressed = -1;
    bool m_holdFired = false;
};

} // namespace brivo::board
