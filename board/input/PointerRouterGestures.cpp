// The finger and tap side of the router: touch tracking, pinch, multi-finger taps, double taps.
#include "board/input/PointerRouter.h"

#include "board/edit/ToolContext.h"
#include "board/input/DoubleTapRules.h"
#include "board/model/Viewport.h"
#include "board/tools/Tool.h"

#include <QLineF>

namespace brivo::board {

bool PointerRouter::touchPress(PointerEvent& e)
{
    // The palm guard decides with pen-only mode and whether fingers are already down.
    if (m_palm.swallowTouch(e, m_ctx.settings().penOnly, m_touch.fingers() > 0))
        return false;
    m_pan.stopInertia();
    const int fingers = m_touch.fingerDown(e.pointerId, e.screen, e.timeMs);
    // Only a lone finger goes on to route, where it may pan or draw.
    if (fingers == 1)
        return true;
    if (fingers == 2) {
        // The second finger drops the first finger's stroke or pan, then a pinch starts from the
        // current viewport.
        dropInteraction();
        m_touch.startPinch(m_viewport, m_ctx.doc.geometry());
    } else {
        m_touch.cancelPinch(); // three fingers never zoom
    }
    // Every finger after the first stays out of route.
    return false;
}

bool PointerRouter::touchMove(const PointerEvent& e)
{
    if (!m_touch.tracked(e.pointerId))
        return false; // a swallowed finger stays swallowed
    m_touch.fingerMove(e.pointerId, e.screen);
    if (m_touch.inPinch(e.pointerId)) {
        if (m_touch.updatePinch(m_viewport, m_ctx.doc.geometry()))
            viewportChanged();
        return false;
    }
    // With two or more fingers down, moves go only to touch tracking.
    return m_touch.fingers() < 2;
}

void PointerRouter::touchRelease(const PointerEvent& e, bool cancelled)
{
    if (!m_touch.tracked(e.pointerId))
        return;
    // A zero time is replaced by the clock before fingerUp judges a multi-finger tap.
    multiTap(m_touch.fingerUp(e.pointerId, e.timeMs ? e.timeMs : now(), cancelled));
}

void PointerRouter::multiTap(TouchGestures::Tap tap)
{
    const ToolSettings& s = m_ctx.settings();
    // Nothing happens with touch gestures off or in reading mode.
    if (tap == TouchGestures::Tap::None || !s.touchGestures || s.readingMode)
        return;
    BoardDocument& doc = m_ctx.doc;
    // Two fingers undo and three redo. A failed undo is silent, while a failed redo shows a toast.
    if (tap == TouchGestures::Tap::Two) {
        if (doc.undo())
            emit doc.toast(QStringLiteral("↶ Hoàn tác (chạm 2 ngón)"));
    } else if (doc.redo()) {
        emit doc.toast(QStringLiteral("↷ Làm lại (chạm 3 ngón)"));
    } else {
        emit doc.toast(QStringLiteral("Không còn bước làm lại"));
    }
}

void PointerRouter::noteTap(const PointerEvent& e)
{
    // Only pen and touch taps count, and only from the owning pointer, whose interaction holds the
    // press time and position.
    if (e.isMouse() || !m_interaction || m_interaction->pointerId != e.pointerId)
        return;
    // Example: a lift 250 ms after the press and 6 px away is a tap (kTapMs 300, kTapPx 10).
    const bool tap =
        e.timeMs - m_interaction->startMs <= kTapMs && QLineF(e.screen, m_interaction->startScreen).length() <= kTapPx;
    if (!tap)
        return;
    // The same device within kDoubleTapMs (380) and kDoubleTapPx (28) makes a double tap. The
    // record is cleared so a third tap starts over.
    if (m_lastTap && m_lastTap->device == e.device && e.timeMs - m_lastTap->timeMs <= kDoubleTapMs
        && QLineF(e.screen, m_lastTap->screen).length() <= kDoubleTapPx) {
        m_lastTap.reset();
        finishInteraction(&e);
        doubleTapAt(e);
        return;
    }
    m_lastTap = TapRecord{e.device, e.screen, e.timeMs};
}

void PointerRouter::doubleClick(PointerEvent e)
{
    if (!sanitizePointerEvent(e))
        return;
    toWorld(e);
    doubleTapAt(e);
}

void PointerRouter::doubleTapAt(const PointerEvent& e)
{
    // Example: a double tap at 1000 ms blocks another until 1450 ms (kDoubleTapQuietMs).
    if (e.timeMs - m_lastDoubleTap < kDoubleTapQuietMs)
        return;
    m_lastDoubleTap = e.timeMs;
    runDoubleTap(m_ctx, e, effectiveToolId(e.device) == u"select");
}

} // namespace brivo::board
