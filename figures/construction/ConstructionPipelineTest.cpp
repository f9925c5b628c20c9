// From intents to figure code through the plane figure record: the constructions written, the
// dashed extensions, circles moved to meet, right-angle marks, safe names, failures and the
// partial figure with its to-do list. Positions are checked on the compiled figure. Problems
// read from their text are drawn in problem/ReadAndDrawTest.cpp.
#include "figures/construction/ConstructionTestUtil.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PointNames.h"

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

using namespace testutil;

// Builds a DrawShape intent whose refs are the vertex labels; by default it is a triangle of any
// shape.
Intent shape(const QStringList& labels, const QString& kind = QStringLiteral("triangle"),
             const QString& variant = QStringLiteral("any"))
{
    return Intent{.op = Intent::Op::DrawShape, .kind = kind, .refs = labels, .variant = variant};
}

// `which` and `number` carry an index or a value, such as an intersection branch or the 60 of a
// rotation below.
Intent pointIntent(const QString& name, const QString& kind, const QStringList& refs, int which = 0, double number = 0)
{
    return Intent{.op = Intent::Op::AddPoint, .kind = kind, .name = name, .refs = refs, .which = which, .number = number};
}

// `number` is the radius for centerRadius circles, 2 and 1.5 in the test below.
Intent circleIntent(const QString& name, const QString& kind, const QStringList& refs, double number = 0)
{
    return Intent{.op = Intent::Op::DrawCircle, .kind = kind, .name = name, .refs = refs, .number = number};
}

// With A at (-2, 3) and BC on the x-axis from 0 to 5, the foot H of A is (-2, 0), outside segment
// BC. The test expects H written as hinhchieu(A, B, C), a dashed extension of the side ending at
// H, and a right-angle mark at H.
TEST(ConstructionPipelineTest, AFootBeyondASideExtendsItDashed)
{
    Intent t = shape({"A", "B", "C"});
    t.explicitCoords = {{"A", QPointF(-2, 3)}, {"B", QPointF(0, 0)}, {"C", QPointF(5, 0)}};
    const std::vector<Intent> intents{t, pointIntent("H", "perpFoot", {"A", "BC"})};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"A", "B", "C", "H"});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(lineOf(o.figure.code, "H = "), QStringLiteral("H = hinhchieu(A, B, C)"));
    // The vertices are fixed by explicitCoords, so H's x equals A's x exactly.
    EXPECT_NEAR(at(f, "H").x(), -2, 1e-9);
    const auto dashed = std::find_if(f.segs.begin(), f.segs.end(), [](const Segment& s) { return s.style.dash == true; });
    ASSERT_NE(dashed, f.segs.end()) << o.figure.code.toStdString();
    // H is 2 from B and 7 from C, so the dash must run from B to H.
    EXPECT_EQ(QStringList({dashed->a, dashed->b}), QStringList({"B", "H"})); // from the nearer end
    EXPECT_TRUE(std::any_of(f.rights.begin(), f.rights.end(), [](const AngleMark& m) { return m.names[1] == u"H"; }));
}

TEST(ConstructionPipelineTest, CirclesThatMustMeetAreMovedUntilTheyDo)
{
    const std::vector<Intent> intents{circleIntent("O", "centerRadius", {}, 2), circleIntent("I", "centerRadius", {}, 1.5),
                                      pointIntent("A", "circleIntersection", {"O", "I"}, 0)};
    // The default places put the centres 6 apart, too far for radii 2 and 1.5.
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"O", "I", "A"});
    const CompiledFigure f = compiled(o);
    // Radii 2 and 1.5 meet when the centre distance lies between 0.5 and 3.5; the expected
    // distance is the middle of that range, (0.5 + 3.5) / 2 = 2.
    EXPECT_NEAR(dist(at(f, "O"), at(f, "I")), (0.5 + 2 + 1.5) / 2, 1e-4);
    EXPECT_NEAR(dist(at(f, "A"), at(f, "O")), 2, 1e-4);
    EXPECT_NEAR(dist(at(f, "A"), at(f, "I")), 1.5, 1e-4);
    // The intersection is written with the circles' centres and radii, and the intent's `which`
    // (0) as the last argument.
    EXPECT_EQ(lineOf(o.figure.code, "A = "), QStringLiteral("A = giao_2_tron(O, 2, I, 1.5, 0)"));
}

TEST(ConstructionPipelineTest, ALastConstructionThatCannotBeBuiltIsPrunedWithItsDependents)
{
    // E would be the centre of a circle through three points on one line, and F is built on E.
    const std::vector<Intent> intents{shape({"A", "B", "C"}), pointIntent("D", "midpoint", {"BC"}),
                                      pointIntent("E", "circumcenter", {"B", "D", "C"}), pointIntent("F", "midpoint", {"AE"})};
    // D is the midpoint of BC, so B, D and C are collinear and E has no circumcenter; run fails at
    // verification.
    const PlaneOutcome full = ConstructionPipeline::run(intents, {"A", "B", "C", "D", "E", "F"});
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, QStringLiteral("verify-fail"));
    // runPartial must prune E and F, built on E, keep D, and list E in the message.
    const PartialOutcome p = ConstructionPipeline::runPartial(intents, {"A", "B", "C", "D", "E", "F"}, {});
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.todo.pruned.contains("E"));
    EXPECT_TRUE(p.todo.pruned.contains("F"));
    EXPECT_TRUE(p.message.contains(QStringLiteral("• E (phụ thuộc phần chưa vẽ được)")));
    const CompiledFigure f = compileFigureCode(p.figure.code);
    EXPECT_TRUE(f.errs.empty());
    EXPECT_TRUE(f.pts.contains("D"));
}

// Labels "do" and "an" clash with figure-language words, so they are written with a "_p" suffix.
// The renamed points must stay visible and the triangle must still draw at least three segments.
TEST(ConstructionPipelineTest, PointsNamedLikeFigureWordsAreRenamed)
{
    Intent t = shape({"do", "an", "C"});
    const PlaneOutcome o = ConstructionPipeline::run({t}, {});
    const CompiledFigure f = compiled(o);
    EXPECT_TRUE(f.pts.contains("do_p"));
    EXPECT_TRUE(f.pts.contains("an_p"));
    EXPECT_TRUE(o.figure.code.contains(QStringLiteral("dagiac do_p an_p C")));
    EXPECT_FALSE(f.hidden.contains("do_p"));
    EXPECT_TRUE(f.segs.size() >= 3u);
}

TEST(ConstructionPipelineTest, SafeAndInternalNames)
{
    const QSet<QString> taken{"A", "M'"};
    // Subscript digits become plain digits, and primes become apostrophes.
    EXPECT_EQ(PointNames::safe(QStringLiteral("B₁"), taken), QStringLiteral("B1"));
    // "M′" becomes "M'", which is taken, so "_2" is appended; "A" below gets "_2" the same way.
    EXPECT_EQ(PointNames::safe(QStringLiteral("M′"), taken), QStringLiteral("M'_2"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("N″"), taken), QStringLiteral("N''"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("A"), taken), QStringLiteral("A_2"));
    // "Tron" gets "_p", like the figure words in the previous test, and "P-1" loses its hyphen.
    EXPECT_EQ(PointNames::safe(QStringLiteral("Tron"), taken), QStringLiteral("Tron_p"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("P-1"), taken), QStringLiteral("P1"));
    // Names that looksInternal must treat as visible, followed by names it must treat as helpers.
    for (const char* visible : {"A", "B'", "C''", "H1", "A12", "K1'", "x", "x'", "do", "Ox"})
        EXPECT_FALSE(PointNames::looksInternal(QString::fromUtf8(visible))) << visible;
    for (const char* internal : {"hlp1", "tmpA", "A_c", "midAB", "pt2", "aB"})
        EXPECT_TRUE(PointNames::looksInternal(QString::fromUtf8(internal))) << internal;
}

// The square alone has four right angles, and the right trapezoid, right triangle and foot add
// more. Exactly four marks are expected, each at a true right angle.
TEST(ConstructionPipelineTest, RightAngleMarksAreCappedAndNotRepeated)
{
    const std::vector<Intent> intents{
        shape({"A", "B", "C", "D"}, "square", "standard"), shape({"E", "F", "G", "H"}, "trapezoid", "right"),
        shape({"K", "L", "N"}, "triangle", "right-at-B"), pointIntent("P", "perpFoot", {"A", "FG"})};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(f.rights.size(), 4u) << o.figure.code.toStdString();
    for (const AngleMark& m : f.rights) {
        const QPointF v = at(f, m.names[1].toUtf8().constData());
        const QPointF d1 = at(f, m.names[0].toUtf8().constData()) - v, d2 = at(f, m.names[2].toUtf8().constData()) - v;
        // The cosine of each marked angle must be within 0.02 of zero.
        EXPECT_NEAR(dot(d1, d2) / (std::hypot(d1.x(), d1.y()) * std::hypot(d2.x(), d2.y())), 0, 0.02);
    }
}

// Each row must make run fail with the given reason. Its detail must equal one whole line of
// `o.detail`, which for transpile-fail is one "code: message" line.
TEST(ConstructionPipelineTest, FailuresCarryTheirReasonAndDetail)
{
    struct Row {
        std::vector<Intent> intents;
        const char* reason;
        const char* detail;
    };
    // Four labels for a triangle, which the builder rejects.
    Intent wrongCount = shape({"A", "B", "C", "D"});
    const Row rows[] = {
        {{wrongCount}, "build-throw", "Shape triangle cần 3 labels, nhận 4"},
        {{shape({"A", "B", "C"}),
          [] {
              // A MarkShape on A, B, Q, where Q is never defined.
              Intent m = shape({"A", "B", "Q"}, "polygon", "");
              m.op = Intent::Op::MarkShape;
              return m;
          }()},
         "build-throw",
         "mark-shape: label Q chưa định nghĩa"},
        {{shape({"A", "B", "C"}), Intent{.op = Intent::Op::Connect, .kind = "angleBisector", .refs = {"A", "B"}}},
         "build-throw",
         "connect.style=angleBisector cần 3 điểm; dùng add-point/incenter thay"},
        {{shape({"A", "B", "C"}), circleIntent("I", "inscribedIn", {"A", "B", "Z"})},
         "build-throw",
         "inscribedIn: vertex Z chưa định nghĩa"},
        {{shape({"A", "B", "C"}), Intent{.op = Intent::Op::DrawLine, .kind = "perpThrough", .name = "d", .refs = {"A"}}},
         "build-throw",
         "perpThrough cần through + to"},
        {{shape({"A", "B", "C"}), pointIntent("M", "midpoint", {"BX"})},
         "transpile-fail",
         "UNKNOWN_REF: M.p2 tham chiếu \"X\" không tồn tại"},
        {{shape({"A", "B", "C"})}, "named-missing", "K"},
    };
    for (const Row& row : rows) {
        // The named points include K, which no row defines; with no other fault, the last row
        // fails with "named-missing" and detail K.
        const PlaneOutcome o = ConstructionPipeline::run(row.intents, {"A", "B", "C", "K"});
        EXPECT_FALSE(o.ok) << row.detail;
        EXPECT_EQ(o.reason, QLatin1String(row.reason)) << row.detail;
        EXPECT_TRUE(o.detail.split(u'\n').contains(QString::fromUtf8(row.detail))) << o.detail.toStdString();
    }
}

// D is B turned by 60° about A, on the side of AB opposite C. The record must store D as an affine
// entry, and the relation must hold on the compiled figure and after each free point is moved.
TEST(ConstructionPipelineTest, TurnedPointsAreWrittenLive)
{
    // An equilateral triangle ABD drawn outward on AB: D is B turned by 60° about A, away from C.
    const std::vector<Intent> intents{shape({"A", "B", "C"}), pointIntent("D", "outwardRotate", {"B", "A", "C"}, 0, 60)};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"A", "B", "C", "D"});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(o.record.find("D")->value(u"kind").toString(), QStringLiteral("affine"));
    auto holds = [](const CompiledFigure& g) {
        const QPointF A = at(g, "A"), B = at(g, "B"), C = at(g, "C"), D = at(g, "D");
        // These cross products of AB with AC and AD have opposite signs when C and D lie on
        // opposite sides of line AB.
        const double side = (B - A).x() * (C - A).y() - (B - A).y() * (C - A).x();
        const double sideD = (B - A).x() * (D - A).y() - (B - A).y() * (D - A).x();
        return std::abs(dist(A, D) - dist(A, B)) < 1e-9 && std::abs(dist(B, D) - dist(A, B)) < 1e-9 && side * sideD < 0;
    };
    EXPECT_TRUE(holds(f)) << o.figure.code.toStdString();
    // expectLive nudges each free point by (0.31, -0.22) and checks the relation again on the
    // recompiled code.
    expectLive(o.figure.code, f, holds);
}

// A line the problem only uses to place a point is built but not drawn.
TEST(ConstructionPipelineTest, HiddenHelperLinesPlacePointsUndrawn)
{
    // The perpendicular bisector d_D of AC is only used to place D on AB. The code must not
    // contain "duong", and D must stay equidistant from A and C and on line AB after dragging.
    Intent triangle;
    triangle.op = Intent::Op::DrawShape;
    triangle.kind = QStringLiteral("triangle");
    triangle.variant = QStringLiteral("any");
    triangle.refs = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    Intent bisector;
    bisector.op = Intent::Op::DrawLine;
    bisector.kind = QStringLiteral("perpBisector");
    bisector.name = QStringLiteral("d_D");
    bisector.refs = QStringList{QStringLiteral("AC")};
    bisector.which = 1;
    Intent d;
    d.op = Intent::Op::AddPoint;
    d.kind = QStringLiteral("intersection");
    d.name = QStringLiteral("D");
    d.refs = QStringList{QStringLiteral("d_D"), QStringLiteral("AB")};
    const PlaneOutcome o = ConstructionPipeline::run({triangle, bisector, d}, {QStringLiteral("D")});
    const CompiledFigure f = compiled(o);
    EXPECT_FALSE(o.figure.code.contains(QStringLiteral("duong"))) << o.figure.code.toStdString();
    expectLive(o.figure.code, f, [](const CompiledFigure& g) {
        const QPointF a = at(g, "A"), b = at(g, "B"), c = at(g, "C"), p = at(g, "D");
        // The second term is the cross product of AB and AD, zero when D lies on line AB.
        return std::abs(dist(a, p) - dist(p, c)) < 1e-9
               && std::abs((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) < 1e-9;
    });
}

// The outer bisector of an angle: perpendicular at the vertex to the inner one, which is not
// drawn, and still so when the figure moves.
TEST(ConstructionPipelineTest, OuterBisectorIsPerpendicularToTheInnerOne)
{
    // The outer bisector xy at A must be the only line drawn, with no rays.
    Intent triangle;
    triangle.op = Intent::Op::DrawShape;
    triangle.kind = QStringLiteral("triangle");
    triangle.variant = QStringLiteral("any");
    triangle.refs = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    Intent outer;
    outer.op = Intent::Op::DrawLine;
    outer.kind = QStringLiteral("externalBisector");
    outer.name = QStringLiteral("xy");
    outer.refs = QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    const PlaneOutcome o = ConstructionPipeline::run({triangle, outer}, {});
    const CompiledFigure f = compiled(o);
    ASSERT_EQ(f.lines.size(), 1u) << o.figure.code.toStdString();
    EXPECT_TRUE(f.rays.empty()) << o.figure.code.toStdString();
    // Whichever end of the line is not A serves as the far point that fixes its direction.
    const QString far = f.lines[0].a == u"A" ? f.lines[0].b : f.lines[0].a;
    expectLive(o.figure.code, f, [&](const CompiledFigure& g) {
        const QPointF a = at(g, "A"), b = at(g, "B"), c = at(g, "C"), e = at(g, far.toUtf8().constData());
        const QPointF ub = (b - a) / dist(a, b), uc = (c - a) / dist(a, c);
        // ub + uc points along the inner bisector, so a zero dot product means AE is perpendicular
        // to it. The tolerance scales with |AE|, and E must not coincide with A.
        return std::abs(dot(e - a, ub + uc)) < 1e-9 * dist(a, e) && dist(a, e) > 1e-6;
    });
}

} // namespace
} // namespace brivo::figures::construction
