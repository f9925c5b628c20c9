/*
 * Pans the view by a drag: start records the pointer, scroll and offset, and move sets both from
 * the total drag since then while smoothing a velocity. release decides whether a finger flick
 * continues, and the caller then calls tick each frame until it returns false. revert restores the
 * starting position.
 */
#include "board/input/PanGesture.h"

#include "board/model/Viewport.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
constexpr double kDecay = 0.92;
constexpr double kStopSpeed = 0.08;
} // namespace

void PanGesture::start(const Viewport& v, QPointF screen, qint64 nowMs)
{
    m_start = m_last = screen;
    m_startScroll = v.scrollY();
    m_startOffset = v.panXOffset();
    m_startMs = m_lastMs = nowMs;
    m_velocity = {};
    m_inertia = false;
}

void PanGesture::move(Viewport& v, const PageGeometry& g, QPointF screen, qint64 nowMs)
{
    // Screen pixels divide by zoom into page units, and dragging down scrolls up.
    v.setScrollY(m_startScroll - (screen.y() - m_start.y()) / v.zoom());
    v.setPanXOffset(m_startOffset + (screen.x() - m_start.x()));
    v.effectivePan();
    v.clampScroll(g);
    const double dt = std::max<double>(4, double(nowMs - m_lastMs));
    // The velocity blends 45% old with 55% new. dt is floored at 4 ms so close events cannot blow
    // it up.
    m_velocity = m_velocity * 0.45 + (screen - m_last) / dt * 0.55;
    m_last = screen;
    m_lastMs = nowMs;
}

void PanGesture::revert(Viewport& v, const PageGeometry& g) const
{
    v.setScrollY(m_startScroll);
    v.setPanXOffset(m_startOffset);
    v.effectivePan();
    v.clampScroll(g);
}

bool PanGesture::release(bool finger, qint64 nowMs)
{
    // Inertia needs a finger, a move within the last 80 ms and a speed above 0.25 px/ms on either
    // axis.
    m_inertia = finger && nowMs - m_lastMs <= kFlickWindowMs
                && (std::abs(m_velocity.x()) > kFlickSpeed || std::abs(m_velocity.y()) > kFlickSpeed);
    m_inertiaStart = nowMs;
    return m_inertia;
}

bool PanGesture::tick(Viewport& v, const PageGeometry& g, qint64 nowMs)
{
    if (!m_inertia)
        return false;
    v.setScrollY(v.scrollY() - kFrameMs * m_velocity.y() / v.zoom());
    // Sideways inertia runs only when the zoomed page is wider than the surface less 24 px.
    if (kPageW * v.zoom() > v.surface().width() - 24)
        v.panBy(kFrameMs * m_velocity.x());
    v.clampScroll(g);
    m_velocity *= kDecay;
    if (nowMs - m_inertiaStart >= kInertiaMs || (std::abs(m_velocity.x()) < kStopSpeed && std::abs(m_velocity.y()) < kStopSpeed))
        m_inertia = false;
    return m_inertia;
}

} // namespace brivo::board
