/*
 * Keeps laser pointer trails alive while they fade and draws them. pruneLaserTrails drops faded
 * points and finished trails and tells the caller whether another frame is needed. drawLaserTrails
 * draws each segment with a strength taken from laserStrength, using the age of the segment's
 * newer point.
 */
#include "board/render/LaserTrail.h"

#include "board/pens/CssColor.h"

#include <QPainter>

#include <algorithm>

namespace brivo::board {

bool pruneLaserTrails(std::vector<LaserTrail>& trails, double nowMs)
{
    for (LaserTrail& t : trails)
        std::erase_if(t.points, [&](const LaserTrail::Point& p) { return nowMs - p.t > kLaserFadeMs; });
    // A trail needs two points to make a segment. Fewer are kept only while it is still being
    // drawn.
    std::erase_if(trails, [](const LaserTrail& t) { return t.points.size() < 2 && !t.drawing; });
    return !trails.empty();
}

double laserStrength(double ageMs)
{
    const double a = std::max(0.0, ageMs) / kLaserFadeMs;
    // The fade is quadratic. At 800 ms, a = 0.5 gives 0.75; at 1600 ms or later it gives 0. A
    // negative age counts as 0 and gives 1.
    return std::max(0.0, 1 - a * a);
}

void drawLaserTrails(QPainter& p, const std::vector<LaserTrail>& trails, double nowMs)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const LaserTrail& t : trails) {
        // A colour that is not a six-digit hex code falls back to a fixed red.
        const QColor glow = isHexColor6(t.color) ? QColor(t.color) : QColor(255, 38, 84);
        // A size outside (0, 100) is taken as 1.
        const double size = t.size > 0 && t.size < 100 ? t.size : 1;
        for (size_t i = 1; i < t.points.size(); ++i) {
            const double a = laserStrength(nowMs - t.points[i].t);
            if (a <= 0)
                continue;
            const QLineF seg(t.points[i - 1].pos, t.points[i].pos);
            const double w = (6.5 * a + 1.5) * size;
            // The glow's blur (12·size) as a few wider strokes of falling opacity.
            for (int k = 3; k >= 1; --k) {
                QColor c = glow;
                // Each glow stroke gets 0.22 of the core's opacity. The widths are w + 12·size, w
                // + 8·size and w + 4·size, drawn widest first, so the overlaps grow brighter
                // toward the centre.
                c.setAlphaF(float(0.78 * a * 0.22));
                p.setPen(QPen(c, w + 12 * size * k / 3.0, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(seg);
            }
            QColor c = glow;
            c.setAlphaF(float(0.78 * a));
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(seg);
            // A thin white core goes over the coloured stroke. Its width and opacity fall with the
            // same strength.
            p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.92 * a)), (2 * a + 0.5) * size, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(seg);
        }
    }
    p.restore();
}

} // namespace brivo::board
