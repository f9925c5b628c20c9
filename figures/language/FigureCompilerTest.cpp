// Compiling figure code: per-line errors, the model's points and elements, source rewriting.
#include "figures/language/FigureCompiler.h"
#include "figures/language/FigureTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// The test sources hold Vietnamese UTF-8 literals, so they are converted explicitly.
QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Segments have no direction, so A–B and B–A both match.
bool hasSegment(const CompiledFigure& fig, const char* a, const char* b)
{
    return std::any_of(fig.segs.begin(), fig.segs.end(),
                       [&](const Segment& s) { return (s.a == q(a) && s.b == q(b)) || (s.a == q(b) && s.b == q(a)); });
}

TEST(FigureCompiler, ReportsEachBadLineWithItsNumberAndKeepsTheRest)
{
    const CompiledFigure fig = compileFigureCode(q("A = (0, 0)\n"
                                                   "B = (4, 0)\n"
                                                   "\n"
                                                   "# dòng trống và chú thích vẫn được đếm\n"
                                                   "M = A * B\n"
                                                   "N = trungdiem(M, B)\n"
                                                   "doan A Q\n"
                                                   "ve A B\n"
                                                   "P = 2\n"
                                                   "tron A 0\n"
                                                   "tron A 2,5\n"
                                                   "E = (1,5; 2)\n"
                                                   "dagiac A B\n"
                                                   "goc A B\n"
                                                   "X = trungdem(A, B)\n"
                                                   "Y = trungdiem(A, B\n"
                                                   "Z = trungdiem(A, B) B\n"
                                                   "W =\n"
                                                   "V = (A, B)\n"
                                                   "U = chia(A, B, B)\n"
                                                   "T = A + 2\n"
                                                   "R = 2 / A\n"
                                                   "Q = A @ B\n"
                                                   "do = (1, 1)\n"
                                                   "doan A do\n"
                                                   "elip A 3\n"
                                                   "truc -2\n"
                                                   "K = (1, 0) / 0\n"
                                                   "L = (1e400, 0)\n"
                                                   "tron A 1e999"));
    const QStringList expected = {q("Dòng 5: Không nhân hai điểm"),   q("Dòng 6: Chưa có điểm M"),
                                  q("Dòng 7: Chưa có điểm Q"),        q("Dòng 8: Không hiểu lệnh \"ve\""),
                                  q("Dòng 9: Vế phải phải là điểm"),  q("Dòng 10: Cần bán kính"),
                                  q("Dòng 12: Kí tự lạ \";\""),       q("Dòng 13: Cần ít nhất 3 điểm"),
                                  q("Dòng 14: Cần 3 điểm"),           q("Dòng 15: Không có hàm \"trungdem\""),
                                  q("Dòng 16: Thiếu \")\""),          q("Dòng 17: Thừa kí tự cuối dòng"),
                                  q("Dòng 18: Biểu thức chưa xong"),  q("Dòng 19: Toạ độ gồm 2 hoặc 3 số"),
                                  q("Dòng 20: Sai loại đối số"),      q("Dòng 21: Không cộng/trừ số với điểm"),
                                  q("Dòng 22: Chỉ chia cho một số"),  q("Dòng 23: Kí tự lạ \"@\""),
                                  q("Dòng 25: Cần ít nhất 2 điểm"),   q("Dòng 28: Không chia được cho 0"),
                                  q("Dòng 29: Số quá lớn \"1e400\""), q("Dòng 30: Số quá lớn \"1e999\"")};
    QStringList errors = fig.errorTexts();
    // Line 11 compiles ("2,5" reads as the numbers 2 and 5) but warns about the decimal comma.
    const auto warning =
        std::find_if(errors.begin(), errors.end(), [](const QString& e) { return e.startsWith(q("Dòng 11: Số thập phân")); });
    ASSERT_NE(warning, errors.end());
    errors.erase(warning);
    EXPECT_EQ(errors, expected);

    // Of the three tron lines, only "tron A 2,5" yields a circle, with radius 2.
    ASSERT_EQ(fig.circles.size(), 1u);
    EXPECT_EQ(fig.circles[0].r, 2);
    EXPECT_TRUE(fig.pts.contains(q("do")));
    // "elip A 3", which has a single radius, gives equal semi-axes a = b = 3.
    ASSERT_EQ(fig.ellipses.size(), 1u);
    EXPECT_EQ(fig.ellipses[0].a, 3);
    EXPECT_EQ(fig.ellipses[0].b, 3);
    // Every point here has z = 0, so is3d can only come from the "truc -2" command, which creates
    // 3D axes of length 4.
    ASSERT_TRUE(fig.axes.has_value());
    EXPECT_EQ(fig.axes->dim, 3);
    EXPECT_EQ(fig.axes->len, 4);
    EXPECT_TRUE(fig.is3d);
    // The failed lines, such as K and L, leave no non-finite point behind.
    for (const Vec3& p : fig.pts)
        EXPECT_TRUE(p.isFinite());
}

TEST(FigureCompiler, KeepsFirstPlaceOfRedefinedPointsAndTracksFreeness)
{
    const CompiledFigure fig = compileFigureCode(q("A = (1, 2)\nB = (0,0)\nC = (4,0)\nA = trungdiem(B, C)\nS = (0, 0, 3.2)\n"
                                                   "A' = A + (0, 0, 2.9)\nD = A + C - B\nE = (-1.5e0, +2)"));
    ASSERT_TRUE(fig.errs.empty());
    EXPECT_EQ(fig.order, QStringList({"A", "B", "C", "S", "A'", "D", "E"}));
    // The midpoint of B (0, 0) and C (4, 0) is (2, 0, 0).
    EXPECT_EQ(*fig.point(q("A")), (Vec3{2, 0, 0}));
    EXPECT_FALSE(fig.free.contains(q("A")));
    EXPECT_EQ(fig.free.value(q("B")).dims, 2);
    EXPECT_EQ(fig.free.value(q("S")).dims, 3);
    // Signs and an exponent still count as a literal tuple, so E is free.
    EXPECT_EQ(fig.free.value(q("E")).dims, 2);
    EXPECT_FALSE(fig.free.contains(q("A'")));
    // ptLine is 0-based: the last definition of A is on the fourth line, index 3.
    EXPECT_EQ(fig.ptLine.value(q("A")), 3);
    // A' reads only A but inherits A's own dependencies, B and C.
    EXPECT_EQ(fig.deps.value(q("A'")), (QSet<QString>{"A", "B", "C"}));
    EXPECT_EQ(fig.deps.value(q("D")), (QSet<QString>{"A", "B", "C"}));
}

TEST(FigureCompiler, BuildsElementsFromCommands)
{
    const CompiledFigure fig =
        compileFigureCode(q("A = (0, 0)\nB = (3, 0)\nC = (3, 2)\nD = (0, 2)\n"
                            "doan A B C D\ndagiac A B C D do dam\nduong A B C\ntia A C\nto A B C\nto A\nvuong A B C\n"
                            "goc B A C so\nvecto A C\ncung A B D\nquat A B D\ndodai A C\ndientich A B C\n"
                            "parabol A 2 ngang\ntruc2d 3 khongluoi\ngiong C\ntoado C\nan D\nkhongten B\nnhan C (P) mặt\n"
                            "DOAN A C XANH LIEN"));
    EXPECT_TRUE(fig.errs.empty()) << fig.errorTexts().join(u'\n').toStdString();
    // "doan A B C D" draws 3 consecutive segments and the polygon adds 4 edges closing back to A,
    // making segs[6] the edge D–A. segs[3] is the first polygon edge, styled by "do dam". The
    // uppercase DOAN line adds segs[7].
    EXPECT_EQ(fig.segs.size(), 3u + 4u + 1u);
    EXPECT_TRUE(fig.segs[6].fromPoly);
    EXPECT_EQ(fig.segs[6].a, q("D"));
    EXPECT_EQ(fig.segs[6].b, q("A"));
    EXPECT_EQ(fig.segs[3].style.color, q("#dc2626"));
    EXPECT_TRUE(fig.segs[3].style.thick);
    EXPECT_EQ(fig.segs[7].style.color, q("#1d4ed8"));
    EXPECT_EQ(fig.segs[7].style.dash, std::optional<bool>(false));
    ASSERT_EQ(fig.lines.size(), 1u);
    EXPECT_EQ(fig.lines[0].b, q("B"));
    EXPECT_EQ(fig.rays.size(), 1u);
    // "to A B C" fills the triangle, and "to A" fills circle A.
    ASSERT_EQ(fig.fills.size(), 2u);
    EXPECT_EQ(fig.fills[0].color, q("#ea580c"));
    EXPECT_EQ(fig.fills[1].circle, q("A"));
    EXPECT_TRUE(fig.angles[0].style.measure);
    // arcs[1] comes from "quat", which draws a sector.
    EXPECT_TRUE(fig.arcs[1].sector);
    // measures[1] comes from "dientich", which measures area.
    EXPECT_EQ(fig.measures[1].kind, Measure::Kind::Area);
    EXPECT_TRUE(fig.parabolas[0].horizontal);
    ASSERT_TRUE(fig.axes.has_value());
    EXPECT_EQ(fig.axes->dim, 2);
    EXPECT_FALSE(fig.axes->grid);
    EXPECT_FALSE(fig.is3d);
    EXPECT_TRUE(fig.hidden.contains(q("D")));
    EXPECT_TRUE(fig.nolabel.contains(q("B")));
    ASSERT_EQ(fig.tags.size(), 1u);
    EXPECT_EQ(fig.tags[0].text, q("(P) mặt"));
}

TEST(FigureCompiler, SolidsNeedFourPointsOutsideOnePlane)
{
    const CompiledFigure fig = compileFigureCode(q("A = (0, 0, 0)\nB = (2, 0, 0)\nC = (2, 2, 0)\nD = (0, 2, 0)\nS = (1, 1, 3)\n"
                                                   "khoi A B C\nkhoi A B C D\nkhoi S A B C D dut xanh"));
    // Three points are too few, and the square base alone lies in one plane.
    EXPECT_EQ(fig.errorTexts(), QStringList({q("Dòng 6: Khối cần ít nhất 4 điểm"), q("Dòng 7: Các điểm đồng phẳng")}));
    ASSERT_EQ(fig.solids.size(), 1u);
    // Pyramid S.ABCD has 5 faces and 8 edges, 4 on the base and 4 lateral. The base diagonal A–C
    // is not an edge.
    EXPECT_EQ(fig.solids[0].planes.size(), 5u);
    EXPECT_EQ(fig.segs.size(), 8u);
    for (const Segment& s : fig.segs) {
        EXPECT_TRUE(s.fromSolid);
        EXPECT_FALSE(s.style.dash.has_value()); // a dash word does not apply to hull edges
        EXPECT_EQ(s.style.color, q("#1d4ed8"));
    }
    EXPECT_FALSE(hasSegment(fig, "A", "C"));
    EXPECT_TRUE(hasSegment(fig, "S", "C"));
}

TEST(FigureCompiler, SolidsOfRevolutionTakeRadiiFromPointsOrNumbers)
{
    const CompiledFigure fig =
        compileFigureCode(q("O = (0, 0, 0)\nO' = (0, 0, 3)\nA = (2, 0, 0)\nA' = (1, 0, 3)\n"
                            "non O' O A\nnon O' O\ntru O O' 1.5\nnoncut O O' A A'\ncau O A\nbancau O\ncau O -3\ntron O\nnon O"));
    // "cau O -3", "tron O" and "non O" are the only failing lines.
    EXPECT_EQ(fig.errorTexts(),
              QStringList({q("Dòng 11: Bán kính phải dương"), q("Dòng 12: Cần bán kính"), q("Dòng 13: Cần đỉnh S và tâm O")}));
    ASSERT_EQ(fig.cones.size(), 2u);
    // "non O' O A" takes the radius |OA| = 2. The second cone, written without a radius, gets 1.8.
    EXPECT_EQ(fig.cones[0].r, 2);
    EXPECT_EQ(fig.cones[1].r, 1.8);
    ASSERT_EQ(fig.cylinders.size(), 2u);
    EXPECT_EQ(fig.cylinders[0].r, 1.5);
    // The frustum "noncut O O' A A'" is stored among cylinders, with second radius |O'A'| = 1.
    EXPECT_EQ(fig.cylinders[1].r2, std::optional<double>(1));
    ASSERT_EQ(fig.spheres.size(), 2u);
    // The second sphere comes from "bancau O", which has no radius of its own and gets 2.
    EXPECT_EQ(fig.spheres[1].r, 2);
    EXPECT_TRUE(fig.spheres[1].half);
}

TEST(FigureCompiler, BoundsAxisLength)
{
    // A huge axis length is clamped to at most 1000 and reported with exactly one message.
    const CompiledFigure fig = compileFigureCode(q("truc 1000000000"));
    ASSERT_TRUE(fig.axes.has_value());
    EXPECT_LE(fig.axes->len, 1000);
    EXPECT_EQ(fig.errs.size(), 1u);
}

TEST(FigureCompiler, KeywordsShadowPointNames)
{
    // Both "do" and "Do" are read as keywords inside a command, so neither point can be used
    // there, although defining them works.
    const CompiledFigure fig = compileFigureCode(q("A = (0, 0)\ndo = (1, 1)\nDo = (2, 1)\ndoan A do\ndoan A Do"));
    EXPECT_EQ(fig.errorTexts(), QStringList({q("Dòng 4: Cần ít nhất 2 điểm"), q("Dòng 5: Cần ít nhất 2 điểm")}));
}

TEST(FigureCompiler, AutomaticHullOnlyForThreeDimensionalSegmentFigures)
{
    const char* tetra = "A = (0,0,0)\nB = (3,0,0)\nC = (0,3,0)\nS = (0,0,3)\n";
    // The tetrahedron has six segments over four distinct endpoints, enough for the automatic
    // hull.
    const CompiledFigure full = compileFigureCode(q(tetra) + q("doan S A\ndoan S B\ndoan S C\ndoan A B C A"));
    ASSERT_EQ(full.solids.size(), 1u);
    EXPECT_TRUE(full.solids[0].isAuto);
    // "doan S A B" gives only two segments, below the minimum of three.
    const CompiledFigure twoSegments = compileFigureCode(q(tetra) + q("doan S A B"));
    EXPECT_TRUE(twoSegments.solids.empty());
    // A plane figure is not 3D, so no hull is tried.
    const CompiledFigure flat = compileFigureCode(q("A=(0,0)\nB=(1,0)\nC=(1,1)\nD=(0,1)\ndagiac A B C D\ntruc 4"));
    EXPECT_TRUE(flat.errs.empty());
    EXPECT_TRUE(flat.solids.empty());
}

TEST(FigureCompiler, EveryTemplateCompilesCleanly)
{
    // The template count is pinned, so adding or removing a template must update it.
    ASSERT_EQ(figureTemplates().size(), 37u);
    for (const FigureTemplate& t : figureTemplates()) {
        const CompiledFigure fig = compileFigureCode(QString::fromUtf8(t.code));
        EXPECT_TRUE(fig.errs.empty()) << t.id << ": " << fig.errorTexts().join(u'\n').toStdString();
        const std::string group = t.group;
        // Exactly the "3d" and "oxyz" groups must compile as 3D.
        EXPECT_EQ(fig.is3d, group == "3d" || group == "oxyz") << t.id;
        EXPECT_FALSE(fig.order.isEmpty()) << t.id;
    }
    const CompiledFigure cut = compileFigureCode(QString::fromUtf8(findFigureTemplate("chop_cut_tam_giac")->code));
    EXPECT_TRUE(cut.hidden.contains(q("S")));
    // A' must lie at the midpoint of S and A, within 1e-12.
    const Vec3 mid = (*cut.point(q("S")) + *cut.point(q("A"))) / 2;
    EXPECT_LT(distance(*cut.point(q("A'")), mid), 1e-12);
}

struct UpdateCase {
    const char* name;
    const char* code;
    const char* point;
    Vec3 to;
    const char* expected;
};

class UpdateFreePoint : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateFreePoint, RewritesOnlyTheDefiningLine)
{
    const UpdateCase& c = GetParam();
    const QString code = q(c.code);
    EXPECT_EQ(updateFreePointInSource(code, compileFigureCode(code), q(c.point), c.to), q(c.expected));
}

// "dropsComment" loses the comment and keeps -0.5. "growsThirdDim" rounds z = 0.004 to 0 but still
// writes three coordinates. "lastDefinition" rewrites only the third line, because free keeps the
// last literal definition. "notFree" and "unknown" return the code unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFreePoint,
    ::testing::Values(
        UpdateCase{"dropsComment", "A = (1, 2)   # đỉnh A\ndoan A A", "A", {1.234, -0.5, 0}, "A = (1.23, -0.5)\ndoan A A"},
        UpdateCase{"keepsThreeDims", "S = (0, 0, 3.2)", "S", {0.5, 0, 3.2}, "S = (0.5, 0, 3.2)"},
        UpdateCase{"growsThirdDim", "A = (1, 2)", "A", {1, 2, 0.004}, "A = (1, 2, 0)"},
        UpdateCase{"noNegativeZero", "A = (1, 2)", "A", {-0.004, 2, 0}, "A = (0, 2)"},
        UpdateCase{"lastDefinition", "A = (1, 2)\nB = (0, 0)\nA = (3, 3)", "A", {5, 5, 0}, "A = (1, 2)\nB = (0, 0)\nA = (5, 5)"},
        UpdateCase{"notFree",
                   "B = (0, 0)\nC = (2, 0)\nA = trungdiem(B, C)",
                   "A",
                   {9, 9, 0},
                   "B = (0, 0)\nC = (2, 0)\nA = trungdiem(B, C)"},
        UpdateCase{"unknown", "A = (1, 2)", "Z", {9, 9, 0}, "A = (1, 2)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FigureCompiler, DeeplyNestedLinesFailAloneAndTheRestCompiles)
{
    // Each deep line nests 100000 levels through parentheses, unary signs or calls.
    constexpr int kLevels = 100000;
    const QString open = QString(kLevels, u'(');
    const QString close = QString(kLevels, u')');
    QString calls;
    for (int i = 0; i < kLevels; ++i)
        calls += QStringLiteral("trungdiem(A, ");
    const QString deep[] = {
        QStringLiteral("P = ") + open + QStringLiteral("(1, 2)") + close,
        QStringLiteral("P = ") + QString(kLevels, u'-') + QStringLiteral("A"),
        QStringLiteral("P = ") + QString(kLevels, u'+') + QStringLiteral("A"),
        QStringLiteral("P = ") + QStringLiteral("-(").repeated(kLevels) + QStringLiteral("A") + close,
        QStringLiteral("P = ") + calls + QStringLiteral("B") + close,
        QStringLiteral("P = A + ") + open + QStringLiteral("A"), // never closed
    };
    for (const QString& line : deep) {
        const CompiledFigure fig =
            compileFigureCode(QStringLiteral("A = (0, 0)\nB = (4, 0)\n") + line + QStringLiteral("\nC = (1, 3)\ndoan A B C"));
        EXPECT_EQ(fig.errorTexts(), QStringList({q("Dòng 3: Biểu thức lồng nhau quá sâu")})) << line.left(30).toStdString();
        EXPECT_EQ(fig.order, QStringList({"A", "B", "C"}));
        EXPECT_EQ(fig.segs.size(), 2u);

        QString error;
        // mid(4) strips "P = ", so the same right side is checked through
        // evaluateFigureExpression.
        EXPECT_FALSE(evaluateFigureExpression(fig, line.mid(4), &error).has_value());
        EXPECT_EQ(error, q("Biểu thức lồng nhau quá sâu"));
    }

    // Nesting that a teacher could write still reads.
    const CompiledFigure fine =
        compileFigureCode(QStringLiteral("A = (0, 0)\nB = (4, 0)\nP = ") + QString(150, u'(') + QStringLiteral("-")
                          + calls.left(13 * 40) + QStringLiteral("B") + QString(190, u')'));
    EXPECT_TRUE(fine.errs.empty()) << fine.errorTexts().join(u'\n').toStdString();
    ASSERT_TRUE(fine.point(q("P")).has_value());
    EXPECT_NEAR(fine.point(q("P"))->x, -4 / std::pow(2.0, 40), 1e-15);
}

TEST(FigureCompiler, DraggingToHugeCoordinatesWritesNumbersThatReadBack)
{
    const QString code = q("A = (1, 2)\ndoan A A");
    // At or beyond 1e15 no rounding is done, so these x values must read back exactly. For y =
    // 0.125, the product 12.5 rounds to 13, which reads back as 0.13.
    for (const Vec3 to : {Vec3{1e307, -1e19, 0}, Vec3{9.2233720368547758e18, 1.7e308, 0}, Vec3{-1e15, 0.125, 0}}) {
        const QString moved = updateFreePointInSource(code, compileFigureCode(code), q("A"), to);
        const CompiledFigure fig = compileFigureCode(moved);
        ASSERT_TRUE(fig.errs.empty()) << moved.left(80).toStdString();
        EXPECT_EQ(fig.point(q("A"))->x, to.x);
        EXPECT_EQ(fig.point(q("A"))->y, std::abs(to.y) < 1e15 ? std::round(to.y * 100) / 100 : to.y);
    }
}

TEST(FigureCompiler, DecomposedVietnameseNamesAreNormalised)
{
    // "Ạ" typed as A + combining dot below.
    const CompiledFigure fig = compileFigureCode(QString::fromUtf8("A\xcc\xa3 = (1, 2)\nB = (0, 0)\ndoan \xe1\xba\xa0 B"));
    EXPECT_TRUE(fig.errs.empty()) << fig.errorTexts().join(u'\n').toStdString();
    EXPECT_EQ(fig.segs.size(), 1u);
}

} // namespace
} // namespace brivo::figures
