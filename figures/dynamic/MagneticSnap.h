// The magnetic snap of the companion tools: point objects, then shape vertices, then points
// on shape edges (midpoints and thirds snapped), with a Vietnamese hint and the anchor.
#pragma once

#include "figures/dynamic/LinkedGeometry.h"

#include <QString>

namespace brivo::figures {

struct DynamicSnap {
    QPointF pos;
    QString hint;
    JsonObject anchor;
};

constexpr double kDefaultSnapRadius = 16;

std::optional<DynamicSnap> findMagneticSnap(const ObjectRefs& objects, QPointF p, double radius = kDefaultSnapRadius);

} // namespace brivo::figures
