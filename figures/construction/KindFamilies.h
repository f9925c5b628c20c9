// The table of construction kinds, family by family (Kinds*.cpp), and what their rows share:
// the schema helpers, the inputs an evaluator reads and the checks of degenerate entries.
// Used by ConstructionKinds.cpp and the family files only.
#pragma once

#include "figures/construction/ConstructionKinds.h"
#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PositionEvaluator.h"

#include <array>

namespace brivo::figures::construction {

namespace kinds {

// --- schema of the fields ------------------------------------------------------------------

inline FieldRule ref(const char* name, RefRole role = RefRole::Point, bool optional = false)
{
    return {name, FieldType::Ref, optional, role};
}
inline FieldRule refs(const char* name, int minCount, int maxCount, RefRole role = RefRole::Point)
{
    return {name, FieldType::RefList, false, role, Range::Finite, minCount, maxCount};
}
inline FieldRule number(const char* name, Range range = Range::Finite, bool optional = false)
{
    return {name, FieldType::Number, optional, RefRole::Point, range};
}
inline FieldRule bit(const char* name, bool optional = false)
{
    return {name, FieldType::Bit, optional};
}
inline FieldRule choice(const char* name, QStringList choices, bool optional = false)
{
    return {name, FieldType::Choice, optional, RefRole::Point, Range::Finite, 0, 0, std::move(choices)};
}
inline FieldRule flag(const char* name)
{
    return {name, FieldType::Bool, true};
}

inline KindInfo pointKind(const char* kind, const char* category, std::vector<FieldRule> fields, KindAspects aspects,
                          const char* prefix = "p")
{
    return {QString::fromLatin1(kind), true,   Role::Point, QString::fromLatin1(category), QString::fromLatin1(prefix),
            std::move(fields),         aspects};
}
inline KindInfo shapeKind(const char* kind, Role role, const char* category, const char* prefix, std::vector<FieldRule> fields,
                          KindAspects aspects)
{
    return {QString::fromLatin1(kind), false,  role, QString::fromLatin1(category), QString::fromLatin1(prefix),
            std::move(fields),         aspects};
}

// --- the families --------------------------------------------------------------------------

std::vector<KindInfo> pointKinds();  // free, midpoints, points on an object, feet
std::vector<KindInfo> centreKinds(); // centres of a triangle
std::vector<KindInfo> intersectionKinds();
std::vector<KindInfo> tangentKinds(); // points of contact
std::vector<KindInfo> arcKinds();
std::vector<KindInfo> transformKinds();
std::vector<KindInfo> lineKinds();             // segments, lines, rays, polygons
std::vector<KindInfo> lineConstructionKinds(); // perpendiculars, bisectors, tangents …
std::vector<KindInfo> circleKinds();

// --- checks of degenerate entries ----------------------------------------------------------

// The two points are distinct, or one of them does not compute (reported elsewhere).
bool distinct(const Positions& at, const JsonObject& e, const char* f1, const char* f2);
// The three points make a triangle, or they are not three computed points.
bool triangle(const Positions& at, const QStringList& vertices);
bool verticesMakeATriangle(const Positions& at, const PlaneRecord& record, const JsonObject& e);

} // namespace kinds

namespace evaluation {

using std::nullopt;
using std::optional;

// The inputs of one entry, read from the positions evaluated so far.
class Inputs {
public:
    explicit Inputs(const Positions& positions) : at(positions) {}

    const Positions& at;

    optional<QPointF> P(const JsonObject& e, const char* field) const
    {
        return at.point(e.value(QString::fromLatin1(field)).toString());
    }
    optional<LineGeometry> L(const JsonObject& e, const char* field) const
    {
        const auto it = at.lines.constFind(e.value(QString::fromLatin1(field)).toString());
        return it == at.lines.constEnd() ? nullopt : optional<LineGeometry>(*it);
    }
    optional<CircleGeometry> C(const QString& name) const
    {
        const auto it = at.circles.constFind(name);
        return it == at.circles.constEnd() ? nullopt : optional<CircleGeometry>(*it);
    }
    optional<CircleGeometry> C(const JsonObject& e, const char* field) const
    {
        return C(e.value(QString::fromLatin1(field)).toString());
    }
    static double num(const JsonObject& e, const char* field, double fallback = 0)
    {
        return e.value(QString::fromLatin1(field)).toDouble(fallback);
    }
    optional<std::array<QPointF, 3>> triangle(const JsonObject& e) const
    {
        const QStringList v = namesIn(e.value(u"vertices"));
        if (v.size() != 3)
            return nullopt;
        const auto a = at.point(v[0]), b = at.point(v[1]), c = at.point(v[2]);
        if (!a || !b || !c)
            return nullopt;
        return std::array<QPointF, 3>{*a, *b, *c};
    }
    // The index of the vertex named by "opposite" among the vertices, 0 when it is none of them.
    int oppositeIndex(const JsonObject& e) const
    {
        const int k = int(namesIn(e.value(u"vertices")).indexOf(e.value(u"opposite").toString()));
        return k < 0 ? 0 : k;
    }
};

// The line through a towards b, when both compute.
inline optional<LineGeometry> through(optional<QPointF> a, optional<QPointF> b)
{
    return a && b ? optional<LineGeometry>({*a, *b}) : nullopt;
}

// Incentre (or excentre opposite vertex `opposite`, 0..2) of a triangle (KindsCentres.cpp).
optional<QPointF> inOrEx(const std::array<QPointF, 3>& t, int opposite);
// The point of contact of the tangent from `p` on branch `which` (KindsTangents.cpp).
optional<QPointF> tangentPoint(QPointF p, const CircleGeometry& c, int which);

} // namespace evaluation

} // namespace brivo::figures::construction
