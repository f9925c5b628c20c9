// Switching the active tool: reading mode and read-only boards keep the hand, the
// highlighter keeps a colour of its own, each tool takes the width of its bucket and the
// last pen is remembered for the pen/eraser toggle.
#pragma once

#include <QString>

#include <functional>

namespace brivo::board {

class BoardDocument;

class ToolSwitcher {
public:
    // `apply` makes the surface use the tool (and reports back through toolChanged).
    using Apply = std::function<void(const QString&)>;
    ToolSwitcher(BoardDocument& doc, Apply apply);

    // Every tool button, key and quick pen comes here.
    void request(const QString& id);
    // The active tool changed, whoever changed it: colour swap, width, last pen, listeners.
    void toolChanged(const QString& id);
    // The pen/eraser toggle: back to the last pen (else pen_smooth) or to the eraser.
    void toggleEraser();

    QString lastPenTool() const { return m_lastPen; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool readOnly() const { return m_readOnly; }

    std::function<void(const QString&)> onChanged; // after every tool change

private:
    BoardDocument& m_doc;
    Apply m_apply;
    QString m_current;
    QString m_lastPen = QStringLiteral("pen_smooth");
    bool m_readOnly = false;
};

} // namespace brivo::board
