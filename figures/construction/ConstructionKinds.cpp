#include "figures/construction/ConstructionKinds.h"

#include <algorithm>

namespace brivo::figures::construction {
namespace {

using T = FieldType;

FieldRule ref(const char* name, RefRole role = RefRole::Point, bool optional = false)
{
    return {name, T::Ref, optional, role};
}
FieldRule refs(const char* name, int minCount, int maxCount, RefRole role = RefRole::Point)
{
    return {name, T::RefList, false, role, Range::Finite, minCount, maxCount};
}
FieldRule number(const char* name, Range range = Range::Finite, bool optional = false)
{
    return {name, T::Number, optional, RefRole::Point, range};
}
FieldRule bit(const char* name, bool optional = false) { return {name, T::Bit, optional}; }
FieldRule choice(const char* name, QStringList choices, bool optional = false)
{
    return {name, T::Choice, optional, RefRole::Point, Range::Finite, 0, 0, std::move(choices)};
}
FieldRule flag(const char* name) { return {name, T::Bool, true}; }

KindInfo pointKind(const char* kind, const char* category, std::vector<FieldRule> fields, const char* prefix = "p")
{
    return {QString::fromLatin1(kind), true, Role::Point, QString::fromLatin1(category), QString::fromLatin1(prefix), std::move(fields)};
}
KindInfo shapeKind(const char* kind, Role role, const char* category, const char* prefix, std::vector<FieldRule> fields)
{
    return {QString::fromLatin1(kind), false, role, QString::fromLatin1(category), QString::fromLatin1(prefix), std::move(fields)};
}

std::vector<KindInfo> buildTable()
{
    const auto L = RefRole::LineLike;
    const auto C = RefRole::Circle;
    const QStringList arcModes{"minor", "major", "notContaining", "containing"};
    std::vector<KindInfo> t = {
        pointKind("free", "free", {number("x"), number("y")}),
        pointKind("midpoint", "derived", {ref("p1"), ref("p2"), flag("visible")}),
        pointKind("onPerpBisector", "derived", {ref("p1"), ref("p2"), number("t", Range::Finite, true)}),
        pointKind("onSegment", "onObject", {ref("segmentId", RefRole::Segment), number("t", Range::Unit)}),
        pointKind("onLine", "onObject", {ref("lineId", L), number("t"), ref("outsideCircle", C, true)}),
        pointKind("onCircle", "onObject", {ref("circleId", C), number("theta")}),
        pointKind("perpFoot", "derived", {ref("from"), ref("onLine", L)}),
        pointKind("circumcenter", "center", {refs("vertices", 3, 3)}),
        pointKind("incenter", "center", {refs("vertices", 3, 3)}),
        pointKind("centroid", "center", {refs("vertices", 3, 3)}),
        pointKind("orthocenter", "center", {refs("vertices", 3, 3)}),
        pointKind("excenter", "center", {refs("vertices", 3, 3), ref("opposite")}),
        pointKind("intersection", "intersection",
                  {ref("ref1", RefRole::LineOrCircle), ref("ref2", RefRole::LineOrCircle), bit("branch", true)}, "i"),
        pointKind("secondIntersection", "intersection", {ref("line", L), ref("circle", C), ref("other")}, "i"),
        pointKind("circleIntersection", "intersection", {ref("c1", C), ref("c2", C), bit("which")}, "i"),
        pointKind("circleSecondIntersection", "intersection", {ref("c1", C), ref("c2", C), ref("exclude")}, "i"),
        pointKind("tangencyPoint", "tangent", {ref("circle", C), ref("onLine", L)}),
        pointKind("tangentPointExt", "tangent", {ref("from"), ref("circle", C), bit("which")}),
        pointKind("arcMidpoint", "onObject",
                  {ref("circle", C), ref("a"), ref("b"), ref("notContaining", RefRole::Point, true),
                   ref("containing", RefRole::Point, true)}),
        pointKind("onArc", "onObject",
                  {ref("circle", C), ref("a"), ref("b"), choice("mode", arcModes), ref("ref", RefRole::Point, true),
                   number("t", Range::OpenUnit)}),
        pointKind("mixtilinearPoint", "center",
                  {refs("vertices", 3, 3), choice("which", {"center", "touch"}), ref("center", RefRole::Point, true)}),
        pointKind("reflectPoint", "transform", {ref("of"), ref("through")}),
        pointKind("reflectLine", "transform", {ref("of"), ref("through", L)}),
        pointKind("pointAtDistance", "derived",
                  {ref("from"), ref("through"), {"distance", T::Distance}, choice("origin", {"from"}, true)}),
        pointKind("commonTangentPoint", "tangent",
                  {refs("circles", 2, 2, C), bit("on"), choice("variant", {"external", "internal"}), bit("side")}),
        pointKind("affine", "transform",
                  {refs("points", 2, 8), {"weights", T::NumberList}, {"rot", T::NumberList, true},
                   ref("awayFrom", RefRole::Point, true)}),

        shapeKind("segment", Role::Segment, "segment", "s", {ref("p1"), ref("p2"), flag("visible")}),
        shapeKind("line", Role::Line, "line", "l", {ref("p1"), ref("p2"), flag("visible")}),
        shapeKind("ray", Role::Ray, "ray", "r", {ref("origin"), ref("through"), flag("visible")}),
        shapeKind("perpendicular", Role::LineConstruction, "line", "l", {ref("throughPoint"), ref("toLine", L), flag("visible")}),
        shapeKind("parallel", Role::LineConstruction, "line", "l", {ref("throughPoint"), ref("toLine", L)}),
        shapeKind("perpBisector", Role::LineConstruction, "line", "l", {ref("p1"), ref("p2"), flag("visible")}),
        shapeKind("angleBisector", Role::LineConstruction, "line", "l", {ref("p1"), ref("vertex"), ref("p2"), flag("visible")}),
        shapeKind("lineThrough", Role::LineConstruction, "line", "l", {refs("points", 2, 64)}),
        shapeKind("radicalAxis", Role::LineConstruction, "line", "l", {ref("circle1", C), ref("circle2", C)}),
        shapeKind("tangent", Role::LineConstruction, "line", "l",
                  {ref("throughPoint"), ref("toCircle", C), {"branch", T::BranchOrOn, true}, flag("visible")}),
        shapeKind("polygon", Role::Polygon, "polygon", "poly", {refs("vertices", 3, 64)}),
        shapeKind("circleCP", Role::Circle, "circle", "c", {ref("center"), ref("surfacePoint"), flag("visible")}),
        shapeKind("circle3", Role::Circle, "circle", "c", {ref("p1"), ref("p2"), ref("p3")}),
        shapeKind("circleDiameter", Role::Circle, "circle", "c", {ref("p1"), ref("p2"), flag("visible")}),
        shapeKind("circleCR", Role::Circle, "circle", "c", {ref("center"), number("radius", Range::Positive)}),
        shapeKind("incircle", Role::Circle, "circle", "c", {refs("vertices", 3, 3)}),
        shapeKind("excircle", Role::Circle, "circle", "c", {refs("vertices", 3, 3), ref("opposite")}),
    };
    return t;
}

} // namespace

const std::vector<KindInfo>& ConstructionKinds::all()
{
    static const std::vector<KindInfo> table = buildTable();
    return table;
}

const KindInfo* ConstructionKinds::find(const QString& kind)
{
    const auto& t = all();
    const auto it = std::find_if(t.begin(), t.end(), [&](const KindInfo& k) { return k.kind == kind; });
    return it == t.end() ? nullptr : &*it;
}

bool ConstructionKinds::isLineLike(Role role)
{
    return role == Role::Segment || role == Role::Line || role == Role::Ray || role == Role::LineConstruction;
}

bool ConstructionKinds::fits(Role role, RefRole wanted)
{
    switch (wanted) {
    case RefRole::Point: return role == Role::Point;
    case RefRole::LineLike: return isLineLike(role);
    case RefRole::Circle: return role == Role::Circle;
    case RefRole::LineOrCircle: return isLineLike(role) || role == Role::Circle;
    case RefRole::Segment: return role == Role::Segment;
    case RefRole::AnyShape: return role != Role::Point;
    case RefRole::Existing: return true;
    }
    return false;
}

QString ConstructionKinds::describe(RefRole wanted)
{
    switch (wanted) {
    case RefRole::Point: return QStringLiteral("point");
    case RefRole::LineLike: return QStringLiteral("line");
    case RefRole::Circle: return QStringLiteral("circle");
    case RefRole::LineOrCircle: return QStringLiteral("line|circle");
    case RefRole::Segment: return QStringLiteral("segment");
    case RefRole::AnyShape: return QStringLiteral("shape");
    case RefRole::Existing: return QStringLiteral("any");
    }
    return {};
}

QString ConstructionKinds::roleName(Role role)
{
    static const char* names[] = {"point", "segment", "line", "ray", "lineConstruction", "polygon", "circle"};
    return QString::fromLatin1(names[int(role)]);
}

} // namespace brivo::figures::construction
