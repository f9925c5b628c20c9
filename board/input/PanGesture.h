// Dragging the page: scroll and sideways offset follow the pointer; a finger flick keeps
// moving for a moment (inertia).
#pragma once

#include <QPointF>

namespace brivo::board {

class Viewport;
class PageGeometry;

class PanGesture {
public:
    static constexpr double kFlickSpeed = 0.25; // px/ms
    static constexpr qint64 kFlickWindowMs = 80;
    static constexpr qint64 kInertiaMs = 420;
    static constexpr double kFrameMs = 16;

    void start(const Viewport& v, QPointF screen, qint64 nowMs);
    void move(Viewport& v, const PageGeometry& g, QPointF screen, qint64 nowMs);
    // Puts scroll and offset back where the pan began.
    void revert(Viewport& v, const PageGeometry& g) const;
    qint64 startedMs() const { return m_startMs; }
    // At release: true when a finger flick starts inertia.
    bool release(bool finger, qint64 nowMs);

    bool inertiaRunning() const { return m_inertia; }
    // One frame of inertia; false when it stopped.
    bool tick(Viewport& v, const PageGeometry& g, qint64 nowMs);
    void stopInertia() { m_inertia = false; }

private:
    QPointF m_start, m_last, m_velocity;
    double m_startScroll = 0, m_startOffset = 0;
    qint64 m_startMs = 0, m_lastMs = 0, m_inertiaStart = 0;
    bool m_inertia = false;
};

} // namespace brivo::board
