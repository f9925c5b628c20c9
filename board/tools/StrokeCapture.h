// The points of a pen stroke as the pointer draws it: minimum spacing, stylus smoothing,
// clamping into the page of the gesture, pressure (reported, fading or from speed) and tilt.
#pragma once

#include "board/tools/PointerEvent.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace brivo::board {

struct CapturedPoint {
    double x = 0, y = 0;
    double p = 0.55;
    std::optional<qint64> t;      // absent on synthetic points (a Shift line's end)
    std::optional<double> tl, ta; // tilt, only when tilted enough
};

class StrokeCapture {
public:
    struct Setup {
        bool stylus = false;
        bool dynamics = false; // stylus with stylusDynamics on
        QString curve = QStringLiteral("normal");
        double zoom = 1;
        QRectF page; // points are clamped into it
    };

    void start(const PointerEvent& e, const Setup& setup);
    // Adds a move sample; false when it was dropped (too close to the last point).
    bool add(const PointerEvent& e);
    // Shift held: the stroke becomes its first point and the pointer.
    void straightLine(QPointF to);
    const std::vector<CapturedPoint>& points() const { return m_points; }
    bool dynamics() const { return m_setup.dynamics; }

private:
    double startPressure(const PointerEvent& e) const;
    double movePressure(const PointerEvent& e, double speed) const;
    void applyTilt(CapturedPoint& pt, const PointerEvent& e) const;

    Setup m_setup;
    std::vector<CapturedPoint> m_points;
};

} // namespace brivo::board
