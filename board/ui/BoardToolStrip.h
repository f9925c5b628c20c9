// A small strip over the surface: undo and redo, the four main pens, more pens, the eraser,
// select, lasso and the laser. The active tool is lit.
#pragma once

#include <QHash>
#include <QWidget>

class QToolButton;

namespace brivo::board {

class BoardCanvas;
class BoardDocument;

class BoardToolStrip : public QWidget {
    Q_OBJECT
public:
    BoardToolStrip(BoardDocument& doc, BoardCanvas& canvas, QWidget* parent = nullptr);

    void showTool(const QString& id);    // lights the button of the active tool

private:
    QToolButton* addButton(const QString& name, const QString& text, const QString& tip);
    void refreshHistory();

    BoardDocument& m_doc;
    BoardCanvas& m_canvas;
    QToolButton* m_undo;
    QToolButton* m_redo;
    QToolButton* m_morePens;
    QHash<QString, QToolButton*> m_toolButtons;
};

} // namespace brivo::board
