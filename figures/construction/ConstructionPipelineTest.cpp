// From intents to figure code through the plane figure record: the constructions written, the
// dashed extensions, circles moved to meet, right-angle marks, safe names, failures and the
// partial figure with its to-do list. Positions are checked on the compiled figure.
#include "figures/construction/ConstructionPipeline.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PointNames.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/PlaneRule.h"
#include "figures/problem/PlaneRuleCatalogue.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

using problem::Intent;

struct Read {
    std::vector<Intent> intents;
    QStringList named;
    QStringList uncovered;
};

Read read(const QString& text)
{
    const problem::ProblemReading r = problem::PlaneRuleCatalogue::instance().read(text);
    Read out{r.intents, {}, {}};
    for (const problem::Clause& c : r.clauses)
        if (c.hasGeometry)
            for (const QString& n : problem::pointNamesInClause(c.text))
                if (!out.named.contains(n))
                    out.named << n;
    for (const problem::Clause& c : r.coverage.uncovered)
        out.uncovered << c.text;
    return out;
}

QPointF at(const CompiledFigure& f, const char* name)
{
    const auto p = f.point(QString::fromUtf8(name));
    EXPECT_TRUE(p.has_value()) << "no point " << name;
    return p ? QPointF(p->x, p->y) : QPointF();
}

double dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

QString lineOf(const QString& code, const QString& start)
{
    for (const QString& l : code.split(u'\n'))
        if (l.startsWith(start))
            return l;
    return {};
}

CompiledFigure compiled(const PlaneOutcome& o)
{
    EXPECT_TRUE(o.ok) << o.reason.toStdString() << ": " << o.detail.toStdString();
    const CompiledFigure f = compileFigureCode(o.figure.code);
    EXPECT_TRUE(f.errs.empty()) << f.errorTexts().join(u' ').toStdString() << "\n" << o.figure.code.toStdString();
    return f;
}

// Moves every free point and checks that `holds` still does on the recompiled figure.
template<typename Check>
void expectLive(const QString& code, const CompiledFigure& f, Check holds)
{
    for (auto it = f.free.begin(); it != f.free.end(); ++it) {
        const Vec3 p = f.pts.value(it.key());
        const CompiledFigure moved = compileFigureCode(updateFreePointInSource(code, f, it.key(), Vec3{p.x + 0.31, p.y - 0.22, 0}));
        ASSERT_TRUE(moved.errs.empty()) << it.key().toStdString();
        EXPECT_TRUE(holds(moved)) << "after moving " << it.key().toStdString();
    }
}

TEST(ConstructionPipelineTest, TriangleInItsCircumcircleWithAMidpoint)
{
    const Read r = read(QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC."));
    const PlaneOutcome o = ConstructionPipeline::run(r.intents, r.named);
    const CompiledFigure f = compiled(o);
    const QString code = o.figure.code;
    for (const char* p : {"A = (", "B = (", "C = ("})
        EXPECT_FALSE(lineOf(code, QString::fromLatin1(p)).isEmpty()) << code.toStdString();
    EXPECT_EQ(lineOf(code, "O = "), QStringLiteral("O = tamngoai(A, B, C)"));
    EXPECT_EQ(lineOf(code, "M = "), QStringLiteral("M = trungdiem(B, C)"));
    EXPECT_TRUE(code.contains(QStringLiteral("\ndagiac A B C")));
    EXPECT_TRUE(code.contains(QRegularExpression(QStringLiteral("\ntron O \\S"))));
    EXPECT_FALSE(o.figure.mode3);
    EXPECT_EQ(o.figure.th, -0.45);
    EXPECT_EQ(o.figure.ph, 0.32);
    ASSERT_EQ(f.circles.size(), 1u);
    auto holds = [](const CompiledFigure& g) {
        const QPointF O = at(g, "O");
        return std::abs(dist(O, at(g, "A")) - g.circles.front().r) < 1e-9 && std::abs(dist(O, at(g, "B")) - dist(O, at(g, "C"))) < 1e-9
               && dist(at(g, "M"), (at(g, "B") + at(g, "C")) / 2) < 1e-9;
    };
    EXPECT_TRUE(holds(f));
    expectLive(code, f, holds);
    EXPECT_EQ(o.scene.value(u"counter").toDouble(), double(o.record.points.size() + o.record.shapes.size()));
}

TEST(ConstructionPipelineTest, TwoTangentsFromAnOutsidePoint)
{
    const Read r = read(QStringLiteral(
        "Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA và MB tới đường tròn (O) (A, B là các tiếp điểm)."));
    const PlaneOutcome o = ConstructionPipeline::run(r.intents, r.named);
    const CompiledFigure f = compiled(o);
    const QString a = lineOf(o.figure.code, "A = "), b = lineOf(o.figure.code, "B = ");
    EXPECT_TRUE(a.startsWith(QStringLiteral("A = tieptuyen(M, O, 3, "))) << a.toStdString();
    EXPECT_TRUE(b.startsWith(QStringLiteral("B = tieptuyen(M, O, 3, "))) << b.toStdString();
    EXPECT_NE(a.right(2), b.right(2));      // the two branches
    for (const char* t : {"A", "B"}) {
        EXPECT_NEAR(dist(at(f, "O"), at(f, t)), 3, 1e-9);
        EXPECT_NEAR(dot(at(f, t) - at(f, "O"), at(f, t) - at(f, "M")), 0, 1e-9);
        EXPECT_TRUE(std::any_of(f.rights.begin(), f.rights.end(), [&](const AngleMark& m) { return m.names[1] == QLatin1String(t); })) << t;
    }
}

Intent shape(const QStringList& labels, const QString& kind = QStringLiteral("triangle"), const QString& variant = QStringLiteral("any"))
{
    return problem::shapeIntent(kind, labels, variant);
}

TEST(ConstructionPipelineTest, AFootBeyondASideExtendsItDashed)
{
    Intent t = shape({"A", "B", "C"});
    t.explicitCoords = {{"A", QPointF(-2, 3)}, {"B", QPointF(0, 0)}, {"C", QPointF(5, 0)}};
    const std::vector<Intent> intents{t, problem::pointIntent("H", "perpFoot", {"A", "BC"})};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"A", "B", "C", "H"});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(lineOf(o.figure.code, "H = "), QStringLiteral("H = hinhchieu(A, B, C)"));
    EXPECT_NEAR(at(f, "H").x(), -2, 1e-9);
    const auto dashed = std::find_if(f.segs.begin(), f.segs.end(), [](const Segment& s) { return s.style.dash == true; });
    ASSERT_NE(dashed, f.segs.end()) << o.figure.code.toStdString();
    EXPECT_EQ(QStringList({dashed->a, dashed->b}), QStringList({"B", "H"}));    // from the nearer end
    EXPECT_TRUE(std::any_of(f.rights.begin(), f.rights.end(), [](const AngleMark& m) { return m.names[1] == u"H"; }));
}

TEST(ConstructionPipelineTest, CirclesThatMustMeetAreMovedUntilTheyDo)
{
    const std::vector<Intent> intents{problem::circleIntent("O", "centerRadius", {}, 2), problem::circleIntent("I", "centerRadius", {}, 1.5),
                                      problem::pointIntent("A", "circleIntersection", {"O", "I"}, 0)};
    // The default places put the centres 6 apart, too far for radii 2 and 1.5.
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"O", "I", "A"});
    const CompiledFigure f = compiled(o);
    EXPECT_NEAR(dist(at(f, "O"), at(f, "I")), (0.5 + 2 + 1.5) / 2, 1e-4);
    EXPECT_NEAR(dist(at(f, "A"), at(f, "O")), 2, 1e-4);
    EXPECT_NEAR(dist(at(f, "A"), at(f, "I")), 1.5, 1e-4);
    EXPECT_EQ(lineOf(o.figure.code, "A = "), QStringLiteral("A = giao_2_tron(O, 2, I, 1.5, 0)"));
}

TEST(ConstructionPipelineTest, PartialFigureKeepsWhatIsSureAndListsTheRest)
{
    const Read r = read(QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC."));
    ASSERT_FALSE(r.uncovered.isEmpty());
    const PartialOutcome p = ConstructionPipeline::runPartial(r.intents, r.named, r.uncovered);
    ASSERT_TRUE(p.ok);
    const CompiledFigure f = compileFigureCode(p.figure.code);
    EXPECT_TRUE(f.errs.empty());
    EXPECT_TRUE(f.pts.contains("M"));
    EXPECT_FALSE(f.pts.contains("K"));
    EXPECT_EQ(p.todo.missingNamed, QStringList{"K"});
    EXPECT_EQ(p.message, QStringLiteral("✨ Brivo đã vẽ giúp bạn phần khung chắc chắn đúng rồi nè!\n"
                                        "✏️ Bạn tự dựng nốt vài chi tiết này trong Studio nha:\n"
                                        "• «Gọi K là điểm Lemoine của tam giác ABC» (phần này Brivo chưa học tới)\n"
                                        "• K (bạn chấm thêm giúp Brivo nha)"));
}

TEST(ConstructionPipelineTest, ALastConstructionThatCannotBeBuiltIsPrunedWithItsDependents)
{
    // E would be the centre of a circle through three points on one line, and F is built on E.
    const std::vector<Intent> intents{shape({"A", "B", "C"}), problem::pointIntent("D", "midpoint", {"BC"}),
                                      problem::pointIntent("E", "circumcenter", {"B", "D", "C"}),
                                      problem::pointIntent("F", "midpoint", {"AE"})};
    const PlaneOutcome full = ConstructionPipeline::run(intents, {"A", "B", "C", "D", "E", "F"});
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, QStringLiteral("verify-fail"));
    const PartialOutcome p = ConstructionPipeline::runPartial(intents, {"A", "B", "C", "D", "E", "F"}, {});
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.todo.pruned.contains("E"));
    EXPECT_TRUE(p.todo.pruned.contains("F"));
    EXPECT_TRUE(p.message.contains(QStringLiteral("• E (phụ thuộc phần chưa vẽ được)")));
    const CompiledFigure f = compileFigureCode(p.figure.code);
    EXPECT_TRUE(f.errs.empty());
    EXPECT_TRUE(f.pts.contains("D"));
}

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
    EXPECT_EQ(PointNames::safe(QStringLiteral("B₁"), taken), QStringLiteral("B1"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("M′"), taken), QStringLiteral("M'_2"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("N″"), taken), QStringLiteral("N''"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("A"), taken), QStringLiteral("A_2"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("Tron"), taken), QStringLiteral("Tron_p"));
    EXPECT_EQ(PointNames::safe(QStringLiteral("P-1"), taken), QStringLiteral("P1"));
    for (const char* visible : {"A", "B'", "C''", "H1", "A12", "K1'", "x", "x'", "do", "Ox"})
        EXPECT_FALSE(PointNames::looksInternal(QString::fromUtf8(visible))) << visible;
    for (const char* internal : {"hlp1", "tmpA", "A_c", "midAB", "pt2", "aB"})
        EXPECT_TRUE(PointNames::looksInternal(QString::fromUtf8(internal))) << internal;
}

TEST(ConstructionPipelineTest, RightAngleMarksAreCappedAndNotRepeated)
{
    const std::vector<Intent> intents{shape({"A", "B", "C", "D"}, "square", "standard"), shape({"E", "F", "G", "H"}, "trapezoid", "right"),
                                      shape({"K", "L", "N"}, "triangle", "right-at-B"), problem::pointIntent("P", "perpFoot", {"A", "FG"})};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(f.rights.size(), 4u) << o.figure.code.toStdString();
    for (const AngleMark& m : f.rights) {
        const QPointF v = at(f, m.names[1].toUtf8().constData());
        const QPointF d1 = at(f, m.names[0].toUtf8().constData()) - v, d2 = at(f, m.names[2].toUtf8().constData()) - v;
        EXPECT_NEAR(dot(d1, d2) / (std::hypot(d1.x(), d1.y()) * std::hypot(d2.x(), d2.y())), 0, 0.02);
    }
}

TEST(ConstructionPipelineTest, FailuresCarryTheirReasonAndDetail)
{
    struct Row {
        std::vector<Intent> intents;
        const char* reason;
        const char* detail;
    };
    Intent wrongCount = shape({"A", "B", "C", "D"});
    const Row rows[] = {
        {{wrongCount}, "build-throw", "Shape triangle cần 3 labels, nhận 4"},
        {{shape({"A", "B", "C"}), [] {
              Intent m = problem::shapeIntent("polygon", {"A", "B", "Q"}, "");
              m.op = Intent::Op::MarkShape;
              return m;
          }()},
         "build-throw", "mark-shape: label Q chưa định nghĩa"},
        {{shape({"A", "B", "C"}), problem::connectIntent("A", "B", "angleBisector")}, "build-throw",
         "connect.style=angleBisector cần 3 điểm; dùng add-point/incenter thay"},
        {{shape({"A", "B", "C"}), problem::circleIntent("I", "inscribedIn", {"A", "B", "Z"})}, "build-throw", "inscribedIn: vertex Z chưa định nghĩa"},
        {{shape({"A", "B", "C"}), problem::lineIntent("d", "perpThrough", {"A"})}, "build-throw", "perpThrough cần through + to"},
        {{shape({"A", "B", "C"}), problem::pointIntent("M", "midpoint", {"BX"})}, "transpile-fail", "UNKNOWN_REF: M.p2 tham chiếu \"X\" không tồn tại"},
        {{shape({"A", "B", "C"})}, "named-missing", "K"},
    };
    for (const Row& row : rows) {
        const PlaneOutcome o = ConstructionPipeline::run(row.intents, {"A", "B", "C", "K"});
        EXPECT_FALSE(o.ok) << row.detail;
        EXPECT_EQ(o.reason, QLatin1String(row.reason)) << row.detail;
        EXPECT_TRUE(o.detail.split(u'\n').contains(QString::fromUtf8(row.detail))) << o.detail.toStdString();
    }
}

TEST(ConstructionPipelineTest, TurnedPointsAreWrittenLive)
{
    // An equilateral triangle ABD drawn outward on AB: D is B turned by 60° about A, away from C.
    const std::vector<Intent> intents{shape({"A", "B", "C"}), problem::pointIntent("D", "outwardRotate", {"B", "A", "C"}, 0, 60)};
    const PlaneOutcome o = ConstructionPipeline::run(intents, {"A", "B", "C", "D"});
    const CompiledFigure f = compiled(o);
    EXPECT_EQ(o.record.find("D")->value(u"kind").toString(), QStringLiteral("affine"));
    auto holds = [](const CompiledFigure& g) {
        const QPointF A = at(g, "A"), B = at(g, "B"), C = at(g, "C"), D = at(g, "D");
        const double side = (B - A).x() * (C - A).y() - (B - A).y() * (C - A).x();
        const double sideD = (B - A).x() * (D - A).y() - (B - A).y() * (D - A).x();
        return std::abs(dist(A, D) - dist(A, B)) < 1e-9 && std::abs(dist(B, D) - dist(A, B)) < 1e-9 && side * sideD < 0;
    };
    EXPECT_TRUE(holds(f)) << o.figure.code.toStdString();
    expectLive(o.figure.code, f, holds);
}

// A line the problem only uses to place a point is built but not drawn.
TEST(ConstructionPipelineTest, HiddenHelperLinesPlacePointsUndrawn)
{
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
        return std::abs(dist(a, p) - dist(p, c)) < 1e-9 && std::abs((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())) < 1e-9;
    });
}

// The outer bisector of an angle: perpendicular at the vertex to the inner one, which is not
// drawn, and still so when the figure moves.
TEST(ConstructionPipelineTest, OuterBisectorIsPerpendicularToTheInnerOne)
{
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
    const QString far = f.lines[0].a == u"A" ? f.lines[0].b : f.lines[0].a;
    expectLive(o.figure.code, f, [&](const CompiledFigure& g) {
        const QPointF a = at(g, "A"), b = at(g, "B"), c = at(g, "C"), e = at(g, far.toUtf8().constData());
        const QPointF ub = (b - a) / dist(a, b), uc = (c - a) / dist(a, c);
        return std::abs(dot(e - a, ub + uc)) < 1e-9 * dist(a, e) && dist(a, e) > 1e-6;
    });
}

} // namespace
} // namespace brivo::figures::construction
