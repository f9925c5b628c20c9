// Laser pointer trails: timed points fading over 1.6 s, drawn as a coloured glow and a white core.
#pragma once

#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

namespace brivo::board {

constexpr double kLaserFadeMs = 1600;

struct LaserTrail {
    QString color = QStringLiteral("#ff1e56");
    double size = 1;
    struct Point {
        QPointF pos; // display coordinates
        double t;    // milliseconds
    };
    std::vector<Point> points;
    bool drawing = false; // still being drawn: kept even with fewer than 2 points
};

// Drops points older than the fade and trails left with too few points; true while any remains
// (the board then asks for another frame).
bool pruneLaserTrails(std::vector<LaserTrail>& trails, double nowMs);
// Strength of a segment ending at a point of this age.
double laserStrength(double ageMs);
void drawLaserTrails(QPainter& p, const std::vector<LaserTrail>& trails, double nowMs);

} // namespace brivo::board
