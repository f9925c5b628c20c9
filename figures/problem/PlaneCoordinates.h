// Points a plane problem places by their coordinates ("Trong mặt phẳng Oxy, cho A(1; 1),
// B(5; 1)…") and the coordinate data the engine cannot draw yet (equations, coordinates with
// parameters, the axes themselves).
#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace brivo::figures::problem {

struct PlaneCoordinates {
    QHash<QString, QPointF> points; // "A" → (1, 1)
    QStringList order;              // the names in the order the text gives them
    bool leadIn = false;            // "mặt phẳng Oxy", "hệ trục tọa độ" and the like
    QString unsupported;            // what is written that cannot be drawn; empty when none
};

/// Reads the coordinates of a plane problem (NFC text, LaTeX reduced or not).
PlaneCoordinates readPlaneCoordinates(const QString& text);

} // namespace brivo::figures::problem
