/*
 * Connects the key router's action names to what the board window, its canvas and the document do.
 * installKeyBindings creates a KeyRouter rooted at the window that forwards keys it does not serve
 * to the canvas. It gives the router a callback that reports board state at the moment a key
 * arrives. It then binds the tool rows of the key table and the editing, layering, zoom, nudge,
 * size, escape and panel actions. The router's QObject parent is the window, which deletes it.
 */
#include "board/ui/KeyBindings.h"

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/modes/FocusModes.h"
#include "board/modes/StyleControls.h"
#include "board/modes/ToolSwitcher.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/ColourPanel.h"
#include "board/ui/KeyRouter.h"
#include "board/ui/ShortcutsPanel.h"

#include <QKeyEvent>
#include <QToolButton>

namespace brivo::board {
namespace {

// These are the types whose lineWidth the bracket keys can step. Objects of other types are
// skipped when looking for a selection's starting width.
bool hasWidth(const BoardObject& o)
{
    const QString t = o.type();
    return t == u"stroke" || t == u"shape" || t == u"segment" || t == u"sshape";
}

// [ and ]: the eraser's size, the laser's, a selection's line width (one undo step), else the
// active tool's width.
void stepActiveSize(BoardWindow& w, BoardDocument& doc, int direction)
{
    const ToolSettings& s = doc.state().tools;
    if (s.tool == u"eraser") {
        w.style().stepEraserSize(direction);
        return;
    }
    if (s.tool == u"laser") {
        w.style().chooseLaserSize(steppedLaserSize(s.laserSize, direction));
        return;
    }
    if (s.tool == u"select" || s.tool == u"lasso") {
        // A value of -1 means no selected object has a width. The first one that does sets the
        // base for the step, and 2.5 is used when its lineWidth is not a number.
        double from = -1;
        for (const BoardObject& o : selectedObjects(doc)) {
            if (hasWidth(o)) {
                from = o.value(u"lineWidth").isNumber() ? o.value(u"lineWidth").toDouble() : 2.5;
                break;
            }
        }
        if (from < 0)
            return;
        const double to = steppedWidth(from, direction);
        // An unchanged width returns before the snapshot, so a step that changes nothing leaves no
        // empty undo entry.
        if (to == from)
            return;
        // The snapshot is pushed before setWidth, so undo restores the width from before the step.
        doc.pushUndoSnapshot();
        w.style().setWidth(to);
        if (s.tool == u"lasso") {
            ToolSettings& t = doc.mutableState().tools;
            t.lineWidth = to;
        }
        return;
    }
    const double to = steppedWidth(s.lineWidth, direction);
    if (to != s.lineWidth)
        w.style().setWidth(to);
    // The toast shows even when the width did not change, so pressing at the current size still
    // reports it.
    emit doc.toast(QStringLiteral("Cỡ nét: %1").arg(to));
}

bool anySelected(const BoardDocument& doc)
{
    // Either a single selected id or a non-empty multi-selection counts as a selection.
    return doc.state().selection.selectedId || !doc.state().selection.multi.isEmpty();
}

} // namespace

KeyRouter* installKeyBindings(BoardWindow& w, BoardDocument& doc)
{
    BoardCanvas& canvas = w.canvas();
    auto* router = new KeyRouter(w, canvas, &w);
    auto* colours = w.findChild<ColourPanel*>();
    // This runs on each key, so the router decides with the current selection, popovers, focus
    // mode and crop state. A colour panel that is not found counts as closed.
    router->boardState = [&w, &doc, colours] {
        BoardKeyState s;
        s.readOnly = w.tools().readOnly();
        s.hasSelection = anySelected(doc);
        s.popoverOpen = w.anyPopoverOpen();
        s.colourPanelOpen = colours && colours->isVisible();
        s.focusMode = doc.state().tools.focusMode;
        s.cropActive = w.cropActive();
        return s;
    };

    // Only rows whose action starts with "tool:" are bound here, and the text after those five
    // characters is the tool requested. A board row left unbound is forwarded by the router to the
    // canvas.
    for (const KeyRow& row : boardKeyTable()) {
        const QString action = QString::fromLatin1(row.action);
        if (!action.startsWith(u"tool:"))
            continue;
        const QString tool = action.mid(5);
        router->bind(action, [&w, tool](const QKeyEvent& e) {
            // Auto-repeat is ignored so holding a tool key requests the tool once, and popovers
            // close before the switch.
            if (e.isAutoRepeat())
                return;
            w.closePopovers();
            w.tools().request(tool);
        });
    }
    router->bind(QStringLiteral("pen_picker"), [&w](const QKeyEvent& e) {
        // The pen picker button is clicked only if it exists and the key is not a repeat.
        if (auto* b = w.findChild<QToolButton*>(QStringLiteral("btnPenExtra")); b && !e.isAutoRepeat())
            b->click();
    });
    router->bind(QStringLiteral("pan_hold"), [&canvas](const QKeyEvent& e) {
        if (!e.isAutoRepeat())
            canvas.router().setSpaceHeld(true);
    });
    router->bind(QStringLiteral("undo"), [&doc] { doc.undo(); });
    router->bind(QStringLiteral("redo"), [&doc] { doc.redo(); });
    router->bind(QStringLiteral("select_all"), [&canvas] { selectAllOnPage(canvas.toolContext(), canvas.currentPageIndex()); });
    router->bind(QStringLiteral("copy"), [&canvas] { canvas.copySelection(); });
    router->bind(QStringLiteral("cut"), [&canvas] {
        // Cut with nothing selected returns before copying, so the clipboard is left as it was.
        if (!anySelected(canvas.toolContext().doc))
            return;
        canvas.copySelection();
        deleteSelection(canvas.toolContext());
    });
    router->bind(QStringLiteral("copy_png"), [&canvas] { canvas.copyAsPng(); });
    router->bind(QStringLiteral("duplicate"), [&canvas] { duplicateSelection(canvas.toolContext()); });
    router->bind(QStringLiteral("lock"), [&canvas] { lockSelection(canvas.toolContext()); });
    router->bind(QStringLiteral("layer_up"), [&canvas] { reorderSelection(canvas.toolContext(), LayerMove::Forward); });
    router->bind(QStringLiteral("layer_front"), [&canvas] { reorderSelection(canvas.toolContext(), LayerMove::Front); });
    router->bind(QStringLiteral("layer_down"), [&canvas] { reorderSelection(canvas.toolContext(), LayerMove::Backward); });
    router->bind(QStringLiteral("layer_back"), [&canvas] { reorderSelection(canvas.toolContext(), LayerMove::Back); });
    router->bind(QStringLiteral("zoom_in"), [&canvas] { canvas.zoomBy(1.15); });
    // The two zoom factors are reciprocal, so zooming in then out returns to the same zoom (1.15 ×
    // 1/1.15 = 1).
    router->bind(QStringLiteral("zoom_out"), [&canvas] { canvas.zoomBy(1 / 1.15); });
    router->bind(QStringLiteral("zoom_reset"), [&canvas] { canvas.resetZoom(); });
    router->bind(QStringLiteral("nudge"), [&canvas](const QKeyEvent& e) {
        // Shift moves 10 units instead of 1. Each arrow sets one axis, for example Shift+Left
        // gives dx = -10 and dy = 0. Any other key gives 0, 0.
        const double step = e.modifiers() & Qt::ShiftModifier ? 10 : 1;
        const int k = e.key();
        const double dx = k == Qt::Key_Left ? -step : k == Qt::Key_Right ? step : 0;
        const double dy = k == Qt::Key_Up ? -step : k == Qt::Key_Down ? step : 0;
        nudgeSelection(canvas.toolContext(), dx, dy, canvas.toolContext().now());
    });
    router->bind(QStringLiteral("delete"), [&canvas] { deleteSelection(canvas.toolContext()); });
    router->bind(QStringLiteral("size_down"), [&w, &doc] { stepActiveSize(w, doc, -1); });
    router->bind(QStringLiteral("size_up"), [&w, &doc] { stepActiveSize(w, doc, 1); });
    // Esc acts on the first case that applies. With a popover open in focus mode, the first Esc
    // only closes the popover and a second one leaves focus mode.
    router->bind(QStringLiteral("escape"), [&w, &doc, &canvas] {
        if (w.anyPopoverOpen()) {
            w.closePopovers();
        } else if (doc.state().tools.focusMode) {
            w.modes().leaveFocus();
        } else {
            canvas.router().resetTransientState();
            clearSelection(doc);
        }
    });
    router->bind(QStringLiteral("close_popovers"), [&w] {
        w.closePopovers();
        // Focus returns to the canvas so later keys reach the board instead of staying in the
        // panel's field.
        w.canvas().setFocus();
    });
    router->bind(QStringLiteral("toggle_theme"), [&w] { w.toggleTheme(); });
    router->bind(QStringLiteral("toggle_focus"), [&w] { w.modes().toggleFocus(); });
    router->bind(QStringLiteral("shortcuts"), [&w] {
        w.closePopovers();
        w.shortcutsPanel().toggle();
    });
    // The router calls this to close the panel when Esc, ? or Shift+/ arrives while it is shown.
    router->setShortcutsPanel(&w.shortcutsPanel(), [&w] { w.shortcutsPanel().hide(); });
    return router;
}

} // namespace brivo::board
