/*
 * Switches focus and reading mode by writing the focusMode and readingMode flags in the document's
 * tool settings. ToolSwitcher chooses the tool, and the window's callbacks handle the bars and the
 * pages panel. Entering reading remembers the current tool and switches to the hand; leaving it
 * requests the remembered tool back. Focus mode records whether the pages panel was open, so
 * leaving can reopen it.
 */
#include "board/modes/FocusModes.h"

#include "board/model/BoardDocument.h"
#include "board/modes/ToolSwitcher.h"

namespace brivo::board {

FocusModes::FocusModes(BoardDocument& doc, ToolSwitcher& tools) : m_doc(doc), m_tools(tools)
{
}

bool FocusModes::focus() const
{
    return m_doc.state().tools.focusMode;
}

bool FocusModes::reading() const
{
    return m_doc.state().tools.readingMode;
}

void FocusModes::rememberTool()
{
    const QString tool = m_doc.state().tools.tool;
    // The hand is never remembered, so leaving reading after choosing pan returns to pen_smooth
    // rather than staying on the hand.
    m_remembered = tool == u"pan" ? QStringLiteral("pen_smooth") : tool;
}

void FocusModes::enterFocus(bool readingWanted)
{
    // When already focused, only reading changes, and it changes quietly; read-only forces it on.
    if (focus()) {
        setReading(readingWanted || m_tools.readOnly(), true);
        return;
    }
    // Recorded before closing, so leaveFocus reopens the panel only when it was open on entry.
    // Without a pagesPanelOpen callback the panel counts as closed.
    m_pagesPanelWasOpen = pagesPanelOpen && pagesPanelOpen();
    if (m_pagesPanelWasOpen && setPagesPanelOpen)
        setPagesPanelOpen(false);
    // While reading is on, the current tool is the hand and the remembered tool is the one from
    // before reading, so it must not be overwritten.
    if (!reading())
        rememberTool();
    m_doc.mutableState().tools.focusMode = true;
    const bool readingOn = readingWanted || m_tools.readOnly();
    setReading(readingOn, true);
    emit m_doc.toast(readingOn ? QStringLiteral("📖 Chế độ Chỉ đọc")
                               : QStringLiteral("🧘 Chế độ Tập trung (bấm Thoát hoặc Esc)"));
    if (onLayoutChanged)
        onLayoutChanged();
}

void FocusModes::leaveFocus()
{
    if (!focus())
        return;
    m_doc.mutableState().tools.focusMode = false;
    setReading(false, true);
    if (m_pagesPanelWasOpen && setPagesPanelOpen)
        setPagesPanelOpen(true);
    m_pagesPanelWasOpen = false;
    if (onLayoutChanged)
        onLayoutChanged();
}

void FocusModes::toggleFocus()
{
    focus() ? leaveFocus() : enterFocus(false);
}

void FocusModes::setReading(bool on, bool quiet)
{
    ToolSettings& s = m_doc.mutableState().tools;
    // No change means no tool switch, no toast and no layout callback.
    if (on == s.readingMode)
        return;
    if (on) {
        rememberTool();
        s.readingMode = true;
        m_tools.request(QStringLiteral("pan"));
        if (!quiet)
            emit m_doc.toast(QStringLiteral("📖 Chế độ Chỉ đọc: cuộn & phóng to mượt, không sợ chạm vẽ nhầm"));
    } else {
        // While the board is read-only, reading cannot be turned off; the call leaves everything
        // as it is.
        if (m_tools.readOnly())
            return;
        s.readingMode = false;
        m_tools.request(m_remembered);
        if (!quiet)
            emit m_doc.toast(QStringLiteral("✍ Quay lại viết bài"));
    }
    if (onLayoutChanged)
        onLayoutChanged();
}

} // namespace brivo::board
