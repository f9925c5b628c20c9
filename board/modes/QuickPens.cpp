/*
 * Keeps four quick-pen slots, stored as a JSON array of four objects under brQuickPresets. Parsing
 * starts from the defaults and takes each stored field only when it passes its check, so a bad
 * slot or field never empties a slot. QuickPens loads the set once at construction and applies a
 * slot through ToolSwitcher and StyleControls. It writes the whole array back whenever one slot is
 * saved.
 */
#include "board/modes/QuickPens.h"

#include "board/model/BoardDocument.h"
#include "board/modes/StyleControls.h"
#include "board/modes/ToolSwitcher.h"
#include "board/pens/PenTable.h"
#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "common/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

const QString kKey = QStringLiteral("brQuickPresets");

QuickPen readSlot(const JsonValue& v, const QuickPen& fallback)
{
    // Each field falls back on its own: a slot with a good colour and a bad tool keeps the colour
    // and the default tool.
    QuickPen p = fallback;
    if (!v.isObject())
        return p;
    const JsonObject& o = v.object();
    if (const QString name = o.value(u"name").toString(); !name.isEmpty())
        p.name = name;
    // Only pen tools known to the pen table are taken; eraser or an unknown pen_ id keeps the
    // default.
    if (const QString tool = o.value(u"tool").toString(); tool.startsWith(u"pen_") && findPen(tool))
        p.tool = tool;
    if (const QString color = o.value(u"color").toString(); !color.isEmpty())
        p.color = color;
    // Non-numeric or infinite widths are ignored, and the rest are clamped: 20 becomes 14 and 0.2
    // becomes 1.
    if (const JsonValue w = o.value(u"width"); w.isNumber() && std::isfinite(w.toDouble()))
        p.width = std::clamp(w.toDouble(), 1.0, 14.0);
    return p;
}

} // namespace

QuickPenSet defaultQuickPens()
{
    return {QuickPen{QStringLiteral("Mực chính"), QStringLiteral("pen_smooth"), QStringLiteral("#111827"), 2.5},
            QuickPen{QStringLiteral("Bút xanh"), QStringLiteral("pen_fountain"), QStringLiteral("#1d4ed8"), 2.5},
            QuickPen{QStringLiteral("Đỏ nhấn"), QStringLiteral("pen_smooth"), QStringLiteral("#dc2626"), 3},
            QuickPen{QStringLiteral("Dạ quang"), QStringLiteral("pen_highlighter"), QStringLiteral("#eab308"), 5}};
}

QuickPenSet parseQuickPens(const std::optional<QString>& stored)
{
    QuickPenSet pens = defaultQuickPens();
    if (!stored)
        return pens;
    const auto parsed = parseJson(stored->toUtf8());
    // Anything but an array of exactly four values gives the full defaults, including three slots
    // or text that is not JSON.
    if (!parsed.ok() || !parsed.value->isArray() || parsed.value->array().size() != 4)
        return pens;
    for (size_t i = 0; i < 4; ++i)
        pens[i] = readSlot(parsed.value->array()[i], pens[i]);
    return pens;
}

QString quickPensJson(const QuickPenSet& pens)
{
    JsonArray list;
    for (const QuickPen& p : pens) {
        JsonObject o;
        o.append(QStringLiteral("name"), p.name);
        o.append(QStringLiteral("tool"), p.tool);
        o.append(QStringLiteral("color"), p.color);
        o.append(QStringLiteral("width"), p.width);
        list.push_back(JsonValue(std::move(o)));
    }
    return QString::fromUtf8(writeJson(JsonValue(std::move(list))));
}

int litQuickPen(const QuickPenSet& pens, const QString& tool, const QString& color, double width)
{
    // Tools that are not pens never light a slot.
    if (!tool.startsWith(u"pen_"))
        return -1;
    for (int i = 0; i < int(pens.size()); ++i) {
        const QuickPen& p = pens[size_t(i)];
        // With the 0.26 tolerance, a slot of width 3 lights for 3.2 (difference 0.2) but not for
        // 3.3 (difference 0.3).
        if (p.tool == tool && p.color.compare(color, Qt::CaseInsensitive) == 0 && std::abs(p.width - width) <= 0.26)
            return i;
    }
    return -1;
}

QuickPens::QuickPens(BoardDocument& doc, SettingsStore& store, ToolSwitcher& tools, StyleControls& style)
    : m_doc(doc), m_store(store), m_tools(tools), m_style(style), m_pens(parseQuickPens(store.value(kKey)))
{
}

int QuickPens::litSlot() const
{
    const ToolSettings& s = m_doc.state().tools;
    return litQuickPen(m_pens, s.tool, s.color, s.lineWidth);
}

void QuickPens::apply(int slot)
{
    // Out-of-range slots and read-only boards are ignored silently.
    if (slot < 0 || slot >= 4 || m_tools.readOnly())
        return;
    if (m_doc.state().tools.readingMode && leaveReadingQuietly)
        leaveReadingQuietly();
    const QuickPen p = m_pens[size_t(slot)];
    // The tool goes first so the colour and width land on the new tool. A tool switch can reset
    // lineWidth to the tool's width bucket, which would undo an earlier setWidth.
    m_tools.request(p.tool);
    m_style.chooseColour(p.color);
    m_style.setWidth(p.width);
}

bool QuickPens::saveCurrent(int slot)
{
    // An out-of-range slot fails without a toast.
    if (slot < 0 || slot >= 4)
        return false;
    const ToolSettings& s = m_doc.state().tools;
    const PenSpec* pen = s.tool.startsWith(u"pen_") ? findPen(s.tool) : nullptr;
    if (!pen || m_tools.readOnly()) {
        emit m_doc.toast(QStringLiteral("Hãy chọn một kiểu bút trước khi lưu vào ô nhanh"));
        return false;
    }
    // The name comes from the pen table, not from the slot; the whole set is then stored.
    m_pens[size_t(slot)] = QuickPen{pen->name, s.tool, s.color, s.lineWidth};
    m_store.setValue(kKey, quickPensJson(m_pens));
    // Slots are numbered from 1 in the toast, so slot 2 shows as #3.
    emit m_doc.toast(QStringLiteral("Đã lưu bút vào ô nhanh #%1").arg(slot + 1));
    return true;
}

} // namespace brivo::board
