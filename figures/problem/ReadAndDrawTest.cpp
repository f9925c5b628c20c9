// Problems read by the rule catalogue and drawn through the plane figure record: the
// constructions written for what the text says, and the partial figure with its to-do list.
#include "figures/construction/ConstructionTestUtil.h"
#include "figures/problem/PlaneRuleCatalogue.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace brivo::figures::problem {
namespace {

using construction::ConstructionPipeline;
using construction::PartialOutcome;
using construction::PlaneOutcome;
using namespace construction::testutil;

// What the catalogue read, reduced to the inputs the construction pipeline takes, plus uncovered
// clause texts.
struct Read {
    std::vector<Intent> intents;
    QStringList named;
    QStringList uncovered;
};

// Gathers named points as the engine does, but without coordinates, free segments or measures, so
// these tests exercise the catalogue and pipeline alone.
Read read(const QString& text)
{
    const ProblemReading r = PlaneRuleCatalogue::instance().read(text);
    Read out{r.intents, {}, {}};
    for (const Clause& c : r.clauses)
        if (c.hasGeometry)
            for (const QString& n : pointNamesInClause(c.text))
                if (!out.named.contains(n))
                    out.named << n;
    for (const Clause& c : r.coverage.uncovered)
        out.uncovered << c.text;
    return out;
}

TEST(ReadAndDrawTest, TriangleInItsCircumcircleWithAMidpoint)
{
    const Read r = read(QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC."));
    const PlaneOutcome o = ConstructionPipeline::run(r.intents, r.named);
    const CompiledFigure f = compiled(o);
    const QString code = o.figure.code;
    // The triangle's vertices have no construction of their own, so each is written as a literal
    // coordinate.
    for (const char* p : {"A = (", "B = (", "C = ("})
        EXPECT_FALSE(lineOf(code, QString::fromLatin1(p)).isEmpty()) << code.toStdString();
    EXPECT_EQ(lineOf(code, "O = "), QStringLiteral("O = tamngoai(A, B, C)"));
    EXPECT_EQ(lineOf(code, "M = "), QStringLiteral("M = trungdiem(B, C)"));
    EXPECT_TRUE(code.contains(QStringLiteral("\ndagiac A B C")));
    EXPECT_TRUE(code.contains(QRegularExpression(QStringLiteral("\ntron O \\S"))));
    EXPECT_FALSE(o.figure.mode3);
    // The view angles are the same defaults that ProblemResult holds.
    EXPECT_EQ(o.figure.th, -0.45);
    EXPECT_EQ(o.figure.ph, 0.32);
    ASSERT_EQ(f.circles.size(), 1u);
    auto holds = [](const CompiledFigure& g) {
        const QPointF O = at(g, "O");
        return std::abs(dist(O, at(g, "A")) - g.circles.front().r) < 1e-9
               && std::abs(dist(O, at(g, "B")) - dist(O, at(g, "C"))) < 1e-9
               && dist(at(g, "M"), (at(g, "B") + at(g, "C")) / 2) < 1e-9;
    };
    EXPECT_TRUE(holds(f));
    // holds is checked on the compiled figure and again through expectLive on the same code.
    expectLive(code, f, holds);
    // The scene counter equals the record's points plus shapes.
    EXPECT_EQ(o.scene.value(u"counter").toDouble(), double(o.record.points.size() + o.record.shapes.size()));
}

TEST(ReadAndDrawTest, TwoTangentsFromAnOutsidePoint)
{
    const Read r = read(QStringLiteral(
        "Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA và MB tới đường tròn (O) (A, B là các tiếp điểm)."));
    const PlaneOutcome o = ConstructionPipeline::run(r.intents, r.named);
    const CompiledFigure f = compiled(o);
    const QString a = lineOf(o.figure.code, "A = "), b = lineOf(o.figure.code, "B = ");
    // Both tangent points use radius 3, the distance checked below; only their last argument, the
    // branch, differs.
    EXPECT_TRUE(a.startsWith(QStringLiteral("A = tieptuyen(M, O, 3, "))) << a.toStdString();
    EXPECT_TRUE(b.startsWith(QStringLiteral("B = tieptuyen(M, O, 3, "))) << b.toStdString();
    EXPECT_NE(a.right(2), b.right(2)); // the two branches
    for (const char* t : {"A", "B"}) {
        EXPECT_NEAR(dist(at(f, "O"), at(f, t)), 3, 1e-9);
        // A tangent point makes OT perpendicular to MT, tested as a zero dot product.
        EXPECT_NEAR(dot(at(f, t) - at(f, "O"), at(f, t) - at(f, "M")), 0, 1e-9);
        EXPECT_TRUE(std::any_of(f.rights.begin(), f.rights.end(), [&](const AngleMark& m) {
            return m.names[1] == QLatin1String(t);
        })) << t;
    }
}

TEST(ReadAndDrawTest, PartialFigureKeepsWhatIsSureAndListsTheRest)
{
    const Read r = read(QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC."));
    // The Lemoine clause must stay uncovered, so that the partial path has a clause to list.
    ASSERT_FALSE(r.uncovered.isEmpty());
    const PartialOutcome p = ConstructionPipeline::runPartial(r.intents, r.named, r.uncovered);
    ASSERT_TRUE(p.ok);
    const CompiledFigure f = compileFigureCode(p.figure.code);
    EXPECT_TRUE(f.errs.empty());
    EXPECT_TRUE(f.pts.contains("M"));
    // K is only named and never constructed, so the partial figure leaves it out and reports it as
    // missing.
    EXPECT_FALSE(f.pts.contains("K"));
    EXPECT_EQ(p.todo.missingNamed, QStringList{"K"});
    // The message lists the uncovered clause first, then the missing point.
    EXPECT_EQ(p.message, QStringLiteral("✨ Brivo đã vẽ giúp bạn phần khung chắc chắn đúng rồi nè!\n"
                                        "✏️ Bạn tự dựng nốt vài chi tiết này trong Studio nha:\n"
                                        "• «Gọi K là điểm Lemoine của tam giác ABC» (phần này Brivo chưa học tới)\n"
                                        "• K (bạn chấm thêm giúp Brivo nha)"));
}

} // namespace
} // namespace brivo::figures::problem
