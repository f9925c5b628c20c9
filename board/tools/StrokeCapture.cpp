/*
 * Collects the points of one stroke from pointer samples. start resets the list to the press
 * point. add appends a sample only when it has moved far enough, pulling stylus samples toward the
 * previous point and clamping to the page. straightLine keeps only the first point plus one fixed
 * end. With dynamics on, pressure comes from the stylus through the pressure curve; otherwise it
 * comes from speed, and tilt is stored only with dynamics.
 */
#include "board/tools/StrokeCapture.h"

#include "board/model/PageGeometry.h"
#include "board/tools/PressureCurve.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
// Minimum distances between kept points, in screen pixels; add divides them by the zoom.
constexpr double kStylusSpacing = 0.75; // screen pixels
constexpr double kOtherSpacing = 1.1;
constexpr double kFastMovePx = 6; // stylus moves beyond this are damped less
constexpr double kTiltRangeDeg = 70;
constexpr double kMinTilt = 0.15;
constexpr double kLinePressure = 0.6;

// Rounds to two decimals, so 0.4567 becomes 0.46.
double round2(double v)
{
    return std::round(v * 100) / 100;
}

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
} // namespace

void StrokeCapture::start(const PointerEvent& e, const Setup& setup)
{
    m_setup = setup;
    m_points.clear();
    CapturedPoint pt;
    const QPointF at = setup.page.isValid() ? clampToRect(setup.page, e.world) : e.world;
    pt.x = at.x();
    pt.y = at.y();
    pt.p = startPressure(e);
    pt.t = e.timeMs;
    applyTilt(pt, e);
    m_points.push_back(pt);
}

double StrokeCapture::startPressure(const PointerEvent& e) const
{
    if (!m_setup.dynamics)
        return 0.55;
    // With dynamics on, a sample with no pressure or zero pressure starts at 0.2.
    return e.hasPressure && e.pressure > 0 ? applyPressureCurve(e.pressure, m_setup.curve) : 0.2;
}

double StrokeCapture::movePressure(const PointerEvent& e, double speed) const
{
    const double last = m_points.back().p;
    if (m_setup.dynamics && e.hasPressure && e.pressure > 0)
        return std::clamp(0.35 * last + 0.65 * applyPressureCurve(e.pressure, m_setup.curve), 0.12, 1.0);
    if (m_setup.dynamics)
        return std::max(0.12, 0.85 * last);
    // Without dynamics, faster moves give lower pressure; a speed of 2 units per ms gives 0.51,
    // and the result is clamped to 0.24..0.92.
    return std::clamp(0.85 - 0.17 * speed, 0.24, 0.92);
}

void StrokeCapture::applyTilt(CapturedPoint& pt, const PointerEvent& e) const
{
    if (!m_setup.dynamics)
        return;
    // Tilt magnitude is scaled so that 70 degrees or more reads 1; at 0.15 or below (10.5 degrees)
    // no tilt is stored.
    const double m = std::min(1.0, std::hypot(e.tilt.x(), e.tilt.y()) / kTiltRangeDeg);
    if (m > kMinTilt) {
        pt.tl = round2(m);
        pt.ta = round2(std::atan2(e.tilt.y(), e.tilt.x()));
    }
}

bool StrokeCapture::add(const PointerEvent& e)
{
    if (m_points.empty())
        return false;
    const CapturedPoint& last = m_points.back();
    const QPointF lastPos(last.x, last.y);
    const double zoom = m_setup.zoom > 0 ? m_setup.zoom : 1;
    // At zoom 2 a stylus needs 0.375 stored units of movement, and other devices need 0.55.
    const double spacing = (m_setup.stylus ? kStylusSpacing : kOtherSpacing) / zoom;
    const double raw = dist(e.world, lastPos);
    if (raw < spacing)
        return false;
    QPointF p = e.world;
    if (m_setup.stylus) {
        // Stylus points move 92% of the way to the sample when the step is beyond 6 screen pixels
        // and 78% otherwise, which damps jitter.
        const double alpha = raw > kFastMovePx / zoom ? 0.92 : 0.78;
        p = lastPos + (e.world - lastPos) * alpha;
    }
    if (m_setup.page.isValid())
        p = clampToRect(m_setup.page, p);
    const double moved = dist(p, lastPos);
    // Smoothing and clamping can shorten the step; a step under 70% of the spacing is dropped.
    if (moved < 0.7 * spacing)
        return false;
    // A previous point without a time gives dt 0, and the divisor is at least 1 ms, so speed never
    // divides by zero.
    const double dt = last.t ? double(e.timeMs - *last.t) : 0;
    const double speed = moved / std::max(1.0, dt);
    CapturedPoint pt;
    pt.x = p.x();
    pt.y = p.y();
    pt.p = movePressure(e, speed);
    pt.t = e.timeMs;
    applyTilt(pt, e);
    m_points.push_back(pt);
    return true;
}

void StrokeCapture::straightLine(QPointF to)
{
    if (m_points.empty())
        return;
    // Keeps only the first point, so repeated calls move a single end point instead of stacking
    // lines.
    m_points.resize(1);
    CapturedPoint end;
    const QPointF p = m_setup.page.isValid() ? clampToRect(m_setup.page, to) : to;
    end.x = p.x();
    end.y = p.y();
    // The end point has a fixed pressure and no time or tilt.
    end.p = kLinePressure;
    m_points.push_back(end);
}

} // namespace brivo::board
