/*
 * Applies the bottom bar's style controls to the board. A control that can edit objects uses
 * editSelected to build edited copies of the selected objects it accepts. If any come back, it
 * pushes one undo snapshot and passes them to replaceObjects; if not, it writes the defaults into
 * the document's ToolSettings and, for some settings, into the SettingsStore under a br key. The
 * fallback test differs by control: chooseColour and setWidth check whether anything is selected,
 * chooseOpacity and chooseArrow check whether anything changed, and chooseDash writes the default
 * in every case. Most controls end in changed(), which calls onChanged when it is set.
 */
#include "board/modes/StyleControls.h"

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/modes/BottomBarModel.h"
#include "common/EcmaNumber.h"
#include "common/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// The selected objects a control changes, each as changed by `edit`; empty when none.
template <typename Pred, typename Edit> std::vector<BoardObject> editSelected(const BoardDocument& doc, Pred accepts, Edit edit)
{
    std::vector<BoardObject> out;
    // Keeps the order of selectedObjects and drops whatever accepts rejects, so a mixed selection
    // gives only the objects the control applies to.
    for (const BoardObject& o : selectedObjects(doc))
        if (accepts(o))
            out.push_back(edit(o));
    return out;
}

bool hasSelection(const BoardDocument& doc)
{
    return !selectedObjects(doc).empty();
}

} // namespace

StyleControls::StyleControls(BoardDocument& doc, SettingsStore& store) : m_doc(doc), m_store(store)
{
}

void StyleControls::changed()
{
    if (onChanged)
        onChanged();
}

void StyleControls::chooseColour(const QString& colour)
{
    const auto changedObjects =
        editSelected(m_doc, takesColour, [&](const BoardObject& o) { return o.with(QStringLiteral("color"), colour); });
    // A selection with nothing that takes colour still counts as a selection: nothing changes and
    // the defaults stay as they are.
    if (hasSelection(m_doc)) {
        if (!changedObjects.empty()) {
            m_doc.pushUndoSnapshot();
            m_doc.replaceObjects(changedObjects);
        }
    } else {
        // The colour also goes to the slot of the active tool kind, and ToolSwitcher::toolChanged
        // swaps those slots when the highlighter is taken up or put down.
        ToolSettings& s = m_doc.mutableState().tools;
        s.color = colour;
        if (s.tool == u"pen_highlighter")
            s.highlighterColor = colour;
        else
            s.penColor = colour;
    }
    changed();
}

void StyleControls::chooseDash(const QString& dash)
{
    const auto changedObjects =
        editSelected(m_doc, hasLineStyle, [&](const BoardObject& o) { return o.with(QStringLiteral("dashStyle"), dash); });
    if (!changedObjects.empty()) {
        m_doc.pushUndoSnapshot();
        m_doc.replaceObjects(changedObjects);
    }
    m_doc.mutableState().tools.dashStyle = dash; // always, also when a selection took it
    changed();
}

void StyleControls::setWidth(double width)
{
    // NaN and infinities are dropped without calling changed().
    if (!std::isfinite(width))
        return;
    // Rounds to the nearest half, then clamps: 7.3 becomes 14.6, rounds to 15 and gives 7.5; 20
    // gives 14; 0.2 becomes 0.4, rounds to 0 and is raised to 1.
    width = std::clamp(std::round(width * 2) / 2, 1.0, 14.0);
    if (hasSelection(m_doc)) {
        // Live while the slider moves: no undo entry.
        const auto changedObjects =
            editSelected(m_doc, hasLineStyle, [&](const BoardObject& o) { return o.with(QStringLiteral("lineWidth"), width); });
        if (!changedObjects.empty())
            m_doc.replaceObjects(changedObjects);
    } else {
        ToolSettings& s = m_doc.mutableState().tools;
        s.lineWidth = width;
        // Stored per width bucket, so ToolSwitcher restores this width when a tool of the same
        // bucket is chosen.
        s.toolWidths.insert(widthBucket(s.tool), width);
    }
    changed();
}

void StyleControls::chooseOpacity(double alpha)
{
    const auto changedObjects =
        editSelected(m_doc, isHighlighterStroke, [&](const BoardObject& o) { return o.with(QStringLiteral("alpha"), alpha); });
    if (!changedObjects.empty()) {
        m_doc.pushUndoSnapshot();
        m_doc.replaceObjects(changedObjects);
    } else {
        m_doc.mutableState().tools.highlighterAlpha = alpha;
        m_store.setValue(QStringLiteral("brHlAlpha"), ecmaNumberText(alpha));
    }
    changed();
}

void StyleControls::chooseArrow(const QString& arrow)
{
    const ToolSettings& s = m_doc.state().tools;
    std::vector<BoardObject> changedObjects;
    // Only the select tool edits selected lines; under any other tool the arrow becomes the
    // default even when objects are selected.
    if (s.tool == u"select") {
        changedObjects = editSelected(m_doc, isTwoPointStroke, [&](const BoardObject& o) {
            if (arrow != u"none")
                return o.with(QStringLiteral("arrow"), arrow);
            // "none" removes the arrow key instead of storing the word.
            JsonObject d = o.data();
            d.remove(u"arrow");
            return BoardObject(std::move(d));
        });
    }
    if (!changedObjects.empty()) {
        m_doc.pushUndoSnapshot();
        m_doc.replaceObjects(changedObjects);
    } else {
        m_doc.mutableState().tools.lineArrow = arrow;
        // As in chooseOpacity, the default is stored only when no selected line took the arrow.
        m_store.setValue(QStringLiteral("brLineArrow"), arrow);
    }
    changed();
}

void StyleControls::chooseLaserColour(const QString& colour)
{
    m_doc.mutableState().tools.laserColor = colour;
    m_store.setValue(QStringLiteral("brLaserColor"), colour);
    changed();
}

void StyleControls::chooseLaserSize(double size)
{
    m_doc.mutableState().tools.laserSize = size;
    m_store.setValue(QStringLiteral("brLaserSize"), ecmaNumberText(size));
    changed();
}

void StyleControls::chooseEraserSize(double radius)
{
    m_doc.mutableState().tools.eraserSize = radius;
    m_store.setValue(QStringLiteral("brEraserSize"), ecmaNumberText(radius));
    m_doc.requestViewRender(); // the ring follows
    changed();
}

void StyleControls::stepEraserSize(int direction)
{
    const double now = m_doc.state().tools.eraserSize;
    const double* begin = std::begin(kEraserSizes);
    // Ties go to the smaller size, because min_element keeps the first minimum: at 21, both 14 and
    // 28 are 7 away, so 14 is taken and +1 gives 28.
    const double* end = std::end(kEraserSizes);
    // The nearest size, then one step up or down.
    const double* at = std::min_element(begin, end, [&](double a, double b) { return std::abs(a - now) < std::abs(b - now); });
    // Clamped to the ends of the table, so +1 at 50 stays at 50; a zero direction steps down.
    const double* next = direction > 0 ? std::min(at + 1, end - 1) : std::max(at - 1, begin);
    chooseEraserSize(*next);
}

void StyleControls::setEraserWhole(bool whole)
{
    m_doc.mutableState().tools.eraserWhole = whole;
    changed();
}

void StyleControls::chooseLassoMode(const QString& mode)
{
    // Any mode other than "rect" is stored as "free".
    const QString m = mode == u"rect" ? QStringLiteral("rect") : QStringLiteral("free");
    m_doc.mutableState().tools.lassoMode = m;
    m_store.setValue(QStringLiteral("brLassoMode"), m);
    emit m_doc.toast(m == u"rect" ? QStringLiteral("Kéo một khung chữ nhật quanh phần cần chọn")
                                  : QStringLiteral("Khoanh một vòng quanh phần cần chọn"));
    changed();
}

bool StyleControls::textbookView()
{
    // Accepts figures whose mode3 is anything but false, including figures built without it.
    const auto figures = editSelected(
        m_doc, [](const BoardObject& o) { return o.type() == u"figure" && o.value(u"mode3") != JsonValue(false); },
        [](const BoardObject& o) { return o.with(QStringLiteral("th"), -0.45).with(QStringLiteral("ph"), 0.32); });
    // With no figure or more than one, nothing changes, no undo entry is taken and changed() is
    // not called.
    if (figures.size() != 1)
        return false;
    m_doc.pushUndoSnapshot();
    m_doc.replaceObjects(figures);
    changed();
    return true;
}

} // namespace brivo::board
