/*
 * Funnels tool choices through request, which turns them into the hand in reading mode or on a
 * read-only board. request then hands the tool to the surface and reports the tool the document
 * ends up with to toolChanged. toolChanged does its work once per change of tool id, whichever
 * caller reports it first.
 */
#include "board/modes/ToolSwitcher.h"

#include "board/model/BoardDocument.h"

namespace brivo::board {
namespace {

bool takesBucketWidth(const QString& id)
{
    // Other tools, such as select or eraser, leave lineWidth as it is.
    return id.startsWith(u"pen_") || id == u"line_tool" || id == u"shape" || id == u"segment_builder";
}

} // namespace

ToolSwitcher::ToolSwitcher(BoardDocument& doc, Apply apply)
    : m_doc(doc), m_apply(std::move(apply)), m_current(doc.state().tools.tool)
{
}

void ToolSwitcher::request(const QString& id)
{
    const ToolSettings& s = m_doc.state().tools;
    const QString target = (s.readingMode || m_readOnly) ? QStringLiteral("pan") : id;
    m_apply(target);
    // Reports the document's tool rather than target; if the surface already reported it,
    // m_current matches and this call does nothing.
    toolChanged(m_doc.state().tools.tool); // a surface that did not report it
}

void ToolSwitcher::toolChanged(const QString& id)
{
    if (id == m_current)
        return;
    const QString old = m_current;
    m_current = id;
    ToolSettings& s = m_doc.mutableState().tools;
    const QString hl = QStringLiteral("pen_highlighter");
    if (id == hl && old != hl) {
        s.penColor = s.color;
        s.color = s.highlighterColor;
    } else if (old == hl && id != hl) {
        s.highlighterColor = s.color;
        s.color = s.penColor;
    }
    if (id.startsWith(u"pen_") || id == u"line_tool")
        m_lastPen = id;
    if (takesBucketWidth(id))
        s.lineWidth = s.toolWidths.value(widthBucket(id), s.lineWidth);
    if (id == u"angle_builder")
        emit m_doc.toast(QStringLiteral("Đánh dấu góc: Bấm lần lượt 3 điểm (Điểm cạnh 1 → Đỉnh góc → Điểm cạnh 2)"));
    else if (id == u"segment_builder")
        emit m_doc.toast(QStringLiteral("Nối đoạn / Thiết diện: Kéo nối giữa các Đỉnh hoặc Trung điểm trên hình!"));
    if (onChanged)
        onChanged(id);
}

void ToolSwitcher::toggleEraser()
{
    if (m_readOnly || m_doc.state().tools.readingMode)
        return;
    if (m_doc.state().tools.tool == u"eraser") {
        request(m_lastPen);
        emit m_doc.toast(QStringLiteral("✏️ Đã quay lại Bút viết"));
    } else {
        request(QStringLiteral("eraser"));
        emit m_doc.toast(QStringLiteral("🧽 Đã chuyển sang Tẩy (nút sườn bút)"));
    }
}

} // namespace brivo::board
