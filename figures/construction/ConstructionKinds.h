// The kinds of entries of a plane figure record: for each kind, the role of the object it
// makes, its category, the prefix of its scene id and the schema of its fields (which fields
// name other entries and what those entries must be, which fields are numbers and their range).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace brivo::figures::construction {

// What an entry makes.
enum class Role { Point, Segment, Line, Ray, LineConstruction, Polygon, Circle };

// What a referenced entry must be.
enum class RefRole {
    Point,
    LineLike,       // segments, lines, rays and line constructions
    Circle,
    LineOrCircle,
    Segment,
    AnyShape,
    Existing,
};

enum class FieldType {
    Ref,            // the name of another entry
    RefList,        // a list of names (count in minCount..maxCount)
    Number,         // a finite number in the range given by `range`
    NumberList,     // finite numbers
    Bit,            // 0 or 1
    Choice,         // one of `choices` (strings)
    BranchOrOn,     // 0, 1 or "on"
    Bool,
    Distance,       // a distance object (circleRadius, segmentLength or literal)
};

enum class Range { Finite, Unit, OpenUnit, Positive };

struct FieldRule {
    const char* name;
    FieldType type;
    bool optional = false;
    RefRole role = RefRole::Point;
    Range range = Range::Finite;
    int minCount = 0;
    int maxCount = 0;
    QStringList choices = {};
};

struct KindInfo {
    QString kind;
    bool point = true;          // an entry of `points`, else of `shapes`
    Role role = Role::Point;
    QString category;
    QString prefix;             // of the scene id
    std::vector<FieldRule> fields;
};

class ConstructionKinds {
public:
    /// The kind, or nullptr when no such kind exists.
    static const KindInfo* find(const QString& kind);
    static const std::vector<KindInfo>& all();
    /// Whether an entry making `role` may stand where `wanted` is asked for.
    static bool fits(Role role, RefRole wanted);
    /// Vietnamese name of a required role and of a role, for messages.
    static QString describe(RefRole wanted);
    static QString roleName(Role role);
    static bool isLineLike(Role role);
};

} // namespace brivo::figures::construction
