// The table of construction kinds: every row has the aspects its role needs, and a record with
// an entry of every kind is written as figure code whose points compile to where the record's
// evaluator puts them.
#include "common/JsonParser.h"
#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PositionEvaluator.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/language/FigureCompiler.h"

#include <QSet>

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

// Checks the kind table row by row. Each kind name must appear once, and `find` must return the
// very row `all()` yields. Whether each aspect hook is present must follow from the row's role, so
// a new row with a wrong role or a missing hook fails here.
TEST(ConstructionKindsTest, EveryRowHasTheAspectsOfItsRole)
{
    // Kinds seen so far in the loop, to catch a name listed twice.
    QSet<QString> names;
    for (const KindInfo& k : ConstructionKinds::all()) {
        const std::string kind = k.kind.toStdString();
        EXPECT_FALSE(names.contains(k.kind)) << kind << " twice";
        names.insert(k.kind);
        // Compares addresses, not contents, so `find` must hand back a pointer to the same row
        // that `all()` iterates over.
        EXPECT_EQ(ConstructionKinds::find(k.kind), &k) << kind;
        const KindAspects& a = k.aspects;
        // The `point` flag and the Point role must agree in both directions.
        EXPECT_EQ(k.point, k.role == Role::Point) << kind;
        // A point evaluator is present exactly on point kinds.
        EXPECT_EQ(a.point != nullptr, k.point) << kind;
        // Roles that isLineLike accepts need both a line evaluator and a line writer; circles
        // follow the same rule with their own pair of hooks below.
        EXPECT_EQ(a.line != nullptr, ConstructionKinds::isLineLike(k.role)) << kind;
        EXPECT_EQ(a.writeLine != nullptr, ConstructionKinds::isLineLike(k.role)) << kind;
        EXPECT_EQ(a.circle != nullptr, k.role == Role::Circle) << kind;
        EXPECT_EQ(a.writeCircle != nullptr, k.role == Role::Circle) << kind;
        // Only free points are written as coordinates; every other point is a construction.
        EXPECT_EQ(a.writePoint != nullptr, k.point && k.kind != u"free") << kind;
        // Stroke follows the role: point kinds have none, circles use the circle stroke, and
        // polygons use the polygon stroke. Any other non-point role must use a stroke other than
        // these three.
        EXPECT_EQ(a.stroke == Stroke::None, k.point) << kind;
        EXPECT_EQ(a.stroke == Stroke::Circle, k.role == Role::Circle) << kind;
        EXPECT_EQ(a.stroke == Stroke::Polygon, k.role == Role::Polygon) << kind;
        // `extendsSides` and `markRightAngle` may only be set on point kinds.
        EXPECT_TRUE(k.point || (!a.extendsSides && !a.markRightAngle)) << kind;
    }
    // Unknown and empty names both give nullptr rather than some default row.
    EXPECT_EQ(ConstructionKinds::find(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(ConstructionKinds::find(QString()), nullptr);
}

// Free points at whole coordinates, so that their written coordinates are exact.
const char* const kEveryKind = R"({"version": 1, "points": [
    {"name": "A", "kind": "free", "x": 0, "y": 0},
    {"name": "B", "kind": "free", "x": 6, "y": 0},
    {"name": "C", "kind": "free", "x": 2, "y": 4},
    {"name": "D", "kind": "free", "x": 7, "y": 3},
    {"name": "E", "kind": "free", "x": -3, "y": 1},
    {"name": "M", "kind": "midpoint", "p1": "A", "p2": "B"},
    {"name": "Pb", "kind": "onPerpBisector", "p1": "A", "p2": "C", "t": 1.5},
    {"name": "Sg", "kind": "onSegment", "segmentId": "sAB", "t": 0.25},
    {"name": "Ln", "kind": "onLine", "lineId": "lAC", "t": 1.3},
    {"name": "Oc", "kind": "onCircle", "circleId": "c1", "theta": 0.7},
    {"name": "H", "kind": "perpFoot", "from": "C", "onLine": "sAB"},
    {"name": "O", "kind": "circumcenter", "vertices": ["A", "B", "C"]},
    {"name": "I", "kind": "incenter", "vertices": ["A", "B", "C"]},
    {"name": "G", "kind": "centroid", "vertices": ["A", "B", "C"]},
    {"name": "Ho", "kind": "orthocenter", "vertices": ["A", "B", "C"]},
    {"name": "J", "kind": "excenter", "vertices": ["A", "B", "C"], "opposite": "B"},
    {"name": "Mx", "kind": "mixtilinearPoint", "vertices": ["A", "B", "C"], "which": "touch"},
    {"name": "X", "kind": "intersection", "ref1": "lAC", "ref2": "pD"},
    {"name": "X2", "kind": "intersection", "ref1": "pbAB", "ref2": "c3", "branch": 1},
    {"name": "Y", "kind": "secondIntersection", "line": "rBC", "circle": "c3", "other": "B"},
    {"name": "Z", "kind": "circleIntersection", "c1": "c1", "c2": "c4", "which": 0},
    {"name": "Z2", "kind": "circleSecondIntersection", "c1": "c1", "c2": "c4", "exclude": "Z"},
    {"name": "T", "kind": "tangencyPoint", "circle": "c1", "onLine": "tg"},
    {"name": "Te", "kind": "tangentPointExt", "from": "E", "circle": "c1", "which": 1},
    {"name": "K1", "kind": "commonTangentPoint", "circles": ["c1", "c2"], "on": 0, "variant": "external", "side": 0},
    {"name": "K2", "kind": "commonTangentPoint", "circles": ["c1", "c2"], "on": 1, "variant": "internal", "side": 1},
    {"name": "Am", "kind": "arcMidpoint", "circle": "c3", "a": "A", "b": "B", "notContaining": "C"},
    {"name": "Oa", "kind": "onArc", "circle": "c3", "a": "A", "b": "B", "mode": "major", "t": 0.3},
    {"name": "Rp", "kind": "reflectPoint", "of": "C", "through": "M"},
    {"name": "Rl", "kind": "reflectLine", "of": "C", "through": "abA"},
    {"name": "Pd", "kind": "pointAtDistance", "from": "A", "through": "B",
     "distance": {"kind": "segmentLength", "p1": "A", "p2": "C", "scale": 0.5}, "origin": "from"},
    {"name": "Af", "kind": "affine", "points": ["A", "B"], "weights": [0.5, 0.5], "rot": [-0.8660254037844386, 0.8660254037844386],
     "awayFrom": "C"}
  ], "shapes": [
    {"name": "sAB", "kind": "segment", "p1": "A", "p2": "B"},
    {"name": "lAC", "kind": "line", "p1": "A", "p2": "C"},
    {"name": "rBC", "kind": "ray", "origin": "B", "through": "C"},
    {"name": "pD", "kind": "perpendicular", "throughPoint": "D", "toLine": "sAB"},
    {"name": "paD", "kind": "parallel", "throughPoint": "D", "toLine": "lAC"},
    {"name": "pbAB", "kind": "perpBisector", "p1": "A", "p2": "B"},
    {"name": "abA", "kind": "angleBisector", "p1": "B", "vertex": "A", "p2": "C"},
    {"name": "ltAMB", "kind": "lineThrough", "points": ["A", "M", "B"]},
    {"name": "c1", "kind": "circleCR", "center": "A", "radius": 2},
    {"name": "c2", "kind": "circleCP", "center": "B", "surfacePoint": "D"},
    {"name": "c3", "kind": "circle3", "p1": "A", "p2": "B", "p3": "C"},
    {"name": "c4", "kind": "circleDiameter", "p1": "A", "p2": "C"},
    {"name": "ci", "kind": "incircle", "vertices": ["A", "B", "C"]},
    {"name": "ce", "kind": "excircle", "vertices": ["A", "B", "C"], "opposite": "C"},
    {"name": "rad", "kind": "radicalAxis", "circle1": "c1", "circle2": "c2"},
    {"name": "tg", "kind": "tangent", "throughPoint": "E", "toCircle": "c1", "branch": 0},
    {"name": "poly", "kind": "polygon", "vertices": ["A", "B", "C"]}
  ]})";

// Parses a record with one entry per kind and checks that it covers the table. It evaluates every
// entry, writes the record as figure code, compiles that code, and compares each compiled point
// with the evaluator's position to within 1e-6.
TEST(ConstructionKindsTest, EveryKindIsWrittenWhereItIsEvaluated)
{
    // A parse failure of kEveryKind aborts the test with the parser's error text.
    const JsonParseResult parsed = parseJson(QByteArray(kEveryKind));
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const PlaneRecord record = PlaneRecord::fromJson(*parsed.value);
    QSet<QString> kinds;
    // Kinds of all entries, points and shapes alike, so the next loop can name any table kind that
    // has no entry; a kind added to the table without an entry in kEveryKind fails here.
    for (const JsonObject* e : record.entries())
        kinds.insert(PlaneRecord::kindOf(*e));
    for (const KindInfo& k : ConstructionKinds::all())
        EXPECT_TRUE(kinds.contains(k.kind)) << "no entry of kind " << k.kind.toStdString();

    // The evaluator takes names in dependency order, so a cycle or an unresolved reference stops
    // the test here with the order's message.
    const EntryOrder order = DependencyOrder::of(record);
    ASSERT_TRUE(order.ok) << order.message.toStdString();
    const Positions at = PositionEvaluator::evaluate(record, order.names);
    // Every entry must evaluate; the names that failed are printed separated by spaces.
    EXPECT_TRUE(at.failed.isEmpty()) << at.failed.join(u' ').toStdString();

    // Written with an empty intent list, so the code depends on the record alone.
    const WrittenFigure written = RecordCodeWriter::write(record, {});
    const CompiledFigure f = compileFigureCode(written.code);
    // On compile errors the whole written code is printed as well, to see which line broke.
    ASSERT_TRUE(f.errs.empty()) << f.errorTexts().join(u' ').toStdString() << "\n" << written.code.toStdString();
    for (const JsonObject& e : record.points) {
        const QString name = PlaneRecord::nameOf(e);
        // Asserted, because `value()` on a missing name would yield a default point and a
        // misleading comparison below.
        ASSERT_TRUE(at.points.contains(name)) << name.toStdString();
        // The writer may give a point a different name in the code, so the compiled point is
        // looked up through `written.names`.
        const auto p = f.point(written.names.value(name));
        ASSERT_TRUE(p.has_value()) << name.toStdString() << "\n" << written.code.toStdString();
        const QPointF expected = at.points.value(name);
        // The kind is printed next to the name, so a failing comparison points straight at the
        // construction.
        EXPECT_NEAR(p->x, expected.x(), 1e-6) << name.toStdString() << " (" << PlaneRecord::kindOf(e).toStdString() << ")";
        EXPECT_NEAR(p->y, expected.y(), 1e-6) << name.toStdString() << " (" << PlaneRecord::kindOf(e).toStdString() << ")";
    }
    // Derived points are constructions, not coordinates, so that they follow a dragged point.
    for (const JsonObject& e : record.points) {
        // Only derived points are checked. `f.free` holds the points the code places by
        // coordinates, the ones a drag can move.
        if (PlaneRecord::kindOf(e) != u"free") {
            EXPECT_FALSE(f.free.contains(written.names.value(PlaneRecord::nameOf(e)))) << PlaneRecord::nameOf(e).toStdString();
        }
    }
}

} // namespace
} // namespace brivo::figures::construction
