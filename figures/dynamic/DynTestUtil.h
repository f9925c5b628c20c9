// Small helpers shared by the dynamic-shape tests.
#pragma once

#include "figures/dynamic/ShapeFactory.h"
#include "figures/dynamic/ShapeProjection.h"

#include <set>
#include <string>

namespace brivo::figures::test {

// Builds the record through createDynamicShape with default ShapeOptions; the default box is (100,
// 100) to (400, 380) with id "s1".
inline JsonObject makeShape(const char* subtype, double x1 = 100, double y1 = 100, double x2 = 400, double y2 = 380,
                            const char* id = "s1")
{
    return createDynamicShape(QString::fromLatin1(id), QString::fromLatin1(subtype), x1, y1, x2, y2, ShapeOptions{});
}

// An unordered edge name, "A-A'" style (sorted ends).
inline std::string pairName(const QString& a, const QString& b)
{
    // Orders the ends so an edge gets the same name whichever way it is listed: ("B", "A") gives
    // "A-B".
    return (a < b ? a + u'-' + b : b + u'-' + a).toStdString();
}

// Names of the computed edges whose dashed and auxiliary flags both match; the set drops repeats.
inline std::set<std::string> edgeSet(const JsonObject& shape, bool dashed, bool aux)
{
    std::set<std::string> out;
    for (const ComputedEdge& e : getComputedEdges(readShape(shape)))
        if (e.dashed == dashed && e.isAux == aux)
            out.insert(pairName(e.k1, e.k2));
    return out;
}

inline QPointF vertexPos(const JsonObject& shape, const QString& key)
{
    for (const ProjectedVertex& v : getProjectedVertices(readShape(shape)))
        if (v.key == key)
            return v.pos();
    // NaN coordinates when the key is absent, so any comparison against the result fails.
    return QPointF(NAN, NAN);
}

} // namespace brivo::figures::test
