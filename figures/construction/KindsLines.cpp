// Segments, lines and rays through two points, lines through several points, and polygons.
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using evaluation::through;
using std::nullopt;
using std::optional;
using writing::LineHandle;
using writing::RecordWriting;

// The written points of fields `a` and `b`, nothing when either is not written.
optional<LineHandle> writtenPair(RecordWriting& w, const JsonObject& e, const char* a, const char* b)
{
    // Both named points must be written; the handle then runs from field `a` to field `b`.
    return w.written(RecordWriting::field(e, a)) && w.written(RecordWriting::field(e, b))
               ? optional<LineHandle>({w.N(e, a), w.N(e, b)})
               : nullopt;
}

// --- segment, line -----------------------------------------------------------------------------

optional<LineGeometry> twoPoints(const Inputs& in, const JsonObject& e)
{
    // Segment and line share this geometry; they differ only in role and stroke in the table
    // below.
    return through(in.P(e, "p1"), in.P(e, "p2"));
}

// The solved geometry is not needed because the handle ends are just the two referenced points.
optional<LineHandle> writeTwoPoints(RecordWriting& w, const JsonObject& e, const LineGeometry&)
{
    return writtenPair(w, e, "p1", "p2");
}

bool twoPointsSound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    // A segment or line is sound only when its endpoints are distinct positions.
    return distinct(at, e, "p1", "p2");
}

// --- ray ---------------------------------------------------------------------------------------

optional<LineGeometry> ray(const Inputs& in, const JsonObject& e)
{
    // The origin comes first, so the ray's first defining point is its start.
    return through(in.P(e, "origin"), in.P(e, "through"));
}

optional<LineHandle> writeRay(RecordWriting& w, const JsonObject& e, const LineGeometry&)
{
    return writtenPair(w, e, "origin", "through");
}

bool raySound(const Positions& at, const PlaneRecord&, const JsonObject& e)
{
    // The origin and the through point must be distinct positions.
    return distinct(at, e, "origin", "through");
}

// --- lineThrough: through the two of its points farthest apart ---------------------------------

optional<LineGeometry> lineThrough(const Inputs& in, const JsonObject& e)
{
    // The names listed under "points"; each pair is compared once.
    const QStringList names = namesIn(e.value(u"points"));
    optional<QPointF> best1, best2;
    // Starting below zero makes the first pair with both positions win, even when they coincide.
    double best = -1;
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j) {
            const auto p = in.at.point(names[i]), q = in.at.point(names[j]);
            // Names without a position are skipped; the strict comparison keeps the earliest pair
            // on ties.
            if (p && q && geo::dist(*p, *q) > best) {
                best = geo::dist(*p, *q);
                best1 = p, best2 = q;
            }
        }
    // With fewer than two resolved points both stay empty and are passed on as such.
    return through(best1, best2);
}

optional<LineHandle> writeLineThrough(RecordWriting& w, const JsonObject& e, const LineGeometry& g)
{
    QString a, b;
    // The two names are recovered by exact equality with the solved positions, so `g` must come
    // from those same positions; the first name matching `g.a` is taken and a later one is tested
    // against `g.b` instead.
    for (const QString& n : namesIn(e.value(u"points")))
        if (w.solved().points.value(n) == g.a && a.isEmpty())
            a = n;
        else if (w.solved().points.value(n) == g.b && b.isEmpty())
            b = n;
    // Both recovered names must be written; an unmatched end leaves its name empty and the check
    // fails.
    return w.written(a) && w.written(b) ? optional<LineHandle>({w.S(a), w.S(b)}) : nullopt;
}

} // namespace

// Polygon carries no line functions, only a stroke; "points" takes 2 to 64 references and
// "vertices" 3 to 64.
std::vector<KindInfo> lineKinds()
{
    return {
        shapeKind("segment", Role::Segment, "segment", "s", {ref("p1"), ref("p2"), flag("visible")},
                  {.line = twoPoints, .writeLine = writeTwoPoints, .stroke = Stroke::Segment, .sound = twoPointsSound}),
        shapeKind("line", Role::Line, "line", "l", {ref("p1"), ref("p2"), flag("visible")},
                  {.line = twoPoints, .writeLine = writeTwoPoints, .stroke = Stroke::Line, .sound = twoPointsSound}),
        shapeKind("ray", Role::Ray, "ray", "r", {ref("origin"), ref("through"), flag("visible")},
                  {.line = ray, .writeLine = writeRay, .stroke = Stroke::Ray, .sound = raySound}),
        shapeKind("lineThrough", Role::LineConstruction, "line", "l", {refs("points", 2, 64)},
                  {.line = lineThrough, .writeLine = writeLineThrough, .stroke = Stroke::Line}),
        shapeKind("polygon", Role::Polygon, "polygon", "poly", {refs("vertices", 3, 64)}, {.stroke = Stroke::Polygon}),
    };
}

} // namespace brivo::figures::construction::kinds
