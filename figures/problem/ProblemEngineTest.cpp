// The engine's results: success, partial results with their to-do list, failures and their
// messages, and the details of the drawing (tangent branches, moved circles, extensions).
#include "figures/construction/RecordCodeWriter.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/ProblemTextEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures::problem {
namespace {

// Planar distance between two named points; z is ignored. QHash/QMap::value returns a default Vec3
// for a missing name, so an absent point shows up as a wrong distance rather than a crash.
double dist(const CompiledFigure& f, const char* a, const char* b)
{
    const Vec3 p = f.pts.value(QString::fromLatin1(a)), q = f.pts.value(QString::fromLatin1(b));
    return std::hypot(p.x - q.x, p.y - q.y);
}

// True when some right-angle mark has the given point as the middle of its three names, which is
// the vertex of the angle.
bool hasRightMarkAt(const CompiledFigure& f, const char* vertex)
{
    return std::any_of(f.rights.begin(), f.rights.end(), [&](const AngleMark& m) { return m.names[1] == QLatin1String(vertex); });
}

TEST(ProblemEngineTest, EmptyAndNonGeometryTextsFailWithTheirMessages)
{
    // Both the empty text and a blanks-only text give reason "empty" through the default mode.
    for (const char* blank : {"", "   "}) {
        const ProblemResult r = generateFromProblem(QString::fromUtf8(blank));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, QStringLiteral("empty"));
        EXPECT_EQ(r.message,
                  QStringLiteral(
                      "Nhập đề bài hoặc dán ảnh đề vào đây để Brivo vẽ hình cùng bạn nhé ✏️"));
    }
    const ProblemResult r = generateFromProblem(QStringLiteral("Hôm nay trời đẹp quá."), RequestedMode::Plane);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, QStringLiteral("no-match"));
    // Only the opening of the no-match message is compared, so the rest of it can change without
    // breaking this test.
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Úi, Brivo đọc mãi mà chưa nhận ra dáng hình nào")));
}

TEST(ProblemEngineTest, TextsLongerThanAnyProblemFailBeforeReading)
{
    const QString problem = QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.");
    // Pads with blanks to exactly kMaxProblemLength characters, and that text must still be drawn.
    // The limit is inclusive and counts the raw text, trailing blanks included; one more character
    // fails.
    const QString atCap = problem + QString(kMaxProblemLength - problem.size(), u' ');
    EXPECT_TRUE(generateFromProblem(atCap).ok);
    const QString over = atCap + u'.';
    // Each entry point, and a text thousands of times too long, fails the same way with no
    // intents. The length is therefore checked before any reading.
    for (const ProblemResult& r : {generateFromProblem(over), generatePlaneFigure(over), generatePartialPlaneFigure(over),
                                   generateFromProblem(problem.repeated(2000), RequestedMode::Plane)}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, QStringLiteral("too-long"));
        EXPECT_EQ(r.message, QStringLiteral("Đề bài dài quá rồi 😵 Brivo chỉ đọc được đề dưới 20.000 kí tự thôi. Bạn tách ra "
                                            "từng bài hoặc chỉ dán phần đề cần vẽ hình nhé!"));
        EXPECT_TRUE(r.intents.empty());
    }
}

TEST(ProblemEngineTest, SolidProblemsAreNotDrawnAsPlaneFigures)
{
    // A pyramid statement is recognised as a solid; the result reports mode "3d" and refuses with
    // reason "solid-unavailable".
    const ProblemResult r = generateFromProblem(QStringLiteral("Cho hình chóp S.ABCD có đáy là hình vuông, SA ⊥ (ABCD)."));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mode, QStringLiteral("3d"));
    EXPECT_EQ(r.reason, QStringLiteral("solid-unavailable"));
}

TEST(ProblemEngineTest, TangentsFromAnOutsidePointUseBothBranches)
{
    const ProblemResult r = generateFromProblem(QStringLiteral(
        "Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA và MB tới đường tròn (O) (A, B là các tiếp điểm)."));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.provider, QStringLiteral("deterministic-2d"));
    // The view angles are compared exactly, so the engine must emit these literal values.
    EXPECT_EQ(r.th, -0.45);
    EXPECT_EQ(r.ph, 0.32);
    const CompiledFigure f = compileFigureCode(r.code);
    ASSERT_TRUE(f.errs.empty());
    // The exact distances pin the layout the engine chooses. A and B both lie on the circle around
    // O.
    EXPECT_NEAR(dist(f, "O", "M"), 6.45, 1e-9);
    EXPECT_NEAR(dist(f, "O", "A"), 3, 1e-9);
    EXPECT_NEAR(dist(f, "O", "B"), 3, 1e-9);
    // A and B more than 1 apart shows the two tangents use the two different branches and do not
    // give the same point twice.
    EXPECT_GT(dist(f, "A", "B"), 1);
    EXPECT_TRUE(hasRightMarkAt(f, "A"));
    EXPECT_TRUE(hasRightMarkAt(f, "B"));
    EXPECT_FALSE(f.free.contains(QStringLiteral("A"))); // constructed, so it follows M
}

TEST(ProblemEngineTest, ATangentThroughAPointOnTheCircleTouchesItThere)
{
    // Two wordings of the same construction, one naming the tangent xy and one not; both must draw
    // it fully, not as a partial result.
    for (const char* text : {"Cho đường tròn (O; R) và điểm A cố định trên đường tròn. Qua A vẽ tiếp tuyến xy.",
                             "Cho đường tròn (O; R) và điểm A trên đường tròn. Qua A vẽ tiếp tuyến với đường tròn."}) {
        const ProblemResult r = generateFromProblem(QString::fromUtf8(text));
        ASSERT_TRUE(r.ok) << text;
        EXPECT_FALSE(r.partial) << text;
        const CompiledFigure f = compileFigureCode(r.code);
        ASSERT_TRUE(f.errs.empty()) << text;
        const Vec3 o = f.pts.value(QStringLiteral("O")), a = f.pts.value(QStringLiteral("A"));
        bool touches = false;
        // Each drawn line through A must be perpendicular to OA. The test is the dot product of OA
        // with the direction from A to the line's other end.
        for (const StraightLine& l : f.lines) {
            if (l.a != u"A" && l.b != u"A")
                continue;
            const Vec3 q = f.pts.value(l.a == u"A" ? l.b : l.a);
            // Example: O=(0,0), A=(3,0), other end Q=(3,2) gives 3·0 + 0·2 = 0, so the line
            // touches the circle at A.
            touches = touches || std::abs((a.x - o.x) * (q.x - a.x) + (a.y - o.y) * (q.y - a.y)) < 1e-9;
        }
        EXPECT_TRUE(touches) << text << "\n" << r.code.toStdString();
    }
    // A point outside the circle is not taken for a point of tangency.
    const ProblemResult outside =
        generateFromProblem(QStringLiteral("Cho đường tròn (O) và điểm M nằm ngoài đường tròn. Qua M vẽ tiếp tuyến xy."));
    // Either a failure or a partial result passes. Only a full drawing would mean M had been taken
    // as the point of tangency.
    EXPECT_TRUE(!outside.ok || outside.partial);
}

TEST(ProblemEngineTest, CirclesThatMustMeetAreMovedTogether)
{
    const ProblemResult r =
        generateFromProblem(QStringLiteral("Cho hai đường tròn (O; 2 cm) và (O'; 1 cm) cắt nhau tại A và B."));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const CompiledFigure f = compileFigureCode(r.code);
    // With radii 2 and 1, centres 2 apart lie between 2−1 and 2+1, so the circles cross at two
    // distinct points. The last check confirms A and B differ.
    EXPECT_NEAR(dist(f, "O", "O'"), 2, 1e-9);
    EXPECT_NEAR(dist(f, "O", "A"), 2, 1e-9);
    EXPECT_NEAR(dist(f, "O'", "A"), 1, 1e-9);
    EXPECT_NEAR(dist(f, "O'", "B"), 1, 1e-9);
    EXPECT_GT(dist(f, "A", "B"), 0.5);
}

TEST(ProblemEngineTest, FootBeyondASideExtendsItDashed)
{
    // With angle ABC = 120°, the foot H from A falls on line BC beyond B, outside segment BC. The
    // part BH must therefore be drawn dashed.
    const ProblemResult r = generateFromProblem(
        QStringLiteral("Cho tam giác ABC có AB = 3 cm, BC = 4 cm, góc ABC = 120°. Kẻ AH vuông góc với đường thẳng BC tại H."));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const CompiledFigure f = compileFigureCode(r.code);
    const bool dashedBH = std::any_of(f.segs.begin(), f.segs.end(), [](const Segment& s) {
        // The ends are compared as a set, so the segment counts whether it is written BH or HB.
        const QSet<QString> ends{s.a, s.b};
        return ends == QSet<QString>{QStringLiteral("B"), QStringLiteral("H")} && s.style.dash == true;
    });
    EXPECT_TRUE(dashedBH);
    EXPECT_TRUE(hasRightMarkAt(f, "H"));
}

TEST(ProblemEngineTest, UnknownConstructionGivesAPartialResultWithItsToDoList)
{
    const QString text = QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC.");
    // generatePlaneFigure never falls back to a partial figure: an unread clause fails it with
    // "incomplete-coverage", and the message quotes that clause in «…».
    const ProblemResult full = generatePlaneFigure(text);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, QStringLiteral("incomplete-coverage"));
    EXPECT_TRUE(full.message.contains(QStringLiteral("«Gọi K là điểm Lemoine của tam giác ABC»")));

    // The same text through generateFromProblem in plane mode gives a partial drawing. Its to-do
    // list holds first the unread clause, then the point that clause would have defined.
    const ProblemResult r = generateFromProblem(text, RequestedMode::Plane);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.partial);
    EXPECT_EQ(r.provider, QStringLiteral("deterministic-2d-partial"));
    EXPECT_EQ(r.partialMessage, QStringLiteral("✨ Brivo đã vẽ giúp bạn phần khung chắc chắn đúng rồi nè!\n"
                                               "✏️ Bạn tự dựng nốt vài chi tiết này trong Studio nha:\n"
                                               "• «Gọi K là điểm Lemoine của tam giác ABC» (phần này Brivo chưa học tới)\n"
                                               "• K (bạn chấm thêm giúp Brivo nha)"));
    EXPECT_EQ(r.todo, (QStringList{QStringLiteral("«Gọi K là điểm Lemoine của tam giác ABC»"), QStringLiteral("K")}));
    const CompiledFigure f = compileFigureCode(r.code);
    // The point of the unread clause is absent from the code, while M from the read clause is
    // drawn.
    EXPECT_FALSE(f.pts.contains(QStringLiteral("K")));
    EXPECT_TRUE(f.pts.contains(QStringLiteral("M")));
}

TEST(ProblemEngineTest, APointThatCannotBeBuiltIsLeftOutNotGuessed)
{
    // The small circle is placed away from AB, so the line misses it: E cannot be constructed
    // and must not be put anywhere.
    const ProblemResult r = generateFromProblem(
        QStringLiteral("Cho đường tròn (O; 1 cm). Cho tam giác ABC. Gọi E là giao điểm của AB và (O)."), RequestedMode::Plane);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.partial);
    // E appears neither in the compiled figure nor at any guessed place; it is listed on the to-do
    // list instead.
    EXPECT_FALSE(compileFigureCode(r.code).pts.contains(QStringLiteral("E")));
    EXPECT_TRUE(r.todo.contains(QStringLiteral("E")));
}

// Unconnected parts drawn from the same template must not be drawn over each other; parts that
// a stated relation ties together keep their places.
TEST(ProblemEngineTest, UnconnectedPartsAreDrawnSideBySide)
{
    // Two triangles with no stated relation between them.
    const ProblemResult r = generateFromProblem(QStringLiteral("Cho tam giác ABC và tam giác DEF."), RequestedMode::Plane);
    ASSERT_TRUE(r.ok && !r.partial) << r.message.toStdString();
    const CompiledFigure f = compileFigureCode(r.code);
    double rightOfAbc = -1e9, leftOfDef = 1e9;
    for (const char* n : {"A", "B", "C"})
        rightOfAbc = std::max(rightOfAbc, f.pts.value(QString::fromLatin1(n)).x);
    for (const char* n : {"D", "E", "F"})
        leftOfDef = std::min(leftOfDef, f.pts.value(QString::fromLatin1(n)).x);
    // Their x-extents are 2 apart, and both come from the same template, so corresponding sides
    // match in length.
    EXPECT_NEAR(leftOfDef - rightOfAbc, 2, 1e-3);
    EXPECT_NEAR(dist(f, "A", "B"), dist(f, "D", "E"), 1e-9);

    // Here the tangents tie M to O, so no side-by-side shift applies. O–M keeps the same distance
    // as in the earlier tangent test.
    const ProblemResult tied = generateFromProblem(
        QStringLiteral("Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA, MB tới (O)."), RequestedMode::Plane);
    ASSERT_TRUE(tied.ok);
    const CompiledFigure g = compileFigureCode(tied.code);
    EXPECT_NEAR(dist(g, "O", "M"), 6.45, 1e-9);
}

TEST(ProblemEngineTest, CodeNumbersAreShortAndNeverNegativeZero)
{
    // Coordinates are rounded to four decimals with trailing zeros dropped. A value that rounds to
    // zero from below, and NaN, both print "0", never "-0" or "nan".
    EXPECT_EQ(construction::RecordCodeWriter::coordinate(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(construction::RecordCodeWriter::coordinate(-0.00001), QStringLiteral("0"));
    EXPECT_EQ(construction::RecordCodeWriter::coordinate(2.0), QStringLiteral("2"));
    EXPECT_EQ(construction::RecordCodeWriter::coordinate(-1.23456), QStringLiteral("-1.2346"));
    EXPECT_EQ(construction::RecordCodeWriter::coordinate(std::nan("")), QStringLiteral("0"));
}

TEST(ProblemEngineTest, ThePlaneFigureRecordPathDrawsAndKeepsTheRecord)
{
    const ProblemResult r = generateFromProblem(
        QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC."), RequestedMode::Plane);
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(r.provider, QStringLiteral("deterministic-2d"));
    const CompiledFigure f = compileFigureCode(r.code);
    ASSERT_TRUE(f.errs.empty());
    EXPECT_NEAR(dist(f, "O", "A"), dist(f, "O", "B"), 1e-9);
    EXPECT_NEAR(dist(f, "O", "A"), dist(f, "O", "C"), 1e-9);
    // The record's "version" field is 1 and its point list is filled.
    EXPECT_EQ(r.record.object().value(u"version").toDouble(), 1);
    EXPECT_FALSE(r.record.object().value(u"points").array().empty());
    // The direct path keeps the record too.
    EXPECT_FALSE(generateFromProblem(QStringLiteral("Cho tam giác ABC. Gọi M là trung điểm BC."))
                     .record.object()
                     .value(u"points")
                     .array()
                     .empty());
}

// The same Lemoine text as the earlier partial test, checked here for its provider, its to-do list
// and that M is still drawn.
TEST(ProblemEngineTest, ThePartialFigureThroughTheRecordListsWhatIsLeft)
{
    const ProblemResult r =
        generateFromProblem(QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC."),
                            RequestedMode::Plane);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.partial);
    EXPECT_EQ(r.provider, QStringLiteral("deterministic-2d-partial"));
    EXPECT_EQ(r.todo, (QStringList{QStringLiteral("«Gọi K là điểm Lemoine của tam giác ABC»"), QStringLiteral("K")}));
    EXPECT_TRUE(compileFigureCode(r.code).pts.contains(QStringLiteral("M")));
}

} // namespace
} // namespace brivo::figures::problem
