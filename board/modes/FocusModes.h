// Focus mode (tool bars hidden, the focus bar shown) and reading mode (only scrolling and
// zooming). Neither is stored; both start off. Leaving focus mode always leaves reading.
#pragma once

#include <QString>

#include <functional>

namespace brivo::board {

class BoardDocument;
class ToolSwitcher;

class FocusModes {
public:
    FocusModes(BoardDocument& doc, ToolSwitcher& tools);

    bool focus() const;
    bool reading() const;

    void enterFocus(bool reading);
    void leaveFocus();
    void toggleFocus();
    // Quiet changes show no toast.
    void setReading(bool on, bool quiet = false);

    // The window hides or shows its bars and re-measures the surface.
    std::function<void()> onLayoutChanged;
    // The pages panel, when the window has one: whether it is open, and closing or reopening it.
    std::function<bool()> pagesPanelOpen;
    std::function<void(bool)> setPagesPanelOpen;

private:
    void rememberTool();

    BoardDocument& m_doc;
    ToolSwitcher& m_tools;
    QString m_remembered = QStringLiteral("pen_smooth");
    bool m_pagesPanelWasOpen = false;
};

} // namespace brivo::board
