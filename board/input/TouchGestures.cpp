/*
 * Turns touch points, tracked by id, into taps and pinches. A multi-finger tap runs from the first
 * finger down to the last finger up, keeping the most fingers seen. Drift past the slop or a
 * cancelled lift spoils it. A pinch is started by the caller with exactly two fingers and ends
 * once fewer than two remain.
 */
#include "board/input/TouchGestures.h"

#include "board/model/Viewport.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace brivo::board {

int TouchGestures::fingerDown(int id, QPointF screen, qint64 nowMs)
{
    m_fingers.insert(id, screen);
    // A new tap begins only when the first finger lands or none is running, so later fingers join
    // the current one.
    if (!m_tap || m_fingers.size() == 1)
        m_tap = MultiTap{nowMs, 0, {}, false};
    m_tap->starts.insert(id, screen);
    m_tap->mostFingers = std::max(m_tap->mostFingers, int(m_fingers.size()));
    return int(m_fingers.size());
}

void TouchGestures::fingerMove(int id, QPointF screen)
{
    if (!m_fingers.contains(id))
        return;
    m_fingers[id] = screen;
    if (m_tap && m_tap->starts.contains(id) && QLineF(m_tap->starts.value(id), screen).length() > kTapSlopPx)
        m_tap->cancelled = true;
}

TouchGestures::Tap TouchGestures::fingerUp(int id, qint64 nowMs, bool cancelled)
{
    m_fingers.remove(id);
    if (m_tap && cancelled)
        m_tap->cancelled = true;
    if (m_pinch && m_fingers.size() < 2)
        m_pinch.reset();
    if (!m_fingers.isEmpty() || !m_tap)
        return Tap::None;
    const MultiTap tap = *m_tap;
    m_tap.reset();
    if (tap.cancelled || nowMs - tap.startMs > kTapMaxMs)
        return Tap::None;
    // Two fingers put down and lifted 200 ms later without drifting give Two; the same at 400 ms
    // gives None, as does a peak of one or four fingers.
    return tap.mostFingers == 2 ? Tap::Two : tap.mostFingers == 3 ? Tap::Three : Tap::None;
}

void TouchGestures::reset()
{
    m_fingers.clear();
    m_pinch.reset();
    m_tap.reset();
}

void TouchGestures::startPinch(const Viewport& v, const PageGeometry&)
{
    if (m_fingers.size() != 2)
        return;
    const auto keys = m_fingers.keys();
    const QPointF pa = m_fingers.value(keys[0]), pb = m_fingers.value(keys[1]);
    Viewport copy = v;
    const QPointF mid = (pa + pb) / 2;
    m_pinch = Pinch{keys[0], keys[1], QLineF(pa, pb).length(), mid, v.zoom(), copy.surfaceToDisplay(mid)};
}

bool TouchGestures::updatePinch(Viewport& v, const PageGeometry& g)
{
    if (!m_pinch || m_fingers.size() != 2)
        return false;
    Pinch& p = *m_pinch;
    const QPointF pa = m_fingers.value(p.a), pb = m_fingers.value(p.b);
    const double dist = QLineF(pa, pb).length();
    const QPointF mid = (pa + pb) / 2;
    // Dead zone: nothing happens until the spread changes or the midpoint travels by 6 px. Once
    // passed, moved stays set and the view follows every move.
    if (!p.moved && std::abs(dist - p.startDist) < kPinchStartPx && QLineF(mid, p.startMid).length() < kPinchStartPx)
        return false;
    p.moved = true;
    // Zoom follows the finger spread: a start zoom of 1 with spread going from 100 to 150 gives
    // 1.5. The max guards against a zero start distance.
    const double z = std::clamp(p.startZoom * dist / std::max(1.0, p.startDist), kPinchMinZoom, kPinchMaxZoom);
    v.setZoomLevel(z, g, mid, kPinchMinZoom, kPinchMaxZoom);
    // The paper point that was under the fingers at the start goes under them now.
    v.setScrollY(p.displayUnderMid.y() - mid.y() / v.zoom());
    const QPointF shown = v.displayToSurface(p.displayUnderMid);
    v.panBy(mid.x() - shown.x());
    // Clamping comes last, after the point under the fingers has been lined up.
    v.clampScroll(g);
    return true;
}

} // namespace brivo::board
