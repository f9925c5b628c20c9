/*
 * Joins the kind rows of every family into one table and answers lookups by kind name and
 * questions of role compatibility. all() builds the table once, on first use, from the family
 * functions in a fixed order. find() indexes that table by name through a hash of pointers into
 * it; the pointers stay valid because the table never changes after it is built. The kinds helpers
 * serve as sound checks: they pass when a point they need has no position, so only a degenerate
 * construction whose points are placed fails.
 */
#include "figures/construction/ConstructionKinds.h"

#include "figures/construction/KindFamilies.h"

#include <QHash>

namespace brivo::figures::construction {
namespace {

// Each family function returns its rows by value; the rows are moved into one vector in family
// order, so all() lists point kinds first and circle kinds last.
std::vector<KindInfo> buildTable()
{
    std::vector<KindInfo> t;
    for (auto family : {kinds::pointKinds, kinds::centreKinds, kinds::intersectionKinds, kinds::tangentKinds, kinds::arcKinds,
                        kinds::transformKinds, kinds::lineKinds, kinds::lineConstructionKinds, kinds::circleKinds})
        for (KindInfo& k : family())
            t.push_back(std::move(k));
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
    // Built from all() on the first call to find(); if two rows shared a name, insert would keep
    // the later one.
    static const QHash<QString, const KindInfo*> byName = [] {
        QHash<QString, const KindInfo*> out;
        for (const KindInfo& k : all())
            out.insert(k.kind, &k);
        return out;
    }();
    // An unknown name gives nullptr.
    return byName.value(kind, nullptr);
}

bool ConstructionKinds::isLineLike(Role role)
{
    return role == Role::Segment || role == Role::Line || role == Role::Ray || role == Role::LineConstruction;
}

bool ConstructionKinds::fits(Role role, RefRole wanted)
{
    switch (wanted) {
    case RefRole::Point:
        return role == Role::Point;
    case RefRole::LineLike:
        return isLineLike(role);
    case RefRole::Circle:
        return role == Role::Circle;
    case RefRole::LineOrCircle:
        return isLineLike(role) || role == Role::Circle;
    case RefRole::Segment:
        return role == Role::Segment;
    case RefRole::AnyShape:
        // Every role except Point counts as a shape, polygons and circles included.
        return role != Role::Point;
    case RefRole::Existing:
        // Existing accepts every role.
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

QString ConstructionKinds::describe(RefRole wanted)
{
    switch (wanted) {
    case RefRole::Point:
        return QStringLiteral("point");
    case RefRole::LineLike:
        return QStringLiteral("line");
    case RefRole::Circle:
        return QStringLiteral("circle");
    case RefRole::LineOrCircle:
        return QStringLiteral("line|circle");
    case RefRole::Segment:
        return QStringLiteral("segment");
    case RefRole::AnyShape:
        return QStringLiteral("shape");
    case RefRole::Existing:
        return QStringLiteral("any");
    }
    return {};
}

QString ConstructionKinds::roleName(Role role)
{
    // Indexed by the enum's value, so this list must follow the order of Role.
    static const char* names[] = {"point", "segment", "line", "ray", "lineConstruction", "polygon", "circle"};
    return QString::fromLatin1(names[int(role)]);
}

namespace kinds {

// Passes when either named point has no position; otherwise the two points must be more than 1e-9
// apart.
bool distinct(const Positions& at, const JsonObject& e, const char* f1, const char* f2)
{
    const auto a = at.point(e.value(QString::fromLatin1(f1)).toString()),
               b = at.point(e.value(QString::fromLatin1(f2)).toString());
    return !a || !b || geo::dist(*a, *b) > 1e-9;
}

bool triangle(const Positions& at, const QStringList& v)
{
    // A list that is not exactly three names, or that names an unplaced point, is not judged here
    // and passes.
    if (v.size() != 3 || !at.points.contains(v[0]) || !at.points.contains(v[1]) || !at.points.contains(v[2]))
        return true;
    return !geo::collinear(at.points.value(v[0]), at.points.value(v[1]), at.points.value(v[2]));
}

// The record argument is unused; only the vertices field is checked.
bool verticesMakeATriangle(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    return triangle(at, namesIn(e.value(u"vertices")));
}

} // namespace kinds

} // namespace brivo::figures::construction
