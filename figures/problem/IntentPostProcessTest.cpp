// The clean-up of intents after reading: each step as a table of intents in and intents out,
// then whole statements read end to end.
#include "figures/problem/IntentPostProcess.h"
#include "figures/construction/IntentOrder.h"
#include "figures/construction/ShapeTemplates.h"
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemTextEngine.h"
#include "figures/problem/ShapeComparisons.h"

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace brivo::figures::problem {
namespace {

// Compact intents: "point M midpoint AB", "circle O centerRadius", "shape triangle A,B,C any",
// "mark triangle A,B,C", "line t tangentAt A,O", "connect segment A,B".
Intent parse(const QString& text)
{
    // Words split on single spaces: w[0] is the op, then name, kind and refs for points, circles
    // and lines.
    const QStringList w = text.split(u' ');
    const QString op = w.value(0);
    // Refs come from the fourth word. When it is absent they are empty, so "circle O centerRadius"
    // has no refs.
    const QStringList refs = w.value(3).isEmpty() ? QStringList() : w.value(3).split(u',');
    if (op == u"shape" || op == u"mark") {
        // For shapes and marks, word 2 holds the vertices and word 3 the variant. A mark is a
        // shape intent with its op changed.
        Intent i = shapeIntent(w.value(1), w.value(2).split(u','), w.value(3));
        if (op == u"mark")
            i.op = Intent::Op::MarkShape;
        return i;
    }
    if (op == u"circle")
        return circleIntent(w.value(1), w.value(2), refs);
    if (op == u"line")
        return lineIntent(w.value(1), w.value(2), refs);
    if (op == u"connect") {
        // For connect, word 1 is the kind and word 2 the two ends. connectIntent takes the ends
        // first and the kind last.
        const QStringList ends = w.value(2).split(u',');
        return connectIntent(ends.value(0), ends.value(1), w.value(1));
    }
    // Any other op word is read as a point: name, kind, refs.
    return pointIntent(w.value(1), w.value(2), refs);
}

QString describe(const Intent& i)
{
    switch (i.op) {
    case Intent::Op::DrawShape:
        // trimmed() drops the trailing space left by an empty variant or refs, so a described
        // intent matches the compact form parse() reads.
        return QStringLiteral("shape %1 %2 %3").arg(i.kind, i.refs.join(u','), i.variant).trimmed();
    case Intent::Op::MarkShape:
        return QStringLiteral("mark %1 %2").arg(i.kind, i.refs.join(u','));
    case Intent::Op::DrawCircle:
        return QStringLiteral("circle %1 %2 %3").arg(i.name, i.kind, i.refs.join(u',')).trimmed();
    case Intent::Op::DrawLine:
        return QStringLiteral("line %1 %2 %3").arg(i.name, i.kind, i.refs.join(u',')).trimmed();
    case Intent::Op::Connect:
        // Kind, then ends, matching the "connect segment A,B" input form.
        return QStringLiteral("connect %1 %2").arg(i.kind, i.refs.join(u','));
    case Intent::Op::AddPoint:
        break;
    }
    // AddPoint breaks out of the switch and is described here, in the same form as its input.
    return QStringLiteral("point %1 %2 %3").arg(i.name, i.kind, i.refs.join(u',')).trimmed();
}

std::vector<Intent> parseAll(const QStringList& lines)
{
    std::vector<Intent> out;
    for (const QString& l : lines)
        out.push_back(parse(l));
    return out;
}

QStringList describeAll(const std::vector<Intent>& intents)
{
    QStringList out;
    for (const Intent& i : intents)
        out << describe(i);
    return out;
}

// One table row: a step, the compact intents it receives, and the compact intents expected after
// it.
struct StepCase {
    const char* name;
    // The post-processing step under test, run in place on the parsed list.
    std::function<void(std::vector<Intent>&)> step;
    QStringList in;
    QStringList out;
};

// Makes gtest print the row's name rather than the raw struct.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class PostProcessStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(PostProcessStep, RewritesTheIntents)
{
    // The whole described list is compared, so order, removals and added intents all count.
    std::vector<Intent> intents = parseAll(GetParam().in);
    GetParam().step(intents);
    EXPECT_EQ(describeAll(intents), GetParam().out);
}

// Adapters giving each step the signature StepCase::step expects.
const auto kinds = [](std::vector<Intent>& i) { resolvePointKindConflicts(i); };
const auto seconds = [](std::vector<Intent>& i) { settleSecondIntersections(i); };
const auto marks = [](std::vector<Intent>& i) { markDefinedTriangles(i); };
const auto circles = [](std::vector<Intent>& i) { separateCircleNames(i); };
auto variants(const char* text)
{
    // The captured pointer is to a string literal, so it stays valid for the test run.
    return [text](std::vector<Intent>& i) { normaliseShapeVariants(i, QString::fromUtf8(text)); };
}

// onArc drops free, onCircle and onSegment, and midpoint then drops onArc too. onCircle drops an
// earlier onSegment of M, but not N's onSegment. inside and externalToCircle are loose, not
// defining, so M keeps both inside and midpoint, and K keeps both externalToCircle and free.
INSTANTIATE_TEST_SUITE_P(
    PointKinds, PostProcessStep,
    ::testing::Values(StepCase{"ArcWinsOverLooserPlacements",
                               kinds,
                               {"point M free", "point M onCircle O", "point M onSegment AB", "point M onArc O,A,B,C"},
                               {"point M onArc O,A,B,C"}},
                      StepCase{"ConstructionWinsOverArcCircleAndFree",
                               kinds,
                               {"point M onArc O,A,B,C", "point M midpoint AB", "point M free", "point M onCircle O"},
                               {"point M midpoint AB"}},
                      StepCase{"CircleWinsOverSegmentWhicheverComesFirst",
                               kinds,
                               {"point M onSegment AB", "point M onCircle O", "point N onSegment CD"},
                               {"point M onCircle O", "point N onSegment CD"}},
                      StepCase{"LoosePlacementsAreLeftToTheOrdering",
                               kinds,
                               {"point M inside ABC", "point M midpoint AB", "point K externalToCircle O", "point K free"},
                               {"point M inside ABC", "point M midpoint AB", "point K externalToCircle O", "point K free"}}),
    [](const auto& test) { return std::string(test.param.name); });

// M onCircle O puts M on O, so the chord AM gains M. The circle through B,C,E holds B but not A,
// so A becomes B. A and B are both on O as tangent points, and a named end on the circle stays.
// O_c and O_t read as O. A diameter puts both A and B on O, and MN has no end on it, so neither
// gains a ref.
INSTANTIATE_TEST_SUITE_P(
    SecondIntersections, PostProcessStep,
    ::testing::Values(StepCase{"NamesTheEndOnTheCircle",
                               seconds,
                               {"point M onCircle O", "point D secondIntersection AM,O"},
                               {"point M onCircle O", "point D secondIntersection AM,O,M"}},
                      StepCase{"SwitchesANamedEndThatIsNotOnTheCircle",
                               seconds,
                               {"circle O through3 B,C,E", "point D secondIntersection BA,O,A"},
                               {"circle O through3 B,C,E", "point D secondIntersection BA,O,B"}},
                      StepCase{"KeepsANamedEndOnTheCircle",
                               seconds,
                               {"point A tangentPoint M,O", "point B tangentPoint M,O", "point D secondIntersection AB,O,A"},
                               {"point A tangentPoint M,O", "point B tangentPoint M,O", "point D secondIntersection AB,O,A"}},
                      StepCase{"RenamedCirclesReadAsTheirBase",
                               seconds,
                               {"point C onCircle O_c", "point E secondIntersection AC,O_t"},
                               {"point C onCircle O_c", "point E secondIntersection AC,O_t,C"}},
                      StepCase{"LeavesItWhenNoEndOrBothEndsAreKnown",
                               seconds,
                               {"circle O diameter A,B", "point D secondIntersection AB,O", "point E secondIntersection MN,O"},
                               {"circle O diameter A,B", "point D secondIntersection AB,O", "point E secondIntersection MN,O"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The apex position gives the variant: B is index 1, giving isoceles-CA, and C is index 2, giving
// AB. AB = AC shares A, giving BC, and CB = AB shares B, giving CA. A chain, AD = AB, MB = MC and
// AB = 5 give no apex. Two triangles block the text, and apex M is not a vertex. right-at-A is not
// any. Rectangles lose tall and wide unless upright. Trapezoids are untouched.
INSTANTIATE_TEST_SUITE_P(ShapeVariants, PostProcessStep,
                         ::testing::Values(StepCase{"IsoscelesApexFromTheText",
                                                    variants("Cho tam giác ABC. Biết tam giác cân tại B"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C isoceles-CA"}},
                                           StepCase{"EnglishApex",
                                                    variants("Let ABC be a triangle, isosceles at C"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C isoceles-AB"}},
                                           StepCase{"EqualSidesFromAVertex",
                                                    variants("Cho tam giác ABC có AB = AC. Gọi M là trung điểm BC"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C isoceles-BC"}},
                                           StepCase{"EnglishEqualSides",
                                                    variants("Let ABC be a triangle with CB = AB"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C isoceles-CA"}},
                                           // Three equal sides, sides of another point, or a length: no apex.
                                           StepCase{"NoApexFromAChainOrOtherSides",
                                                    variants("tam giác ABC có AB = AC = BC, AD = AB, MB = MC, AB = 5"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C any"}},
                                           StepCase{"NotWithTwoTriangles",
                                                    variants("tam giác ABC cân tại A"),
                                                    {"shape triangle A,B,C any", "shape triangle A,B,D any"},
                                                    {"shape triangle A,B,C any", "shape triangle A,B,D any"}},
                                           StepCase{"NotWhenTheApexIsAnotherPoint",
                                                    variants("lấy M sao cho tam giác MBC cân tại M"),
                                                    {"shape triangle A,B,C any"},
                                                    {"shape triangle A,B,C any"}},
                                           StepCase{"ATypedTriangleKeepsItsKind",
                                                    variants("tam giác ABC vuông tại A, cân tại A"),
                                                    {"shape triangle A,B,C right-at-A"},
                                                    {"shape triangle A,B,C right-at-A"}},
                                           StepCase{"RectanglesAreStandardUnlessUpright",
                                                    variants("Cho hình chữ nhật ABCD"),
                                                    {"shape rectangle A,B,C,D tall", "shape rectangle M,N,P,Q wide"},
                                                    {"shape rectangle A,B,C,D standard", "shape rectangle M,N,P,Q standard"}},
                                           StepCase{"AnUprightRectangleIsTall",
                                                    variants("Vẽ hình chữ nhật ABCD đặt thẳng đứng"),
                                                    {"shape rectangle A,B,C,D standard"},
                                                    {"shape rectangle A,B,C,D tall"}},
                                           StepCase{"SquaresRhombiParallelogramsHaveOneVariant",
                                                    variants(""),
                                                    {"shape square A,B,C,D tall", "shape rhombus A,B,C,D any",
                                                     "shape parallelogram A,B,C,D right", "shape trapezoid A,B,C,D right"},
                                                    {"shape square A,B,C,D standard", "shape rhombus A,B,C,D standard",
                                                     "shape parallelogram A,B,C,D standard", "shape trapezoid A,B,C,D right"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A, B and C are all AddPoint names, so the triangle becomes a mark after the connect. O is a
// circle with a single-point name, and A and B are vertices of the earlier square. In the other
// cases, C is undefined, the square comes after the triangle, or right-at-A is not any, so the
// triangle stays.
INSTANTIATE_TEST_SUITE_P(
    DefinedTriangles, PostProcessStep,
    ::testing::Values(StepCase{"FromPointsBecomesAMarkAtTheEnd",
                               marks,
                               {"point A onCircle O", "shape triangle A,B,C any", "point B onCircle O", "point C onCircle O",
                                "connect segment A,B"},
                               {"point A onCircle O", "point B onCircle O", "point C onCircle O", "connect segment A,B",
                                "mark triangle A,B,C"}},
                      StepCase{"FromAnEarlierShapeAndACircleCentre",
                               marks,
                               {"shape square A,B,C,D standard", "circle O diameter A,C", "shape triangle O,A,B any"},
                               {"shape square A,B,C,D standard", "circle O diameter A,C", "mark triangle O,A,B"}},
                      StepCase{"AFreeVertexKeepsTheShape",
                               marks,
                               {"point A free", "point B free", "shape triangle A,B,C any"},
                               {"point A free", "point B free", "shape triangle A,B,C any"}},
                      StepCase{"ALaterShapeDoesNotCount",
                               marks,
                               {"shape triangle A,B,C any", "shape square A,B,C,D standard"},
                               {"shape triangle A,B,C any", "shape square A,B,C,D standard"}},
                      StepCase{"ATypedTriangleIsKeptForItsChecks",
                               marks,
                               {"point A free", "point B free", "point C free", "shape triangle A,B,C right-at-A"},
                               {"point A free", "point B free", "point C free", "shape triangle A,B,C right-at-A"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A centerRadius circle gets a free O before it. Its references become O_c, but the connect keeps
// the point O. Constructed centres are built from the circle's refs. Since O is a midpoint and A a
// shape vertex, no centre is added, though both circles are renamed. onArc renames refs 0 and 3,
// and inside renames ref 0. "(ABC)" is not a single point, and ninePoint has no centre kind.
INSTANTIATE_TEST_SUITE_P(
    CircleNames, PostProcessStep,
    ::testing::Values(StepCase{"CentreGivenCircleGetsAFreeCentre",
                               circles,
                               {"circle O centerRadius", "point A onCircle O", "line t tangentAt A,O", "connect segment O,A",
                                "point M externalToCircle O", "point T tangentPoint M,O"},
                               {"point O free", "circle O_c centerRadius", "point A onCircle O_c", "line t tangentAt A,O_c",
                                "connect segment O,A", "point M externalToCircle O_c", "point T tangentPoint M,O_c"}},
                      StepCase{"ConstructedCentres",
                               circles,
                               {"circle O through3 A,B,C", "circle I inscribedIn A,B,C", "circle J excircle A,B,C",
                                "circle K diameter B,C"},
                               {"point O circumcenter A,B,C", "circle O_c through3 A,B,C", "point I incenter A,B,C",
                                "circle I_c inscribedIn A,B,C", "point J excenter A,B,C", "circle J_c excircle A,B,C",
                                "point K midpoint BC", "circle K_c diameter B,C"}},
                      StepCase{"ACentreDefinedElsewhereIsNotAddedTwice",
                               circles,
                               {"point O midpoint AB", "circle O centerThrough A", "point C secondIntersection AM,O",
                                "shape triangle A,B,C any", "circle A centerRadius"},
                               {"point O midpoint AB", "circle O_c centerThrough A", "point C secondIntersection AM,O_c",
                                "shape triangle A,B,C any", "circle A_c centerRadius"}},
                      StepCase{"ArcsAndCircleMeetings",
                               circles,
                               {"circle O centerRadius", "circle O' centerRadius", "point A circleIntersection O,O'",
                                "point M onArc O,A,B,O", "point E inside O'"},
                               {"point O free", "circle O_c centerRadius", "point O' free", "circle O'_c centerRadius",
                                "point A circleIntersection O_c,O'_c", "point M onArc O_c,A,B,O_c", "point E inside O'_c"}},
                      StepCase{"UnnamedAndNinePointCirclesStay",
                               circles,
                               {"circle (ABC) through3 A,B,C", "circle N ninePoint A,B,C"},
                               {"circle (ABC) through3 A,B,C", "circle N ninePoint A,B,C"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(IntentOrderTest, BuildsRenamedCirclesUnderTheirCentresName)
{
    // After separation the ordering is expected to show the circle under its bare name O again.
    // O's free point comes first, and M comes before A and T.
    std::vector<Intent> intents =
        parseAll({"point A onCircle O", "circle O centerRadius", "point T tangentPoint M,O", "point M externalToCircle O"});
    separateCircleNames(intents);
    const QStringList ordered = describeAll(orderIntents(intents));
    EXPECT_EQ(ordered, (QStringList{"point O free", "circle O centerRadius", "point M externalToCircle O", "point A onCircle O",
                                    "point T tangentPoint M,O"}));
}

TEST(IntentOrderTest, AConstructedCentreIsLeftToItsCircle)
{
    // The circumcenter point that separateCircleNames adds is not in the ordered list; the circle
    // O alone stands for it.
    std::vector<Intent> intents = parseAll({"shape triangle A,B,C any", "circle O through3 A,B,C", "point M onCircle O"});
    separateCircleNames(intents);
    EXPECT_EQ(describeAll(orderIntents(intents)),
              (QStringList{"shape triangle A,B,C any", "circle O through3 A,B,C", "point M onCircle O"}));
}

// Whole statements: what the reading hands to the builder, and that the figure still comes out.
QStringList readIntents(const char* text)
{
    // Reads the text with the whole rule catalogue and describes its intents. The tests below
    // expect these intents to be post-processed already.
    return describeAll(PlaneRuleCatalogue::instance().read(QString::fromUtf8(text)).intents);
}

TEST(IntentPostProcessTest, CircleGivenByCentreAndRadiusIsNamedApartFromItsCentre)
{
    const QStringList intents = readIntents("Cho đường tròn (O; 3 cm) và điểm A nằm ngoài đường tròn.");
    EXPECT_TRUE(intents.contains(QStringLiteral("point O free"))) << intents.join(u'\n').toStdString();
    EXPECT_TRUE(intents.contains(QStringLiteral("circle O_c centerRadius"))) << intents.join(u'\n').toStdString();
    EXPECT_TRUE(intents.contains(QStringLiteral("point A externalToCircle O_c"))) << intents.join(u'\n').toStdString();
    // The same text is also built end to end. The generated code must contain "tron O 3", made
    // from the centre O and the radius 3.
    const ProblemResult r = generateFromProblem(QStringLiteral("Cho đường tròn (O; 3 cm) và điểm A nằm ngoài đường tròn."));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.code.contains(QStringLiteral("tron O 3"))) << r.code.toStdString();
}

TEST(IntentPostProcessTest, TriangleOnPointsOfACircleIsMarkedAfterThem)
{
    // A quadrilateral inscribed in (O) puts A, C and D on the circle, so triangle ACD becomes a
    // mark at the very end. It must still appear in the built code.
    const char* text = "Cho tứ giác ABCD nội tiếp đường tròn (O). Vẽ tam giác ACD.";
    const QStringList intents = readIntents(text);
    EXPECT_FALSE(intents.contains(QStringLiteral("shape triangle A,C,D any"))) << intents.join(u'\n').toStdString();
    EXPECT_EQ(intents.back(), QStringLiteral("mark triangle A,C,D")) << intents.join(u'\n').toStdString();
    const ProblemResult r = generateFromProblem(QString::fromUtf8(text));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.code.contains(QStringLiteral("dagiac A C D"))) << r.code.toStdString();
}

TEST(IntentPostProcessTest, IsoscelesApexStatedApartFromTheTriangle)
{
    // An apex written in parentheses after the triangle is still found: apex A gives isoceles-BC.
    const QStringList intents = readIntents("Cho tam giác ABC (cân tại A). Gọi M là trung điểm BC.");
    EXPECT_TRUE(intents.contains(QStringLiteral("shape triangle A,B,C isoceles-BC"))) << intents.join(u'\n').toStdString();
}

// Side comparisons: a shape laid out the other way round satisfies them and keeps its variant.
struct ComparisonCase {
    const char* name;
    // Kind, variant and comma-separated vertices, split on spaces by the test body.
    const char* shape; // "triangle right-at-A A,B,C" as in parse()
    const char* text;
    // True when the comparison step is expected to set explicit coordinates on the shape.
    bool reordered; // explicit coordinates are expected
    // Must hold on the corners drawn: "AB<AC", "right A", "par AB CD", "eq AD BC".
    QStringList holds;
};

void PrintTo(const ComparisonCase& c, std::ostream* os)
{
    *os << c.name;
}

class SideComparisons : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(SideComparisons, LayOutTheShapeSoThatTheyHold)
{
    // Builds one shape intent, runs orderShapesBySideComparisons with the text, then checks each
    // listed relation on the coordinates the shape ends up with.
    const ComparisonCase& c = GetParam();
    const QStringList w = QString::fromUtf8(c.shape).split(u' ');
    std::vector<Intent> intents{shapeIntent(w[0], w[2].split(u','), w[1])};
    orderShapesBySideComparisons(intents, QString::fromUtf8(c.text));
    const Intent& shape = intents.front();
    EXPECT_EQ(!shape.explicitCoords.isEmpty(), c.reordered);
    QHash<QString, QPointF> at = shape.explicitCoords;
    // With no explicit coordinates, the template's outline points are given to the vertices in
    // order.
    if (at.isEmpty()) {
        const auto outline = construction::ShapeTemplates::find(shape.kind, shape.variant).points;
        for (int k = 0; k < shape.refs.size(); ++k)
            at.insert(shape.refs[k], outline[size_t(k)]);
    }
    // vec("AB") is B minus A, taken from the first two characters, so vertices are single letters.
    // len is its Euclidean length.
    auto vec = [&](const QString& s) { return at.value(s.mid(1, 1)) - at.value(s.left(1)); };
    auto len = [&](const QString& s) { return std::hypot(vec(s).x(), vec(s).y()); };
    for (const QString& h : c.holds) {
        const QStringList p = h.split(u' ');
        if (p[0] == u"right") {
            // The corner's two neighbours along the outline.
            const qsizetype n = shape.refs.size(), k = shape.refs.indexOf(p[1]);
            const QString a = p[1], x = shape.refs[(k + 1) % n], y = shape.refs[(k + n - 1) % n];
            // The right angle holds when the dot of the two sides from the corner is zero.
            EXPECT_NEAR(QPointF::dotProduct(vec(a + x), vec(a + y)), 0, 1e-9) << h.toStdString();
        } else if (p[0] == u"par") {
            // Parallel sides have a zero cross product.
            EXPECT_NEAR(vec(p[1]).x() * vec(p[2]).y() - vec(p[1]).y() * vec(p[2]).x(), 0, 1e-9) << h.toStdString();
        } else if (p[0] == u"eq") {
            EXPECT_NEAR(len(p[1]), len(p[2]), 1e-9) << h.toStdString();
        } else {
            // Any other entry reads "XY<ZW", and the first side must be strictly shorter.
            const QStringList sides = h.split(u'<');
            EXPECT_LT(len(sides[0]), len(sides[1])) << h.toStdString();
        }
    }
}

// BC > AC reads as AC < BC, which the template already meets, so it needs no coordinates.
// AlreadyRight is the same. An isosceles apex cannot move to make AB > BC, and the sides of DEF
// say nothing about ABC. The other rows must lay the shape out afresh and still keep their right
// angles, parallel bases and equal legs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideComparisons,
    ::testing::Values(
        ComparisonCase{"RightTriangleKeepsItsRightAngle",
                       "triangle right-at-A A,B,C",
                       "tam giác ABC vuông tại A (AB < AC)",
                       true,
                       {"AB<AC", "right A"}},
        ComparisonCase{"AnyTriangleWithAChain", "triangle any A,B,C", "tam giác ABC có AB < AC < BC", true, {"AB<AC", "AC<BC"}},
        ComparisonCase{"GreaterThanReadTheOtherWay", "triangle any A,B,C", "tam giác ABC (BC > AC)", false, {"AC<BC"}},
        ComparisonCase{"IsoscelesTrapezoidKeepsItsBasesAndLegs",
                       "trapezoid isoceles A,B,C,D",
                       "hình thang cân ABCD (AB // CD, AB < CD)",
                       true,
                       {"AB<CD", "par AB CD", "eq AD BC"}},
        ComparisonCase{"RightTrapezoidKeepsItsRightAngle",
                       "trapezoid right A,B,C,D",
                       "hình thang vuông ABCD (AB < CD)",
                       true,
                       {"AB<CD", "par AB CD", "right A"}},
        ComparisonCase{"TrapezoidBasesNamedSmallAndLarge",
                       "trapezoid general A,B,C,D",
                       "hình thang ABCD có đáy nhỏ AB, đáy lớn CD",
                       true,
                       {"AB<CD", "par AB CD"}},
        ComparisonCase{"RectangleStandsUp", "rectangle standard A,B,C,D", "hình chữ nhật ABCD (AB < BC)", true, {"AB<BC"}},
        ComparisonCase{"AlreadyRight", "triangle right-at-A A,B,C", "tam giác ABC vuông tại A (AB > AC)", false, {"AC<AB"}},
        // The apex of an isosceles triangle cannot move, and another triangle's sides say nothing.
        ComparisonCase{"NoOrderCanSatisfyIt", "triangle isoceles-BC A,B,C", "tam giác ABC cân tại A (AB > BC)", false, {}},
        ComparisonCase{"SidesOfAnotherShape", "triangle any A,B,C", "tam giác DEF có DE < DF", false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(IntentPostProcessTest, SideComparisonLeavesGivenCoordinatesAlone)
{
    std::vector<Intent> given{shapeIntent(QStringLiteral("triangle"), {"A", "B", "C"}, QStringLiteral("any"))};
    // Given coordinates break AB < AC (AB is 6, AC is 1).
    given.front().explicitCoords = {{"A", {0, 0}}, {"B", {6, 0}}, {"C", {0, 1}}};
    orderShapesBySideComparisons(given, QStringLiteral("tam giác ABC (AB < AC)"));
    // They must survive the comparison step unchanged, even though the text says AB < AC.
    EXPECT_EQ(given.front().explicitCoords.value("B"), QPointF(6, 0));
}

} // namespace
} // namespace brivo::figures::problem
