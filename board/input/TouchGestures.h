// Fingers on the glass: the two-finger pinch (zoom and pan together) and the two- and
// three-finger taps.
#pragma once

#include <QHash>
#include <QPointF>

#include <optional>

namespace brivo::board {

class Viewport;
class PageGeometry;

class TouchGestures {
public:
    static constexpr double kPinchStartPx = 6;
    static constexpr double kPinchMinZoom = 0.3;
    static constexpr double kPinchMaxZoom = 3.5;
    static constexpr double kTapSlopPx = 18;
    static constexpr qint64 kTapMaxMs = 360;

    enum class Tap { None, Two, Three };

    // Returns the number of fingers now down.
    int fingerDown(int id, QPointF screen, qint64 nowMs);
    void fingerMove(int id, QPointF screen);
    // Lifting the last finger may complete a tap.
    Tap fingerUp(int id, qint64 nowMs, bool cancelled);
    void reset();

    int fingers() const { return int(m_fingers.size()); }
    bool tracked(int id) const { return m_fingers.contains(id); }
    bool pinching() const { return m_pinch.has_value(); }
    bool inPinch(int id) const { return m_pinch && (id == m_pinch->a || id == m_pinch->b); }

    void startPinch(const Viewport& v, const PageGeometry& g);
    void cancelPinch() { m_pinch.reset(); }
    // Zooms and pans so the paper stays under the fingers; true when the view changed.
    bool updatePinch(Viewport& v, const PageGeometry& g);

private:
    struct Pinch {
        int a, b;
        double startDist;
        QPointF startMid;
        double startZoom;
        QPointF displayUnderMid;
        bool moved = false;
    };
    struct MultiTap {
        qint64 startMs;
        int mostFingers;
        QHash<int, QPointF> starts;
        bool cancelled = false;
    };

    QHash<int, QPointF> m_fingers;
    std::optional<Pinch> m_pinch;
    std::optional<MultiTap> m_tap;
};

} // namespace brivo::board
