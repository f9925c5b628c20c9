// The plane rule catalogue as a whole: every id of the catalogue has a rule at its priority, and a
// statement that a narrower rule reads is not read a second time by the general readings.
#include "figures/problem/PlaneRuleCatalogue.h"

#include <gtest/gtest.h>

#include <map>

namespace brivo::figures::problem {
namespace {

struct CatalogueId {
    const char* id;
    int priority;
};

// The catalogue ids and their priorities, in catalogue order.
constexpr CatalogueId kCatalogue[] = {
    {"congruentTriangleOpposite", 101}, {"triangle", 100}, {"hexagon", 100}, {"quad", 100},
    {"quad-diagonals", 99}, {"givenPoints", 99}, {"parallelogramOnSides", 99}, {"figuresOnSides", 99},
    {"quadCenter", 97}, {"collinear-points", 95}, {"centersDistrib", 91}, {"basicLinesAngles", 82},
    {"gocXOy", 77}, {"inscribed-square", 63}, {"quadFromPoints", 28}, {"arbitraryPoint", 5},
    {"interiorPoint", 30}, {"right-angle-vertex-circles", 76}, {"excenter", 76}, {"circle-center-radius-segment", 76},
    {"circleRadius", 75}, {"two-circles-tangent", 74}, {"circleTriangle", 74}, {"givenNamedCircle", 74},
    {"two-circles-meet", 74}, {"common-tangent", 73}, {"two-circles-center-radius-meet", 73}, {"concentricTangents", 72},
    {"curvilinearCircle", 72}, {"chord", 71}, {"incircleTangency", 71}, {"diameterCircleMeetsCircle", 71},
    {"perp-diameters", 70}, {"perp-chord-through-point", 70}, {"circleExternalPoint", 70}, {"inExCircleTangentBC", 69},
    {"externalPoint", 68}, {"externalPointAtRadius", 67}, {"altitude-diameter-circles", 67}, {"circle-diameter", 67},
    {"circumcircleNamedDistrib", 67}, {"givenDiameterCircle", 67}, {"multiDiameterCircles", 67}, {"diameter-circle-pairwise", 66},
    {"diameter-circle-cuts-sides", 66}, {"polygon-inscribed-circle", 66}, {"on-circle-point", 64}, {"arcMidpoint", 60},
    {"tangentCircleAtPoint", 60}, {"radius", 60}, {"circumcirclePairMeet", 59}, {"lineThroughPointCutsCircle", 59},
    {"circumcircleCutsLine", 58}, {"circleThroughTwoCutsSides", 58}, {"secant", 58}, {"circle-center-radius-cuts-sides", 57},
    {"diameterEndpoint", 56}, {"perpChordAtFoot", 49}, {"angleBisectorCutsCircleLine", 49}, {"angleBisectorCutsSideCircle", 48},
    {"line-circle-intersection", 47}, {"lineCutsLineAndCircle", 47}, {"parallelThroughCutsCircle", 46}, {"pairSecondIntersection", 46},
    {"diameterCircleSecant", 46}, {"circleCutsArcSecond", 45}, {"cutCirclesDistrib", 45}, {"tangentFromExt", 65},
    {"tangentLineNamedAtPoint", 64}, {"tangent-at", 63}, {"tangent-ray", 63}, {"tangentAtCutsLines", 62},
    {"tangentTwoSidesCircle", 61}, {"point-on-tangent-at", 56}, {"point-on-tangent-ray", 55}, {"tangentsAtMeet", 55},
    {"parallelCutsTangentAt", 52}, {"tangent-from-point-at", 50}, {"tangentPointsFromExt", 50}, {"tangentNamedFromExt", 50},
    {"perp-line-cuts-tangent", 44}, {"perpBisector", 70}, {"centers", 70}, {"incenterNamedTriangle", 70},
    {"eulerLine", 68}, {"midpointCondition", 67}, {"concurrencyCenter", 66}, {"radicalAxis", 66},
    {"altitudesOfNamedTriangles", 66}, {"perpFoot", 65}, {"footsExtra", 65}, {"cevaConcurrent", 65},
    {"simson", 64}, {"trapezoidAltitudes", 64}, {"ninePoint", 63}, {"angleBisectorFoot", 63},
    {"rightAngleViewing", 63}, {"angleBisectorAngle", 62}, {"barePerpFoot", 61}, {"perpFeetFromTwo", 61},
    {"bisectorCutsLines", 61}, {"cevian", 60}, {"cevianList", 60}, {"midpoint", 50},
    {"triangleBisectorsMeet", 50}, {"perpBisectorsMeet", 49}, {"bisectorsMeet", 49}, {"externalBisectorCutsLines", 57},
    {"twoPointsOneSide", 65}, {"pointRatio", 65}, {"pointAngleOnLine", 65}, {"pointOnSideAtLength", 64},
    {"pointOnSideAtRatio", 65}, {"pointOnNamedSide", 63}, {"on-segment-point", 62}, {"pointNamedOnSegment", 62},
    {"parallelogramVertex", 66}, {"reflection", 55}, {"pointAtDistance", 55}, {"oppositeRayPoint", 56},
    {"oppositeRayAtLength", 57}, {"parallel-side-points", 55}, {"pointOnSegmentNote", 38}, {"rotation2d", 64},
    {"lineConcurrency", 69}, {"parallelsThroughCut", 66}, {"parallelLineCutsSegments", 66}, {"named-line", 63},
    {"perp-named-line", 60}, {"parallelPerp", 58}, {"twoThroughLinesMeet", 58}, {"throughLineCutsTwice", 57},
    {"namedRayLines", 57}, {"linesAtPointsMeet", 56}, {"perpLineTakePoint", 56}, {"lineThroughPointCuts", 55},
    {"perpThroughCutsLines", 50}, {"perpAtPointCutsLine", 50}, {"twoPerpLinesMeet", 49}, {"intersect-ray", 48},
    {"namedLinesMeet", 46}, {"diagonalsMeetNamed", 46}, {"intersection", 45}, {"intersectionDistrib", 45},
    {"linesCutDistrib", 45}, {"lineThroughCutsTwoLines", 44}, {"connect", 40},

};

TEST(PlaneRuleCatalogueTest, EveryCatalogueIdHasARuleAtItsPriority)
{
    std::map<QString, std::vector<int>> priorities;
    for (const PlaneRule& r : PlaneRuleCatalogue::instance().rules())
        priorities[r.id].push_back(r.priority);
    for (const CatalogueId& c : kCatalogue) {
        const auto it = priorities.find(QString::fromLatin1(c.id));
        if (it == priorities.end()) {
            ADD_FAILURE() << "no rule for " << c.id;
            continue;
        }
        for (int p : it->second)
            EXPECT_EQ(p, c.priority) << c.id;
    }
}

TEST(PlaneRuleCatalogueTest, RulesRunByPriority)
{
    const std::vector<PlaneRule>& rules = PlaneRuleCatalogue::instance().rules();
    for (size_t k = 1; k < rules.size(); ++k)
        EXPECT_GE(rules[k - 1].priority, rules[k].priority) << rules[k].id.toStdString();
}

struct NarrowCase {
    const char* text;
    int clause;         // the clause the rule must read
                        // (circles given in it and the triangle it names are read as such too)
    const char* rule;   // the only rule with a match for it
};

// Statements that a general reading (points on a carrier, circles, intersections, centres)
// would also take: the narrower rule reads them, and no other rule adds intents for them.
const NarrowCase kNarrow[] = {
    {"Cho tam giác ABC. Trên cạnh AB lấy điểm D sao cho AD = 2 cm.", 1, "pointOnSideAtLength"},
    {"Cho tam giác ABC. Trên cạnh AB lấy điểm M sao cho AM = 1/3 AB.", 1, "pointOnSideAtRatio"},
    {"Cho tam giác ABC. Trên cạnh BC lấy điểm M sao cho MB/MC = 2.", 1, "pointRatio"},
    {"Cho tam giác ABC. Trên cạnh BC lấy hai điểm D, E sao cho BD = DE = EC.", 1, "twoPointsOneSide"},
    {"Cho tam giác ABC. Kéo dài AB về phía B một đoạn BD = BC.", 1, "oppositeRayAtLength"},
    {"Cho tam giác ABC. Trên phần kéo dài của cạnh BC về phía C lấy điểm D.", 1, "oppositeRayPoint"},
    {"Cho tam giác ABC. Gọi M là một điểm bất kì của cạnh BC.", 1, "pointNamedOnSegment"},
    {"Cho tam giác ABC. Lấy D thuộc BC, E thuộc CA, F thuộc AB sao cho AD, BE, CF đồng quy tại O.", 1, "cevaConcurrent"},
    {"Cho tam giác ABC. Các đường thẳng qua B và C lần lượt song song với AC và AB cắt nhau tại D.", 1, "linesAtPointsMeet"},
    {"Cho tam giác ABC. Gọi G, H lần lượt là trọng tâm, trực tâm của tam giác ABC.", 1, "centersDistrib"},
    {"Cho tam giác ABC vuông tại A, đường cao AH. Gọi (I), (K) lần lượt là các đường tròn đường kính BH, CH.", 1,
     "altitude-diameter-circles"},
    {"Cho tam giác ABC vuông tại A. Vẽ các đường tròn tâm B và tâm C cùng đi qua A.", 1, "right-angle-vertex-circles"},
    {"Cho tam giác ABC. Vẽ đường tròn tâm A, bán kính bằng BC.", 1, "circle-center-radius-segment"},
    {"Cho hình vuông ABCD nội tiếp đường tròn (O).", 0, "inscribed-square"},
};

TEST(PlaneRuleCatalogueTest, ANarrowerStatementIsReadByItsOwnRuleOnly)
{
    for (const NarrowCase& c : kNarrow) {
        const ProblemReading r = PlaneRuleCatalogue::instance().read(QString::fromUtf8(c.text));
        QStringList readers;
        for (const RuleMatch& m : r.matches)
            if (m.clauseIds.front() == c.clause && !readers.contains(m.ruleId) && m.ruleId != u"circleRadius"
                && m.ruleId != u"triangle")
                readers << m.ruleId;
        EXPECT_EQ(readers, QStringList{QString::fromLatin1(c.rule)}) << c.text;
        EXPECT_TRUE(r.coverage.complete) << c.text;
    }
}

// Constructions, not placements: points the statement fixes are not left free on their line.
TEST(PlaneRuleCatalogueTest, PointsFixedByTheStatementAreConstructed)
{
    const ProblemReading r = PlaneRuleCatalogue::instance().read(QStringLiteral("Cho tam giác ABC. Trên cạnh AB lấy điểm D sao cho AD = DC."));
    bool intersection = false;
    for (const Intent& i : r.intents) {
        if (i.name == u"D") {
            EXPECT_NE(i.kind, QStringLiteral("onSegment"));
            intersection = intersection || i.kind == u"intersection";
        }
    }
    EXPECT_TRUE(intersection);
    EXPECT_TRUE(r.coverage.complete);
}

// A statement the rules cannot build exactly stays on the to-do list rather than being guessed.
TEST(PlaneRuleCatalogueTest, UnbuildableStatementsStayUncovered)
{
    for (const char* text : {"Cho tam giác ABC. Vẽ tam giác ABD bằng tam giác ABC.",
                             "Cho tam giác ABC. Trên cạnh AB lấy điểm D sao cho AD = 2DC."}) {
        const ProblemReading r = PlaneRuleCatalogue::instance().read(QString::fromUtf8(text));
        EXPECT_FALSE(r.coverage.complete) << text;
    }
}

} // namespace
} // namespace brivo::figures::problem
