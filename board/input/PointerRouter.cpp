/*
 * Routes mouse, pen and touch events of the board to at most one running interaction at a time: a
 * viewport pan or a tool gesture owned by the pointer that pressed. Press, move and release events
 * are sanitized and mapped by toWorld from surface pixels to display and world coordinates. Stylus
 * bookkeeping and finger handling may then swallow an event before route picks a tool or a pan.
 * The gesture lives in m_interaction until finishInteraction ends it or dropInteraction undoes it.
 * setTool, cursor choice and first-stylus handling write the shared ToolContext settings and
 * report through the on… callbacks.
 */
#include "board/input/PointerRouter.h"

#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/input/SelectionHover.h"
#include "board/input/ToolRegistry.h"
#include "board/model/Viewport.h"
#include "board/modes/PenSettings.h"
#include "board/pens/InkColor.h"
#include "board/render/PaperTable.h"
#include "board/tools/EraserTool.h"

#include <QInputDevice>
#include <QLineF>

#include <algorithm>

namespace brivo::board {
namespace {

// Middle counts as primary so it reaches wantsPan and pans. Right and other buttons start nothing
// unless the barrel rule in route applies.
bool primaryButton(Qt::MouseButton b)
{
    return b == Qt::LeftButton || b == Qt::MiddleButton;
}

// True as soon as any device Qt knows reports itself a touch screen. This is the default for
// touchScreenPresent, which callers may replace.
bool qtTouchScreen()
{
    for (const QInputDevice* d : QInputDevice::devices()) {
        if (d->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    }
    return false;
}

} // namespace

PointerRouter::PointerRouter(ToolContext& ctx, ToolRegistry& tools, Viewport& viewport)
    : m_ctx(ctx), m_tools(tools), m_viewport(viewport)
{
    // Tools switch tools through this callback, so every switch runs setTool's cleanup. The lambda
    // keeps `this`, so the router must outlive any call to switchTool.
    m_ctx.switchTool = [this](const QString& id) { setTool(id); };
    // The function itself is stored, not its result, so the device scan runs each time firstStylus
    // asks.
    touchScreenPresent = qtTouchScreen;
}

// The first stylus of the window: on a touch screen (or where fingers were seen) pen-only mode
// switches on unless the teacher ever chose it; with a drawing tablet a hint shows once ever.
void PointerRouter::firstStylus()
{
    // Set first so this runs once per router, because press and move call it only while m_penSeen
    // is false.
    m_penSeen = true;
    // Fingers seen before the first pen count as a touch screen even when Qt reports none.
    const bool touch = m_touchSeen || (touchScreenPresent && touchScreenPresent());
    // Without a settings store nothing is stored or switched here, but onFirstStylus still fires.
    if (m_ctx.settingsStore)
        PenSettings(m_ctx.doc, *m_ctx.settingsStore).penSeen(touch);
    if (onFirstStylus)
        onFirstStylus(touch);
}

qint64 PointerRouter::now() const
{
    return m_ctx.now();
}

QString PointerRouter::toolId() const
{
    return m_ctx.settings().tool;
}

Tool* PointerRouter::activeTool() const
{
    return m_tools.find(toolId());
}

void PointerRouter::setTool(const QString& id)
{
    // Unknown ids are ignored, and crop can't be chosen directly: it only runs while the document
    // has a crop state (see route and overlayTool).
    if (!m_tools.find(id) || id == u"crop")
        return;
    m_ctx.doc.mutableState().crop.reset(); // another tool leaves an image crop
    // A running tool gesture gets cancel rather than pointerUp. A pan is dropped without reverting
    // the viewport.
    if (m_interaction && m_interaction->mode == Mode::Tool && m_interaction->tool)
        m_interaction->tool->cancel();
    m_interaction.reset();
    m_ctx.doc.setGestureActive(false);
    // toolId still names the outgoing tool here, because s.tool is only written below.
    if (Tool* t = activeTool())
        t->leave();
    const QString old = toolId();
    // Remembered so toggleStylusEraser can return to the last pen or line tool. Leaving the eraser
    // or select keeps the older value.
    if (ToolRegistry::isPenId(old) || old == u"line_tool")
        m_lastPenTool = old;
    ToolSettings& s = m_ctx.doc.mutableState().tools;
    s.tool = id;
    // The width stored for the new tool's bucket applies; a bucket with no stored width keeps the
    // current lineWidth.
    s.lineWidth = s.toolWidths.value(widthBucket(id), s.lineWidth);
    if (id != u"select" && id != u"lasso")
        clearSelection(m_ctx.doc);
    else if (id == u"lasso" && s.tool == u"lasso")
        m_ctx.doc.mutableState().selection.selectedId.reset();
    m_ctx.doc.requestViewRender();
    if (onToolChanged)
        onToolChanged(id);
    updateCursor();
}

void PointerRouter::setSpaceHeld(bool held)
{
    m_spaceHeld = held;
    updateCursor();
}

CursorInput PointerRouter::cursorInput()
{
    const ToolSettings& s = m_ctx.settings();
    CursorInput in;
    // During a gesture the cursor follows the gesture's device. Otherwise it follows the last
    // hovering device, or the mouse once leave cleared it.
    in.device = m_interaction ? m_interaction->device : m_hoverDevice.value_or(PointerEvent::Device::Mouse);
    in.tool = effectiveToolId(in.device);
    in.spaceHeld = m_spaceHeld;
    in.interaction = m_interaction.has_value();
    if (m_interaction) {
        in.panning = m_interaction->mode == Mode::Pan;
        // The gesture's own tool wins, for example an eraser started by the barrel while a pen
        // tool is chosen.
        if (m_interaction->tool)
            in.tool = m_interaction->tool->id();
    }
    const bool stylusEraser =
        in.device == PointerEvent::Device::Pen && s.stylusBarrelEraser && m_hover && (m_hover->eraserEnd || m_hover->barrel);
    // Outside a gesture, a pen hovering with its eraser end or held barrel (setting on) already
    // shows the eraser cursor a press would give.
    in.eraserHover = in.tool == u"eraser" || (!m_interaction && stylusEraser);
    in.precisionCursor = s.penPrecisionCursor;
    // Ink is resolved against the paper's darkness, so the cursor shows the colour as drawn on
    // this paper.
    in.ink = resolveInk(s.color, paperSpec(m_ctx.doc.content().paperTemplate).dark);
    // Hover targets are found only while idle, and the add-page button takes precedence over
    // selection hover.
    if (!m_interaction && m_hover) {
        if (m_ctx.doc.geometry().addPageButtonRect().contains(m_hover->display))
            in.target = HoverTarget::AddPage;
        else if (in.tool == u"select" || in.tool == u"lasso")
            in.target = selectionHoverTarget(m_ctx, m_hover->world, in.tool == u"lasso");
    }
    return in;
}

void PointerRouter::updateCursor()
{
    // The callback fires only when the spec differs, so updateCursor may be called often.
    const CursorSpec next = chooseCursor(cursorInput());
    if (next == m_cursor)
        return;
    m_cursor = next;
    if (onCursorChanged)
        onCursorChanged(m_cursor);
}

QString PointerRouter::effectiveToolId(PointerEvent::Device device) const
{
    const ToolSettings& s = m_ctx.settings();
    const QString role = s.mouseRoleWithPen;
    // Example: with role "pan", a drawing tool chosen and reading mode off, a mouse gets "pan"
    // while a pen still gets the drawing tool. In reading mode, or with a non-drawing tool, the
    // mouse uses s.tool.
    if (device == PointerEvent::Device::Mouse && (role == u"select" || role == u"pan") && !s.readingMode
        && ToolRegistry::isDrawingTool(s.tool))
        return role;
    return s.tool;
}

Tool* PointerRouter::overlayTool() const
{
    // An open crop overrides everything, matching route, which sends every press to the crop tool.
    if (m_ctx.doc.state().crop)
        return m_tools.find(QStringLiteral("crop"));
    if (m_interaction && m_interaction->tool)
        return m_interaction->tool;
    return m_tools.find(effectiveToolId(m_hoverDevice.value_or(PointerEvent::Device::Mouse)));
}

void PointerRouter::toWorld(PointerEvent& e)
{
    // Order matters: display comes from screen through the viewport, and world comes from display
    // through the page geometry.
    e.display = m_viewport.surfaceToDisplay(e.screen);
    e.world = m_ctx.doc.geometry().fromDisplay(e.display);
    // Refreshed on every event, so tools read the zoom in effect for that event.
    m_ctx.zoom = m_viewport.zoom();
    // A zero timestamp is replaced by the context clock.
    if (e.timeMs == 0)
        e.timeMs = now();
}

void PointerRouter::viewportChanged()
{
    m_ctx.zoom = m_viewport.zoom();
    if (onViewportChanged)
        onViewportChanged();
}

bool PointerRouter::wheelBlocked() const
{
    // Only a tool gesture whose tool asks for it blocks the wheel; a pan never does.
    return m_interaction && m_interaction->tool && m_interaction->tool->blocksWheel();
}

void PointerRouter::stylusState(const PointerEvent& e, bool down, bool up)
{
    // down is a tip press and up a lift. Otherwise it is a move, handled here only while the left
    // button isn't pressed, that is, while hovering.
    if (down) {
        m_palm.stylusDown();
        // The palm guard learns the pen is down, and any flick stops so the page stays still under
        // the tip.
        m_pan.stopInertia();
        // The hand touched the glass just before the pen: that pan was not meant.
        if (m_interaction && m_interaction->mode == Mode::Pan && m_interaction->device == PointerEvent::Device::Touch
            && e.timeMs - m_interaction->startMs < kPenOverTouchPanMs) {
            // Example with kPenOverTouchPanMs 220: a touch pan that began at 1000 ms is reverted
            // by a pen down at 1150 ms but kept at 1300 ms.
            m_pan.revert(m_viewport, m_ctx.doc.geometry());
            m_interaction.reset();
            viewportChanged();
        }
        // Touch tracking starts over, so fingers already down can't pinch or tap under the pen.
        m_touch.reset();
    } else if (up) {
        m_palm.stylusUp(e.timeMs);
    } else if (!(e.buttons & Qt::LeftButton)) {
        m_palm.stylusHover(e.timeMs);
        // A barrel press and release while hovering toggles the eraser.
        const bool barrel = e.barrelHeld();
        if (m_ctx.settings().stylusBarrelEraser) {
            // Press edge: start timing and arm the click. m_barrelUsed is set again by route when
            // the tip goes down, which cancels this click.
            if (barrel && !m_barrelHeld) {
                m_barrelPressMs = e.timeMs;
                m_barrelUsed = false;
                m_lastBarrelUse = e.timeMs;
            } else if (!barrel && m_barrelHeld && !m_barrelUsed && e.timeMs - m_barrelPressMs < kBarrelHoverClickMs) {
                m_barrelUsed = true;
                toggleStylusEraser();
            }
        } else {
            // With the setting off, the press time sits far in the past, so a release just after
            // turning the setting on can't count as a click.
            m_barrelPressMs = -1'000'000;
        }
        // Stored on every hover event so the next event can see press and release edges.
        m_barrelHeld = barrel;
    }
}

void PointerRouter::press(PointerEvent e)
{
    // An event that fails sanitizing is ignored entirely.
    if (!sanitizePointerEvent(e))
        return;
    toWorld(e);
    // Back and forward buttons never start a gesture.
    if (e.button == Qt::BackButton || e.button == Qt::ForwardButton)
        return;
    m_touchSeen = m_touchSeen || e.isTouch();
    if (e.isPen() && !m_penSeen)
        firstStylus();
    if (e.isPen())
        stylusState(e, true, false);
    // touchPress returns false for fingers the palm guard swallows and for every finger after the
    // first.
    if (e.isTouch() && !touchPress(e))
        return;
    if (!e.isTouch())
        m_pan.stopInertia();
    route(e);
    // Only a gesture that started changes the cursor here. A click the tool handled at once leaves
    // no interaction.
    if (m_interaction)
        updateCursor();
}

void PointerRouter::route(const PointerEvent& e)
{
    const ToolSettings& s = m_ctx.settings();
    // A pen with the setting on counts as a barrel press for the eraser end, a held barrel, or a
    // right or middle press. So a middle pen press erases instead of panning.
    const bool barrel = e.isPen() && s.stylusBarrelEraser
                        && (e.eraserEnd || e.barrelHeld() || e.button == Qt::RightButton || e.button == Qt::MiddleButton);
    const bool primary = primaryButton(e.button) || (e.isTouch() && e.button == Qt::NoButton);
    // If another pointer owns the gesture, a non-acting button from this one is ignored, while a
    // real press ends the old gesture and takes over.
    if (m_interaction && m_interaction->pointerId != e.pointerId) {
        if (!(primary || barrel))
            return;
        finishInteraction(nullptr);
    } else if (m_interaction) {
        finishInteraction(nullptr); // a second press of the same pointer: the first was lost
    }
    if (!(primary || barrel))
        return;
    // While a picture is cropped, presses go only to its frame.
    if (m_ctx.doc.state().crop) {
        startTool(m_tools.find(QStringLiteral("crop")), e, false);
        return;
    }
    // In reading mode a barrel press falls through to wantsPan and pans.
    if (barrel && !s.readingMode) {
        m_barrelUsed = true; // the interaction owns this barrel press
        m_lastBarrelUse = e.timeMs;
        // The flag arms a barrel click only when the barrel or a button started the eraser, not
        // the eraser end (see endInteraction).
        startTool(m_tools.find(QStringLiteral("eraser")), e, !e.eraserEnd);
        return;
    }
    if (wantsPan(e)) {
        startPan(e);
        return;
    }
    Tool* tool = m_tools.find(effectiveToolId(e.device));
    if (!tool)
        return;
    if (tool->makesInk() && !pageRectAt(e.world, m_ctx.doc.content().pageCount))
        return; // ink starts only on paper
    if (e.isPen() && (tool->makesInk() || tool->id() == u"eraser"))
        clearSelection(m_ctx.doc); // write right after selecting something
    startTool(tool, e, false);
}

bool PointerRouter::wantsPan(const PointerEvent& e) const
{
    const ToolSettings& s = m_ctx.settings();
    const QString tool = effectiveToolId(e.device);
    // Pans for a middle button, held space, the pan tool or mouse role, reading mode, or a finger
    // in pen-only mode while a drawing tool is chosen.
    return e.button == Qt::MiddleButton || m_spaceHeld || tool == u"pan" || s.readingMode
           || (s.penOnly && e.isTouch() && ToolRegistry::isDrawingTool(s.tool));
}

void PointerRouter::startPan(const PointerEvent& e)
{
    m_pan.start(m_viewport, e.screen, e.timeMs);
    // A pan holds no tool. Its start point and time feed tap detection and the pen-over-touch
    // revert.
    m_interaction = Interaction{Mode::Pan, nullptr, e.pointerId, e.device, e.screen, e.timeMs};
}

void PointerRouter::startTool(Tool* tool, const PointerEvent& e, bool barrelClick)
{
    if (!tool)
        return;
    // The tool sees the press first; busy afterwards means it wants the following moves.
    tool->pointerDown(e);
    if (!tool->busy())
        return; // a click that acted at once (a delete button)
    m_interaction = Interaction{Mode::Tool, tool, e.pointerId, e.device, e.screen, e.timeMs};
    m_interaction->barrelClickCandidate = barrelClick;
    // Marks an eraser running in place of the chosen tool, as after a barrel press or the eraser
    // end.
    m_interaction->erasing = tool->id() == u"eraser" && tool != activeTool();
    // Only tool gestures raise the document's gesture flag.
    m_ctx.doc.setGestureActive(true);
}

void PointerRouter::move(PointerEvent e)
{
    if (!sanitizePointerEvent(e))
        return;
    toWorld(e);
    if (e.isPen() && !m_penSeen)
        firstStylus();
    if (e.isPen())
        stylusState(e, false, false);
    if (e.isTouch() && !touchMove(e))
        return;
    // With no interaction the move is a hover. Fingers never hover, so they don't change m_hover
    // or the cursor.
    if (!m_interaction) {
        m_hoverDevice = e.device;
        if (!e.isTouch()) {
            if (Tool* t = m_tools.find(effectiveToolId(e.device)))
                t->hover(e);
            m_hover = Hover{e.world, e.display, e.eraserEnd, e.barrelHeld()};
            updateCursor();
        }
        return;
    }
    // Moves from any pointer other than the owner are ignored, such as a mouse moving during a pen
    // stroke.
    if (m_interaction->pointerId != e.pointerId)
        return;
    // A release that never came: a mouse with no button, a stylus with no tip and no pressure.
    const bool lost =
        (e.isMouse() && e.buttons == Qt::NoButton) || (e.isPen() && e.buttons == Qt::NoButton && !e.eraserEnd && e.pressure <= 0);
    // Ends with this move's position, as a release would, so the stroke is kept.
    if (lost) {
        finishInteraction(&e);
        return;
    }
    // travelled keeps the farthest distance from the start. A drag 10 px out and back stays at 10,
    // above kBarrelClickPx 6, so it is no barrel click.
    m_interaction->travelled = std::max(m_interaction->travelled, QLineF(e.screen, m_interaction->startScreen).length());
    if (m_interaction->mode == Mode::Pan) {
        // Pan moves drive the viewport directly; no tool sees them.
        m_pan.move(m_viewport, m_ctx.doc.geometry(), e.screen, e.timeMs);
        viewportChanged();
        return;
    }
    m_interaction->tool->pointerMove(e);
}

void PointerRouter::release(PointerEvent e)
{
    if (!sanitizePointerEvent(e)) {
        // A release with a broken position still ends its pointer's gesture.
        if (m_interaction && m_interaction->pointerId == e.pointerId)
            finishInteraction(nullptr);
        // Passing cancelled keeps a broken release from completing a finger tap.
        if (e.isTouch())
            touchRelease(e, true);
        return;
    }
    toWorld(e);
    if (e.isPen())
        stylusState(e, false, true);
    if (e.isTouch())
        touchRelease(e, false);
    // noteTap reads the interaction's start time and position, so it must run before
    // finishInteraction clears them.
    if (!e.isTouch() || m_interaction)
        noteTap(e);
    // On a double tap noteTap has already finished the gesture, and m_interaction is empty here.
    if (m_interaction && m_interaction->pointerId == e.pointerId)
        finishInteraction(&e);
    // Pens and mice keep hovering after a release, so the hover tool and hover state refresh at
    // once.
    if (!e.isTouch()) {
        m_hoverDevice = e.device;
        if (Tool* t = m_tools.find(effectiveToolId(e.device)))
            t->hover(e);
        m_hover = Hover{e.world, e.display, e.eraserEnd, e.barrelHeld()};
    } else {
        m_hover.reset(); // a finger leaves no hover
    }
    updateCursor();
}

void PointerRouter::cancel(PointerEvent e)
{
    // The result is ignored: a cancel ends the pointer's gesture even with a broken position.
    sanitizePointerEvent(e);
    // A pen leaving proximity counts as lifted for the palm guard; a zero time is replaced by the
    // clock.
    if (e.isPen())
        m_palm.stylusUp(e.timeMs ? e.timeMs : now());
    if (e.isTouch())
        touchRelease(e, true);
    if (m_interaction && m_interaction->pointerId == e.pointerId)
        finishInteraction(nullptr);
}

void PointerRouter::finishInteraction(const PointerEvent* e)
{
    // Does nothing without an interaction, so callers may call it unconditionally.
    if (!m_interaction)
        return;
    endInteraction(e);
    updateCursor();
}

void PointerRouter::endInteraction(const PointerEvent* e)
{
    // Copied and cleared before the tool is called. If the tool switches tools, setTool then finds
    // no gesture to cancel.
    const Interaction it = *m_interaction;
    m_interaction.reset();
    m_ctx.doc.setGestureActive(false);
    if (it.mode == Mode::Pan) {
        // Only a real release may hand the pan to m_pan.release, and the viewport is reported only
        // when that returns true.
        if (e && m_pan.release(it.device == PointerEvent::Device::Touch, e->timeMs))
            viewportChanged();
        return;
    }
    if (e) {
        it.tool->pointerUp(*e);
    } else {
        // No usable release position: end the gesture where it last was, keeping what it made.
        PointerEvent last;
        last.device = it.device;
        last.pointerId = it.pointerId;
        last.timeMs = now();
        it.tool->pointerUp(last);
    }
    // A barrel click needs an eraser that erased nothing, moved at most kBarrelClickPx and lifted
    // within kBarrelClickMs. Example: 4 px in 150 ms toggles, while 8 px in 150 ms does not.
    if (it.barrelClickCandidate && e) {
        // Only an EraserTool can report erasedAnything; any other tool never toggles here.
        const auto* eraser = dynamic_cast<const EraserTool*>(it.tool);
        if (eraser && !eraser->erasedAnything() && it.travelled <= kBarrelClickPx && e->timeMs - it.startMs < kBarrelClickMs)
            toggleStylusEraser();
    }
}

void PointerRouter::dropInteraction()
{
    if (!m_interaction)
        return;
    // Unlike endInteraction, a pan is reverted and a tool cancelled, because a second finger means
    // the first finger's gesture wasn't meant.
    const Interaction it = *m_interaction;
    m_interaction.reset();
    m_ctx.doc.setGestureActive(false);
    if (it.mode == Mode::Pan) {
        m_pan.revert(m_viewport, m_ctx.doc.geometry());
        viewportChanged();
    } else {
        it.tool->cancel();
    }
    updateCursor();
}

void PointerRouter::leave()
{
    // Without a hover device, cursorInput and overlayTool fall back to the mouse until the next
    // move.
    m_hoverDevice.reset();
    m_hover.reset();
    // Only the eraser tool receives leave here.
    for (const QString& id : {QStringLiteral("eraser")}) {
        if (Tool* t = m_tools.find(id))
            t->leave();
    }
    updateCursor();
}

void PointerRouter::resetTransientState()
{
    // State is cleared before finishInteraction, so the cursor it recomputes no longer sees held
    // space or barrel.
    m_spaceHeld = false;
    m_palm.reset();
    m_barrelHeld = false;
    m_pan.stopInertia();
    m_touch.reset();
    // Finishing rather than dropping keeps what an unreleased pointer drew.
    finishInteraction(nullptr);
    leave();
}

bool PointerRouter::tickInertia(qint64 nowMs)
{
    // Returns false without touching the viewport once inertia stopped. Otherwise it advances one
    // frame, reports the viewport and says whether inertia goes on.
    if (!m_pan.inertiaRunning())
        return false;
    const bool running = m_pan.tick(m_viewport, m_ctx.doc.geometry(), nowMs);
    viewportChanged();
    return running;
}

bool PointerRouter::contextMenuAllowed(const PointerEvent& e) const
{
    const ToolSettings& s = m_ctx.settings();
    if (s.readingMode)
        return false;
    // With the barrel eraser on, a pen's right button erases, so its menu never opens.
    if (e.isPen() && s.stylusBarrelEraser)
        return false;
    // Example with kBarrelMenuQuietMs 450: a barrel use at 1000 ms blocks the menu until 1450 ms.
    return e.timeMs - m_lastBarrelUse >= kBarrelMenuQuietMs;
}

void PointerRouter::toggleStylusEraser()
{
    // Does nothing in reading mode.
    if (m_ctx.settings().readingMode)
        return;
    // The eraser goes back to the remembered pen tool (pen_smooth until another is seen); any
    // other tool goes to the eraser. Each switch shows a toast.
    if (toolId() == u"eraser") {
        setTool(m_lastPenTool);
        emit m_ctx.doc.toast(QStringLiteral("✏️ Đã quay lại Bút viết"));
    } else {
        setTool(QStringLiteral("eraser"));
        emit m_ctx.doc.toast(QStringLiteral("🧽 Đã chuyển sang Tẩy (nút sườn bút)"));
    }
}

} // namespace brivo::board
