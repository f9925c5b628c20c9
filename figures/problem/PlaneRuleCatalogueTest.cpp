// The plane rule catalogue as a whole: every rule is listed with its band and step, runs in that
// order and has a unique id, and a statement that a narrower rule reads is not read a second time
// by the general readings.
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/TextRepairs.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>

namespace brivo::figures::problem {
namespace {

// Pairs a rule id with the band and step the test expects for it. The id is a plain character
// pointer so that the table below can be constexpr.
struct CatalogueId {
    const char* id;
    RulePriority priority;
};

using enum RuleBand;

// Every rule of the catalogue with its band and step, in catalogue order (the order of the
// families, then the order of each table).
constexpr CatalogueId kCatalogue[] = {
    {"triangle", {Figures, 1}},
    {"triangleEn", {Figures, 1}},
    {"cyclicQuad", {Figures, 0}},
    {"hexagon", {Figures, 1}},
    {"givenPoints", {Figures, 2}},
    {"givenSegment", {Figures, 2}},
    {"quad", {Figures, 1}},
    {"circleTriangle", {Circles, 2}},
    {"circumcircleNamedDistrib", {Constructions, 2}},
    {"incenterNamedTriangle", {Circles, 6}},
    {"inExCircle", {Constructions, 0}},
    {"circleRadius", {Circles, 1}},
    {"twoCirclesMeet", {Circles, 2}},
    {"twoCirclesTangent", {Circles, 2}},
    {"externalPointAtRadius", {Constructions, 2}},
    {"commonTangent", {Circles, 3}},
    {"circumcirclePairMeet", {Secants, 0}},
    {"diameterCircleCutsSides", {Constructions, 3}},
    {"circleDiameter", {Constructions, 2}},
    {"externalPoint", {Constructions, 1}},
    {"externalPointEn", {Constructions, 1}},
    {"tangentFromExtEn", {Constructions, 4}},
    {"tangentFromExt", {Constructions, 4}},
    {"tangentWithNote", {Meets, 1}},
    {"tangentNamedFromExt", {Meets, 2}},
    {"arcMidpoint", {Constructions, 9}},
    {"onCirclePointAtChord", {Constructions, 5}},
    {"onCirclePoints", {Constructions, 5}},
    {"onArcPoint", {Constructions, 5}},
    {"onArcTake", {Constructions, 5}},
    {"chordsMeet", {Circles, 4}},
    {"chord", {Circles, 5}},
    {"onCircleTake", {Constructions, 5}},
    {"lineCircleIntersection", {Meets, 5}},
    {"pairSecondIntersection", {Meets, 6}},
    {"diameterEndpoint", {Secants, 3}},
    {"perpChordThroughPoint", {Circles, 6}},
    {"tangentAtCutsTwoLines", {Constructions, 7}},
    {"tangentAtPointCutsLine", {Constructions, 7}},
    {"tangentAtCutsLines", {Constructions, 7}},
    {"tangentAtCutsTangents", {Secants, 3}},
    {"tangentsAtMeet", {Secants, 4}},
    {"incircleTangency", {Circles, 5}},
    {"twoCirclesCenterRadiusMeet", {Circles, 3}},
    {"diameterCircleMeetsCircle", {Circles, 5}},
    {"perpDiameters", {Circles, 6}},
    {"givenDiameterCircle", {Constructions, 2}},
    {"multiDiameterCircles", {Constructions, 2}},
    {"lineThroughPointCutsCircle", {Secants, 0}},
    {"circumcircleCutsLine", {Secants, 1}},
    {"circleThroughTwoCutsSides", {Secants, 1}},
    {"secant", {Secants, 1}},
    {"circleCenterRadiusCutsSides", {Secants, 2}},
    {"circleCenterRadiusCutsSidesInTurn", {Secants, 2}},
    {"perpChordAtFoot", {Meets, 3}},
    {"angleBisectorCutsCircleLine", {Meets, 3}},
    {"angleBisectorCutsSideCircle", {Meets, 4}},
    {"lineCutsLineAndCircle", {Meets, 5}},
    {"parallelThroughCutsCircle", {Meets, 6}},
    {"curvilinearCircle", {Circles, 4}},
    {"radicalAxis", {Constructions, 3}},
    {"tangentLineNamedAtPoint", {Constructions, 5}},
    {"tangentAt", {Constructions, 6}},
    {"tangentThroughPointOn", {Constructions, 6}},
    {"tangentRay", {Constructions, 6}},
    {"tangentTwoSidesCircle", {Constructions, 8}},
    {"tangentCircleAtPoint", {Constructions, 9}},
    {"radius", {Constructions, 9}},
    {"pointOnTangentAt", {Secants, 3}},
    {"pointOnTangentRay", {Secants, 4}},
    {"parallelCutsTangentAt", {Meets, 0}},
    {"tangentFromPointAt", {Meets, 2}},
    {"tangentPointsFromExt", {Meets, 2}},
    {"perpLineCutsTangent", {Meets, 8}},
    {"centers", {Circles, 6}},
    {"centersNamed", {Circles, 6}},
    {"centersEn", {Circles, 6}},
    {"concurrencyCenter", {Constructions, 3}},
    {"cevianConcurrency", {Constructions, 3}},
    {"midpointCondition", {Constructions, 2}},
    {"perpFoot", {Constructions, 4}},
    {"perpFootProjection", {Constructions, 4}},
    {"footsExtra", {Constructions, 4}},
    {"perpFootEn", {Constructions, 4}},
    {"footsExtraEn", {Constructions, 4}},
    {"altitudesEn", {Constructions, 3}},
    {"cevianEn", {Constructions, 9}},
    {"altitudesOfNamedTriangles", {Constructions, 3}},
    {"cevian", {Constructions, 9}},
    {"angleBisectorFeet", {Constructions, 6}},
    {"bisectorCutsLines", {Constructions, 8}},
    {"angleBisectorFoot", {Constructions, 6}},
    {"midpoint", {Meets, 2}},
    {"midpointNamed", {Meets, 2}},
    {"midpointEn", {Meets, 2}},
    {"intersection", {Meets, 7}},
    {"namedLinesMeet", {Meets, 6}},
    {"trapezoidAltitudes", {Constructions, 5}},
    {"simson", {Constructions, 5}},
    {"barePerpFoot", {Constructions, 8}},
    {"perpFeetOnOneLine", {Constructions, 8}},
    {"perpFeetFromTwo", {Constructions, 8}},
    {"cevianList", {Constructions, 9}},
    {"externalBisectorCutsLines", {Secants, 2}},
    {"triangleBisectorsMeet", {Meets, 2}},
    {"perpBisectorsMeet", {Meets, 3}},
    {"bisectorsMeet", {Meets, 3}},
    {"parallelPerp", {Secants, 1}},
    {"connect", {Fallbacks, 0}},
    {"parallelsThroughCut", {Constructions, 3}},
    {"parallelLineCutsSegments", {Constructions, 3}},
    {"twoThroughLinesMeet", {Secants, 1}},
    {"throughLineCutsTwice", {Secants, 2}},
    {"perpLineTakePoint", {Secants, 3}},
    {"lineThroughPointCuts", {Secants, 4}},
    {"perpThroughCutsLines", {Meets, 2}},
    {"perpAtPointCutsLine", {Meets, 2}},
    {"twoPerpLinesMeet", {Meets, 3}},
    {"intersectRay", {Meets, 4}},
    {"diagonalsMeetNamed", {Meets, 6}},
    {"intersectionDistrib", {Meets, 7}},
    {"linesCutDistrib", {Meets, 7}},
    {"lineThroughCutsTwoLines", {Meets, 8}},
    {"congruentTriangleOpposite", {Figures, 0}},
    {"basicAnglePair", {Frames, 1}},
    {"basicLinesCross", {Frames, 1}},
    {"quadFromPoints", {Fallbacks, 3}},
    {"cevaLinesCutSides", {Constructions, 4}},
    {"cevaPointsInTurn", {Constructions, 4}},
    {"cevaConcurrent", {Constructions, 4}},
    {"pointVectorRatio", {Constructions, 4}},
    {"twoPointsOneSide", {Constructions, 4}},
    {"twoPointsOneSidePointFirst", {Constructions, 4}},
    {"pointRatio", {Constructions, 4}},
    {"pointRatioPointFirst", {Constructions, 4}},
    {"pointOnSideAtLength", {Constructions, 5}},
    {"pointOnSideAtLengthPointFirst", {Constructions, 5}},
    {"pointOnSideAtRatio", {Constructions, 4}},
    {"pointOnSideAtRatioPointFirst", {Constructions, 4}},
    {"pointNamedOnSegment", {Constructions, 7}},
    {"pointAtDistancePointFirst", {Secants, 4}},
    {"pointAtDistance", {Secants, 4}},
    {"oppositeRayPoint", {Secants, 3}},
    {"oppositeRayAtLength", {Secants, 2}},
    {"oppositeRayTakeAtLength", {Secants, 2}},
    {"parallelSidePoints", {Secants, 4}},
    {"parallelSidePointsPointFirst", {Secants, 4}},
    {"pointOnSegmentNote", {Fallbacks, 1}},
    {"lineConcurrency", {Constructions, 0}},
    {"namedRayLines", {Secants, 2}},
    {"namedRay", {Secants, 2}},
    {"namedRaysPerpendicular", {Secants, 2}},
    {"linesAtPointsMeet", {Secants, 3}},
    {"centersDistrib", {Frames, 0}},
    {"inscribedSquare", {Constructions, 6}},
    {"rightAngleVertexCircles", {Circles, 0}},
    {"circleCenterRadiusSegment", {Circles, 0}},
    {"givenNamedCircle", {Circles, 2}},
    {"concentricTangents", {Circles, 4}},
    {"circleExternalPoint", {Circles, 6}},
    {"altitudeDiameterCircles", {Constructions, 2}},
    {"diameterCirclePairwise", {Constructions, 3}},
    {"polygonInscribedCircle", {Constructions, 3}},
    {"diameterCircleSecant", {Meets, 6}},
    {"lineCutsArc", {Meets, 7}},
    {"bisectorCutsArc", {Meets, 7}},
    {"cutCirclesDistrib", {Meets, 7}},
    {"gocXOy", {Frames, 2}},
    {"angleBisectorAngle", {Constructions, 7}},
    {"namedLine", {Constructions, 6}},
    {"arbitraryPoint", {Fallbacks, 4}},
    {"interiorPoint", {Fallbacks, 2}},
    {"pointOffLine", {Fallbacks, 2}},
    {"perpNamedLine", {Constructions, 9}},
    {"pointAngleOnLine", {Constructions, 4}},
    {"pointAngleOnLinePointFirst", {Constructions, 4}},
    {"rightAngleViewing", {Constructions, 6}},
    {"rightAngleViewingPointFirst", {Constructions, 6}},
    {"pointOnNamedSide", {Constructions, 6}},
    {"onSegmentPoint", {Constructions, 7}},
    {"parallelogramVertex", {Constructions, 3}},
    {"quadCenter", {Figures, 3}},
    {"collinearPoints", {Figures, 4}},
    {"perpendicularDiagonals", {Figures, 2}},
    {"quadWithCentre", {Figures, 2}},
    {"figuresOnSides", {Figures, 2}},
    {"parallelogramOnSides", {Figures, 2}},
    {"rotation2d", {Constructions, 5}},
    {"reflection", {Secants, 4}},
    {"rotation2dFigure", {Constructions, 5}},
    {"excenter", {Circles, 0}},
    {"inExCircleTangentBC", {Constructions, 0}},
    {"ninePoint", {Constructions, 6}},
    {"eulerLine", {Constructions, 1}},
    {"perpBisector", {Circles, 6}},
};

// This test checks the listing in both directions. The size check catches a listed id with no rule
// behind it, or an extra rule. The lookup catches a rule missing from the table. It then compares
// each rule's band and step with its entry.
TEST(PlaneRuleCatalogueTest, EveryRuleIsListedAtItsBandAndStep)
{
    const std::vector<PlaneRule>& rules = PlaneRuleCatalogue::instance().rules();
    // emplace keeps the first entry for an id. A duplicated id would leave some rule unlisted,
    // which the lookup below then reports.
    std::map<QString, RulePriority> listed;
    for (const CatalogueId& c : kCatalogue)
        listed.emplace(QString::fromLatin1(c.id), c.priority);
    // EXPECT rather than ASSERT, so the per-rule checks still run and name exactly which rules
    // differ when the counts disagree.
    EXPECT_EQ(rules.size(), std::size(kCatalogue));
    for (const PlaneRule& r : rules) {
        const auto it = listed.find(r.id);
        // The loop continues past an unlisted rule so that one run reports every unlisted rule,
        // not just the first.
        if (it == listed.end()) {
            ADD_FAILURE() << "rule not listed: " << r.id.toStdString();
            continue;
        }
        // The band is compared as an int, so a failure message shows the band's number next to the
        // rule id given after it.
        EXPECT_EQ(int(r.priority.band), int(it->second.band)) << r.id.toStdString();
        EXPECT_EQ(r.priority.step, it->second.step) << r.id.toStdString();
    }
}

TEST(PlaneRuleCatalogueTest, RuleIdsAreUniqueAndCamelCase)
{
    // Lower-case first letter, then letters and digits only: "rotation2d" passes, while "Triangle"
    // or "point_on" fail.
    static const QRegularExpression camel(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
    QSet<QString> seen;
    for (const PlaneRule& r : PlaneRuleCatalogue::instance().rules()) {
        // Ids must be unique because matches are told apart by ruleId, as the narrower-statement
        // test below does, and the listing test maps rules by id.
        EXPECT_FALSE(seen.contains(r.id)) << "two rules named " << r.id.toStdString();
        EXPECT_TRUE(camel.match(r.id).hasMatch()) << r.id.toStdString();
        seen.insert(r.id);
    }
}

// The rules run band by band, step by step, and rules of one step in catalogue order: the order
// decides which rule reads a statement first, so it is pinned here rule by rule.
TEST(PlaneRuleCatalogueTest, RulesRunByBandThenStepThenCatalogueOrder)
{
    // The expected order comes from the same stable sort the catalogue constructor applies, run
    // over the table in catalogue order. So the table's own order must follow the families and
    // their tables exactly. Example: cyclicQuad and congruentTriangleOpposite (Figures 0) come
    // first. They are followed by triangle, triangleEn, hexagon and quad (Figures 1), in the order
    // they are listed.
    std::vector<CatalogueId> expected(std::begin(kCatalogue), std::end(kCatalogue));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CatalogueId& a, const CatalogueId& b) { return a.priority.runsBefore(b.priority); });
    const std::vector<PlaneRule>& rules = PlaneRuleCatalogue::instance().rules();
    // ASSERT here, because indexing expected[k] below would run past the end if the sizes
    // differed.
    ASSERT_EQ(rules.size(), expected.size());
    for (size_t k = 0; k < rules.size(); ++k) {
        // The position is printed so that a rule listed under the wrong family or table position
        // can be located in the table.
        EXPECT_EQ(rules[k].id, QString::fromLatin1(expected[k].id)) << "at " << k;
        if (k > 0) {
            // This also checks the sort itself: no rule may outrank the one before it. runsBefore
            // is strict, so two rules with equal priority pass.
            EXPECT_FALSE(rules[k].priority.runsBefore(rules[k - 1].priority)) << rules[k].id.toStdString();
        }
    }
}

// A placeholder with a name opens a named group around the same expression as the numbered one,
// so that naming the groups of a rule leaves what it matches unchanged.
TEST(PlaneRuleCatalogueTest, NamedPlaceholdersMatchAsNumberedOnes)
{
    // Each case holds a pattern with one named placeholder, a text, the group name, and the
    // expected capture. A null capture means the text must not match at all.
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        const char16_t* name;
        const char16_t* captured;
    };
    // The cases cover every placeholder kind. They include a primed name, a digit inside a
    // segment, a circle with a radius part and both list separators. The last case expects no
    // match.
    const Case cases[] = {
        {u"gọi {P:point} là", u"gọi M' là", u"point", u"M'"},
        {u"cạnh {S:side}", u"cạnh B1C", u"side", u"B1C"},
        {u"tam giác {T:triangle}", u"tam giác ABC", u"triangle", u"ABC"},
        {u"tứ giác {Q:quad}", u"tứ giác ABCD", u"quad", u"ABCD"},
        {u"đường tròn {C:circle}", u"đường tròn (O; R)", u"circle", u"O"},
        {u"điểm {L:points}", u"điểm M, N và P", u"points", u"M, N và P"},
        {u"cạnh {LS:sides}", u"cạnh AB, BC and CA", u"sides", u"AB, BC and CA"},
        {u"tam giác {T:triangle}", u"tam giác ABCD", u"triangle", nullptr},
    };
    // This expression finds the "?<name>" part of a named group, so removing it turns "(?<side>"
    // back into a plain "(".
    static const QRegularExpression names(QStringLiteral("\\?<[A-Za-z][A-Za-z0-9]*>"));
    for (const Case& c : cases) {
        const QString named = expandRulePattern(QString::fromUtf16(c.pattern));
        QString numbered = QString::fromUtf16(c.pattern);
        // The group name is stripped from each placeholder, so "cạnh {S:side}" becomes "cạnh {S}",
        // the numbered form. Only lower-case names are stripped, which is enough for every name in
        // these cases.
        numbered.replace(QRegularExpression(QStringLiteral(":[a-z]+\\}")), QStringLiteral("}"));
        // If the expansions agree once the names are removed, then naming a group changes nothing
        // but its name, so the named group matches exactly what the numbered one does.
        EXPECT_EQ(QString(named).remove(names), expandRulePattern(numbered)) << named.toStdString();
        // The match is not anchored, so any place in the text may match. For "tam giác ABCD", {T}
        // cannot take "ABC", because a capital follows it. It cannot take "BCD" either, because a
        // capital precedes it. So the case expects no match.
        const QRegularExpressionMatch m = engineRegex(named).match(QString::fromUtf16(c.text));
        EXPECT_EQ(m.hasMatch(), c.captured != nullptr) << named.toStdString();
        // For the circle case the capture is "O" alone, since the radius part lies outside the
        // group. For the list cases the capture holds the whole list with its separators.
        if (c.captured) {
            EXPECT_EQ(m.captured(QStringView(c.name)), QString::fromUtf16(c.captured)) << named.toStdString();
        }
    }
}

// A statement, the id of the clause under test, and the one rule expected to read that clause.
struct NarrowCase {
    const char* text;
    // This is compared with the first clause id of each match. In these texts 0 is the opening
    // sentence and 1 the one after it.
    int clause;       // the clause the rule must read
                      // (circles given in it and the triangle it names are read as such too)
    const char* rule; // the only rule with a match for it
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
     "altitudeDiameterCircles"},
    {"Cho tam giác ABC vuông tại A. Vẽ các đường tròn tâm B và tâm C cùng đi qua A.", 1, "rightAngleVertexCircles"},
    {"Cho tam giác ABC. Vẽ đường tròn tâm A, bán kính bằng BC.", 1, "circleCenterRadiusSegment"},
    {"Cho hình vuông ABCD nội tiếp đường tròn (O).", 0, "inscribedSquare"},
};

TEST(PlaneRuleCatalogueTest, ANarrowerStatementIsReadByItsOwnRuleOnly)
{
    // Each case reads its text afresh; every reading starts from a new RuleContext, so nothing
    // carries over from the previous case.
    for (const NarrowCase& c : kNarrow) {
        const ProblemReading r = PlaneRuleCatalogue::instance().read(QString::fromUtf8(c.text));
        QStringList readers;
        for (const RuleMatch& m : r.matches)
            if (m.clauseIds.front() == c.clause && !readers.contains(m.ruleId) && m.ruleId != u"circleRadius"
                && m.ruleId != u"triangle")
                readers << m.ruleId;
        // The list must hold exactly the narrow rule. A general rule also matching the clause
        // would show up as a second id, even if its intents duplicated the narrow rule's ones.
        EXPECT_EQ(readers, QStringList{QString::fromLatin1(c.rule)}) << c.text;
        // Complete coverage also needs each point the clause names to appear in the intents of its
        // matches, and any "sao cho" condition to have been read by a handler that set
        // conditionRead.
        EXPECT_TRUE(r.coverage.complete) << c.text;
    }
}

// Constructions, not placements: points the statement fixes are not left free on their line.
TEST(PlaneRuleCatalogueTest, PointsFixedByTheStatementAreConstructed)
{
    // With AD = DC, D lies on AB and is as far from A as from C. So D is fixed on the
    // perpendicular bisector of AC, not free on the side.
    const ProblemReading r =
        PlaneRuleCatalogue::instance().read(QStringLiteral("Cho tam giác ABC. Trên cạnh AB lấy điểm D sao cho AD = DC."));
    bool intersection = false;
    for (const Intent& i : r.intents) {
        // Every intent that defines D must avoid the free "onSegment" placement. At least one of
        // them must build D as an intersection.
        if (i.name == u"D") {
            EXPECT_NE(i.kind, QStringLiteral("onSegment"));
            intersection = intersection || i.kind == u"intersection";
        }
    }
    EXPECT_TRUE(intersection);
    // Coverage can only be complete here if the handler marked the "sao cho" condition as read;
    // otherwise the clause would stay uncovered.
    EXPECT_TRUE(r.coverage.complete);
}

// A statement the rules cannot build exactly stays on the to-do list rather than being guessed.
TEST(PlaneRuleCatalogueTest, UnbuildableStatementsStayUncovered)
{
    // These two statements are each expected to leave the reading incomplete.
    for (const char* text : {"Cho tam giác ABC. Vẽ tam giác ABD bằng tam giác ABC.",
                             "Cho tam giác ABC. Trên cạnh AB lấy điểm D sao cho AD = 2DC."}) {
        const ProblemReading r = PlaneRuleCatalogue::instance().read(QString::fromUtf8(text));
        // Incomplete means that at least one geometry clause is uncovered. The clause matched no
        // rule, left a named point unexplained, or had a "sao cho" condition no handler read. The
        // test does not pin which of these applies.
        EXPECT_FALSE(r.coverage.complete) << text;
    }
}

} // namespace
} // namespace brivo::figures::problem
