// The kinds of entries of a plane figure record, one table row per kind: the role of the object
// it makes, its category, the prefix of its scene id, the schema of its fields (which fields
// name other entries and what those entries must be, which fields are numbers and their range),
// and how an entry of the kind is evaluated, written as figure code and checked. The rows are
// grouped by family in Kinds*.cpp.
#pragma once

#include "common/JsonValue.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::figures::construction {

// What an entry makes.
enum class Role { Point, Segment, Line, Ray, LineConstruction, Polygon, Circle };

// What a referenced entry must be.
enum class RefRole {
    Point,
    LineLike, // segments, lines, rays and line constructions
    Circle,
    LineOrCircle,
    Segment,
    AnyShape,
    Existing,
};

enum class FieldType {
    Ref,        // the name of another entry
    RefList,    // a list of names (count in minCount..maxCount)
    Number,     // a finite number in the range given by `range`
    NumberList, // finite numbers
    Bit,        // 0 or 1
    Choice,     // one of `choices` (strings)
    BranchOrOn, // 0, 1 or "on"
    Bool,
    Distance, // a distance object (circleRadius, segmentLength or literal)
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

// How a shape entry is drawn in figure code.
enum class Stroke {
    None,       // point entries
    Polygon,    // "dagiac", its sides counted as drawn segments
    Segment,    // "doan", unless a polygon side or an earlier segment draws it already
    Circle,     // "tron"
    Line,       // "duong"
    Ray,        // "tia"
    DashedLine, // "duong … dut"
};

struct LineGeometry;
struct CircleGeometry;
struct Positions;
class PlaneRecord;
namespace evaluation {
class Inputs;
}
namespace writing {
class RecordWriting;
struct LineHandle;
struct CircleHandle;
} // namespace writing

// Evaluation: the position from the inputs evaluated so far; nothing when an input is missing
// or the construction is degenerate there.
using EvaluatePoint = std::optional<QPointF> (*)(const evaluation::Inputs& in, const JsonObject& e);
using EvaluateLine = std::optional<LineGeometry> (*)(const evaluation::Inputs& in, const JsonObject& e);
using EvaluateCircle = std::optional<CircleGeometry> (*)(const evaluation::Inputs& in, const JsonObject& e);
// Figure code: a point as a construction of points already written (empty when its inputs are
// not written: the point is then written at its solved place); a line as two written points on
// it and a circle as its centre and radius (nothing when the inputs are not written: then both
// are written at their solved places).
using WritePoint = QString (*)(writing::RecordWriting& w, const JsonObject& e, QPointF at);
using WriteLine = std::optional<writing::LineHandle> (*)(writing::RecordWriting& w, const JsonObject& e, const LineGeometry& g);
using WriteCircle = std::optional<writing::CircleHandle> (*)(writing::RecordWriting& w, const JsonObject& e,
                                                             const CircleGeometry& g);
// The right angle a written point makes, marked; `name` is the point's code name.
using MarkRightAngle = void (*)(writing::RecordWriting& w, const JsonObject& e, const QString& name);
// Verification: false when the entry is degenerate or inconsistent.
using CheckSound = bool (*)(const Positions& at, const PlaneRecord& record, const JsonObject& e);

// The aspects of a kind. A point kind has `point`, a line-like kind `line`, a circle kind
// `circle`; polygons are evaluated from their vertices. Unset aspects do nothing.
struct KindAspects {
    EvaluatePoint point = nullptr;
    EvaluateLine line = nullptr;
    EvaluateCircle circle = nullptr;
    WritePoint writePoint = nullptr;
    WriteLine writeLine = nullptr;
    WriteCircle writeCircle = nullptr;
    Stroke stroke = Stroke::None;
    const char* helperTag = "p"; // code names of helper entries: "_p1", "_p2", …
    bool extendsSides = false;   // drawn sides that stop short of the point are extended dashed
    MarkRightAngle markRightAngle = nullptr;
    CheckSound sound = nullptr;
};

struct KindInfo {
    QString kind;
    bool point = true; // an entry of `points`, else of `shapes`
    Role role = Role::Point;
    QString category;
    QString prefix; // of the scene id
    std::vector<FieldRule> fields;
    KindAspects aspects;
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
