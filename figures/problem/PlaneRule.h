// A reading rule of the plane catalogue: a pattern, the literal tokens any match must
// contain, and the handler that turns one match into intents.
#pragma once

#include "figures/problem/ProblemTypes.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <initializer_list>
#include <optional>

namespace brivo::figures::problem {

// The line a point was taken on: a side or segment (both ends), a ray from `a` through `b`,
// the ray opposite to ray a→b, a line through a and b, or a named line ("d", "xy") in `a`.
struct Carrier {
    enum class Kind { Segment, Ray, OppositeRay, Line, NamedLine };
    Kind kind = Kind::Segment;
    QString a, b;
    QString lineRef() const { return kind == Kind::NamedLine ? a : a + b; }
};

// What the rules have read so far; handlers consult it (the triangle an altitude belongs to,
// the circle a tangent touches) and add to it.
struct RuleContext {
    QString problem;
    QStringList triangles;              // vertex labels, e.g. "ABC"
    QStringList circles;                // circle names (their centres)
    QStringList trapezoids;             // vertex labels, bases first and third side
    QSet<QString> defined;              // point names some intent defines
    QHash<QString, int> pointsOnCircle; // how many points were put on each circle
    QSet<QString> placedOnCircle;       // points some rule put on a circle
    QStringList quads;                  // vertex labels of named quadrilaterals
    QStringList angles;                 // angles given by their rays, e.g. "xOy"
    QHash<QString, double> angleSizes;  // their sizes in degrees
    QStringList namedLines;             // lines known by a lower-case name ("d", "xy", "Ox")
    QHash<QString, Carrier> carriers;   // points taken on a line, by name
    QHash<QString, int> pointsOnLine;   // how many points were put on each carrier
    QSet<QString> provisional;          // free points a later, stronger definition may replace
    QSet<QString> settled;              // points on a carrier that a condition fixed; read once
    // Set by a handler that read every condition of its clause ("… sao cho AD = AB"); a clause
    // stating a condition counts as understood only then.
    bool conditionRead = false;

    /// True when some rule placed the point: defined, a vertex of a named shape, a circle's centre.
    bool knows(const QString& point) const;
    /// True when no rule has defined the point yet, or only placed it for a later rule to replace.
    bool fresh(const QString& point) const { return !defined.contains(point) || provisional.contains(point); }
    QString onlyCircle() const { return circles.size() == 1 ? circles.front() : QString(); }
    // The circle a clause names when it is known, the only circle when it names none, else empty.
    QString circleNamed(const QString& named) const
    {
        return named.isEmpty() ? onlyCircle() : circles.contains(named) ? named : QString();
    }
    // Two distinct known circles: those named, or the last two when none are named; false when
    // there are no such two.
    bool twoCircles(QString& c1, QString& c2) const;
    // The triangle having `vertex` among its vertices, or the only triangle.
    QString triangleWith(const QString& vertex) const;
};

using RuleHandler = std::function<void(const QRegularExpressionMatch&, RuleContext&, std::vector<Intent>&)>;

/// Tangents from `from` touching the circle at `touches` (the circle named, or the only one);
/// `from` becomes a point outside the circle unless a rule placed it already.
void tangentsFrom(const QString& from, const QStringList& touches, const QString& named, RuleContext& ctx,
                  std::vector<Intent>& out);
/// "Kẻ các tiếp tuyến AB, AC (với (O))": captures two segments and the circle; their common end is
/// the outside point.
void tangentsNamed(const QRegularExpressionMatch& m, RuleContext& ctx, std::vector<Intent>& out);

/// Reads the carrier of "trên tia đối của tia MA", "cạnh BC", "tia Ox", "đường thẳng d": a ray
/// named like Ox or a line named like d is drawn (its intents go to `out`) when it is new.
std::optional<Carrier> readCarrier(const QString& word, const QString& name, RuleContext& ctx, std::vector<Intent>& out);
/// Where a point taken on the carrier with no condition goes; `k` counts the points already there.
Intent defaultOnCarrier(const QString& point, const Carrier& c, int k);

// The bands of the catalogue, in the order they run: each band reads what the bands before it
// placed.
enum class RuleBand {
    Figures,       // the figures given outright: polygons, their diagonals and centres, given points
    Frames,        // centres named in turn, angle pairs, crossing lines, named angles
    Circles,       // circles given or drawn on the figure, chords, diameters, centres of a triangle
    Constructions, // points and lines built on the figure: feet, tangents, points on sides and circles
    Secants,       // secants, lines through constructed points, points on extensions or at a distance
    Meets,         // tangents from a point, midpoints, intersections of what is already drawn
    Fallbacks,     // connections and free points, for what no other rule placed
};

// When a rule runs: its band, then its step within the band (0 first). Rules of the same band and
// step run in catalogue order: the order of the families, then the order of each table.
struct RulePriority {
    RuleBand band = RuleBand::Fallbacks;
    int step = 0;
    constexpr bool runsBefore(const RulePriority& o) const { return band != o.band ? band < o.band : step < o.step; }
    friend constexpr bool operator==(const RulePriority&, const RulePriority&) = default;
};

struct PlaneRule {
    QString id;
    RulePriority priority;
    bool english = false;
    QStringList tokens; // case-folded literals; a rule whose tokens are absent is skipped
    QRegularExpression pattern;
    RuleHandler handler;
};

// A rule as written in the catalogue tables, before compilation.
struct PlaneRuleSource {
    const char* id; // unique in the catalogue, camelCase
    RulePriority priority;
    bool english;
    const char16_t* tokens;  // "|"-separated; any one present lets the rule run
    const char16_t* pattern; // with the placeholders of expandRulePattern
    RuleHandler handler;
};

/// Expands the name placeholders of a rule pattern: {P} one point, {S} a two-point segment,
/// {T} three points, {Q} four points, {C} a circle written "(O)" or "(O; R)", {L} a list of
/// points, {LS} a list of segments. Each placeholder is one capture group; "{S:side}" names it, so
/// that the handler reads m.captured(u"side"), as the rule tables do for every group.
QString expandRulePattern(const QString& pattern);

/// Splits "B'C1" into {"B'", "C1"}.
QStringList splitPointNames(const QString& joined);
/// True when every item is one point name that no rule has defined yet (RuleContext::fresh).
bool freshPoints(const QStringList& points, const RuleContext& ctx);
/// Appends the intent and records its name as defined.
void define(const Intent& i, RuleContext& ctx, std::vector<Intent>& out);
/// Records a circle's name once.
void noteCircle(const QString& name, RuleContext& ctx);
/// Splits "M, N và P" (or "AB, AC") into its items.
QStringList splitNameList(const QString& list);

// Intent builders used by the rule tables.
Intent shapeIntent(const QString& shape, const QStringList& labels, const QString& variant);
Intent pointIntent(const QString& name, const QString& kind, const QStringList& refs, int which = 0, double number = 0);
Intent circleIntent(const QString& name, const QString& kind, const QStringList& refs, double number = 0);
Intent lineIntent(const QString& name, const QString& kind, const QStringList& refs);
Intent connectIntent(const QString& a, const QString& b, const QString& style = QStringLiteral("segment"));

/// The tables of a family one after the other, in the order given.
std::vector<PlaneRuleSource> joinRuleTables(std::initializer_list<std::vector<PlaneRuleSource>> tables);

// The rule families.
std::vector<PlaneRuleSource> shapeRuleSources();
std::vector<PlaneRuleSource> pointRuleSources();
std::vector<PlaneRuleSource> circleRuleSources();
std::vector<PlaneRuleSource> lineRuleSources();
std::vector<PlaneRuleSource> rayRuleSources();
std::vector<PlaneRuleSource> conditionRuleSources();
std::vector<PlaneRuleSource> transformRuleSources();
std::vector<PlaneRuleSource> notableRuleSources();
std::vector<PlaneRuleSource> secantRuleSources();
std::vector<PlaneRuleSource> tangentRuleSources();
std::vector<PlaneRuleSource> footRuleSources();
std::vector<PlaneRuleSource> meetRuleSources();
std::vector<PlaneRuleSource> placementRuleSources();
std::vector<PlaneRuleSource> circleSetRuleSources();

} // namespace brivo::figures::problem
