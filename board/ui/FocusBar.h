// The bar of focus mode (`focusBar`): the quick pens as dots, the pen/eraser toggle, undo,
// redo and reading mode; while reading, the page and "Viết lại"; always "Thoát".
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace brivo::board {

class BoardDocument;
class FocusModes;
class QuickPenBar;
class QuickPens;
class ToolSwitcher;

class FocusBar : public QWidget {
    Q_OBJECT
public:
    FocusBar(BoardDocument& doc, FocusModes& modes, QuickPens& pens, ToolSwitcher& tools, QWidget* parent = nullptr);

    void refresh();
    void setPageText(const QString& text);

private:
    FocusModes& m_modes;
    QuickPenBar* m_pens;
    QList<QWidget*> m_writing;
    QList<QWidget*> m_reading;
    QLabel* m_page;
};

} // namespace brivo::board
