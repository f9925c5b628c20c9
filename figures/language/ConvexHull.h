// Convex hull of a point set in space, as the face planes and edges the hidden-line rule needs.
#pragma once

#include "figures/language/Vec3.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace brivo::figures {

struct HullPlane {
    Vec3 n;              // unit outward normal
    double d = 0;        // n . p = d on the plane
    std::vector<int> on; // indices of the points lying on the plane, in loop order
};

struct Hull {
    std::vector<HullPlane> planes;
    std::vector<std::pair<int, int>> edges; // unordered index pairs, each once
    double eps = 1e-6;
    QStringList names; // point names, parallel to points
    std::vector<Vec3> points;
    bool isAuto = false; // built only to decide hidden segments
    int line = -1;
};

// Builds the hull of the points (names parallel to points). Returns nothing when all points lie
// in one plane (within the tolerance 1e-6 of the set's diameter). Incremental construction,
// O(n^2) in the number of points; faces of the triangulation that share a plane are merged.
std::optional<Hull> buildConvexHull(const std::vector<Vec3>& points, const QStringList& names);

} // namespace brivo::figures
