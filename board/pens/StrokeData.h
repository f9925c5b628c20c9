// A stroke object read and checked once: every field validated, the point list bounded.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace brivo::board {

constexpr int kMaxStrokePoints = 100000; // longer lists are thinned evenly
constexpr double kMaxLineWidth = 200;
constexpr double kMaxCoordinate = 1e7;

struct StrokePoint {
    double x = 0, y = 0;
    double p = -1; // pressure in [0, 1]; negative when absent
    double tl = 0; // tilt magnitude; 0 when absent
    double ta = 0; // tilt direction, radians
    bool hasTa = false;

    QPointF pos() const { return {x, y}; }
    double pressure(double absent) const { return p < 0 ? absent : p; }
};

struct StrokeData {
    QString nib = QStringLiteral("pen_smooth");
    QString color; // stored colour text (resolved when drawn)
    double lw = 2.5;
    QString dash = QStringLiteral("solid");
    bool penInput = false;
    double alpha = 0.32;
    QString arrow;
    std::vector<StrokePoint> points;

    bool solid() const { return dash == u"solid"; }
    QRectF pointBounds() const; // of the points alone (no width)
};

StrokeData readStroke(const BoardObject& obj);
StrokeData readStroke(const JsonObject& data);

} // namespace brivo::board
