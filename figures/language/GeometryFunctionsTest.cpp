// Construction functions checked on small triangles, circles and solids with known answers.
#include "figures/language/FigureCompiler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures {
namespace {

// Each case compiles `base`, evaluates `expression` against it and compares the result with the
// expected point. A number result is compared on `x` alone, within 1e-9.
struct ValueCase {
    const char* name;
    const char* base; // figure code defining the points used
    const char* expression;
    // With six initialisers `isNumber` stays false and the case expects a point. The `distance`
    // case passes `true` as a seventh value.
    double x, y, z; // expected point, or x alone for a number
    bool isNumber = false;
};

// Right angle at A with legs 4 and 3, so BC = 5 and the semiperimeter is 6. The incentre radius is
// (3 + 4 - 5) / 2 = 1, giving (1, 1). The A-excentre radius is 6 / (6 - 5) = 6, giving (6, 6).
constexpr const char* kRightTriangle = "A = (0, 0)\nB = (4, 0)\nC = (0, 3)";
// O, A, B and M, N serve the line y = 3. It meets the radius-5 circle at x = ±4, and M and N are
// those points. O2 sits 6 from O, so two radius-5 circles meet at (3, ±4).
constexpr const char* kCircles = "O = (0, 0)\nA = (-10, 3)\nB = (10, 3)\nO2 = (6, 0)\nM = (-4, 3)\nN = (4, 3)";
// Square base of side 4 in z = 0 with the apex S straight above A, so SB, SD and BD are all 4√2.
constexpr const char* kSquarePyramid = "A = (0, 0, 0)\nB = (4, 0, 0)\nC = (4, 4, 0)\nD = (0, 4, 0)\nS = (0, 0, 4)";
// The plane through A, B, C is 6x + 4y + 3z = 12. The foot from O is 12/61 times (6, 4, 3), which
// gives (72/61, 48/61, 36/61).
constexpr const char* kTetrahedron = "O = (0, 0, 0)\nA = (2, 0, 0)\nB = (0, 3, 0)\nC = (0, 0, 4)";

class FunctionValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FunctionValue, MatchesTheConstruction)
{
    const ValueCase& c = GetParam();
    // The base must compile without errors, so a failure here lies in the base figure and not in
    // the expression.
    const CompiledFigure fig = compileFigureCode(QString::fromUtf8(c.base));
    ASSERT_TRUE(fig.errs.empty());
    QString error;
    const auto v = evaluateFigureExpression(fig, QString::fromUtf8(c.expression), &error);
    ASSERT_TRUE(v.has_value()) << error.toStdString();
    // The kind is checked before reading `num` or `pt`, so a point is never compared as a number
    // or the other way round.
    ASSERT_EQ(v->isPoint, !c.isNumber);
    if (c.isNumber) {
        EXPECT_NEAR(v->num, c.x, 1e-9);
        return;
    }
    // Points get a looser 1e-4 tolerance than numbers do.
    EXPECT_NEAR(v->pt.x, c.x, 1e-4);
    EXPECT_NEAR(v->pt.y, c.y, 1e-4);
    EXPECT_NEAR(v->pt.z, c.z, 1e-4);
}

// The foot of A on BC is B + (16/25)(C - B) = (1.44, 1.92), and reflecting A in BC doubles it to
// (2.88, 3.84). The bisector foot splits BC in the ratio 4:3, giving (3B + 4C)/7 = (12/7, 12/7).
// The outer foot is (4C - 3B)/1 = (-12, 12). The lambda turns each case's `name` into the test
// name, so the names must be distinct.
INSTANTIATE_TEST_SUITE_P(Triangle, FunctionValue,
                         ::testing::Values(ValueCase{"centroid", kRightTriangle, "trongtam(A, B, C)", 4.0 / 3, 1, 0},
                                           ValueCase{"circumcentre", kRightTriangle, "tamngoai(A, B, C)", 2, 1.5, 0},
                                           ValueCase{"incentre", kRightTriangle, "tamnoi(A, B, C)", 1, 1, 0},
                                           ValueCase{"orthocentre", kRightTriangle, "tructam(A, B, C)", 0, 0, 0},
                                           ValueCase{"excentre", kRightTriangle, "tambangtiep(A, B, C)", 6, 6, 0},
                                           ValueCase{"foot", kRightTriangle, "hinhchieu(A, B, C)", 1.44, 1.92, 0},
                                           ValueCase{"bisector", kRightTriangle, "chan_phangiac(A, B, C)", 12.0 / 7, 12.0 / 7, 0},
                                           ValueCase{"outerBisector", kRightTriangle, "chan_phangiac_ngoai(A, B, C)", -12, 12, 0},
                                           ValueCase{"reflectLine", kRightTriangle, "doixung_duong(A, B, C)", 2.88, 3.84, 0},
                                           ValueCase{"reflectPoint", kRightTriangle, "doixung(A, tamngoai(A, B, C))", 4, 3, 0},
                                           ValueCase{"beyond", kRightTriangle, "cach(A, B, 1)", 5, 0, 0},
                                           ValueCase{"from", kRightTriangle, "cach_tu(A, B, 1)", 1, 0, 0},
                                           ValueCase{"perpendicular", kRightTriangle, "vuonggoc(A, A, B)", 0, 4, 0},
                                           ValueCase{"parallel", kRightTriangle, "songsong(C, A, B)", 4, 3, 0},
                                           ValueCase{"onCircleDeg", kRightTriangle, "diemtron(A, 2, 90)", 0, 2, 0},
                                           ValueCase{"distanceAsArgument", kRightTriangle, "cach(A, B, khoangcach(B, C))", 9, 0,
                                                     0},
                                           ValueCase{"divideThird", kRightTriangle, "chia(B, C, 1/3)", 8.0 / 3, 1, 0},
                                           ValueCase{"parallelogram", kRightTriangle, "A + C - B", -4, 3, 0},
                                           ValueCase{"distance", kRightTriangle, "khoangcach(B, C)", 5, 0, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Index 0 gives the cut met first going from A to B, (-4, 3). The `2` variants take the cut
// farther from a given point. (0, 10) is nearer (3, 4), so the result is (3, -4). In the
// 5-argument arc form, flag 0 picks the midpoint on the side of MN away from O, and flag 1 picks
// the side of O.
INSTANTIATE_TEST_SUITE_P(Circles, FunctionValue,
                         ::testing::Values(ValueCase{"lineCircleFirst", kCircles, "giao_dt_tron(A, B, O, 5, 0)", -4, 3, 0},
                                           ValueCase{"lineCircleSecond", kCircles, "giao_dt_tron(A, B, O, 5, 1)", 4, 3, 0},
                                           ValueCase{"lineCircleFar", kCircles, "giao_dt_tron2(A, B, O, 5, A)", 4, 3, 0},
                                           ValueCase{"twoCirclesLeft", kCircles, "giao_2_tron(O, 5, O2, 5, 0)", 3, 4, 0},
                                           ValueCase{"twoCirclesRight", kCircles, "giao_2_tron(O, 5, O2, 5, 1)", 3, -4, 0},
                                           ValueCase{"twoCirclesFar", kCircles, "giao_2_tron2(O, 5, O2, 5, (0, 10))", 3, -4, 0},
                                           ValueCase{"radiusAsPoint", kCircles, "giao_2_tron(O, N, O2, 5, 0)", 3, 4, 0},
                                           ValueCase{"arcMidpoint", kCircles, "trungdiem_cung(O, M, N)", 0, 5, 0},
                                           ValueCase{"arcMidpointOppositeSide", kCircles, "trungdiem_cung(O, M, N, O, 0)", 0, 5,
                                                     0},
                                           ValueCase{"arcMidpointSameSide", kCircles, "trungdiem_cung(O, M, N, O, 1)", 0, -5, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The circumcentre of the equilateral triangle SBD is its centroid ((0+4+0)/3, ...) = (4/3, 4/3,
// 4/3). Line SC meets the base plane at C = (4, 4, 0).
INSTANTIATE_TEST_SUITE_P(
    Space, FunctionValue,
    ::testing::Values(ValueCase{"projectOnPlane", kSquarePyramid, "chieump(S, B, C, D)", 0, 0, 0},
                      ValueCase{"linePlane", kSquarePyramid, "giaomp(S, C, A, B, D)", 4, 4, 0},
                      ValueCase{"diagonals", kSquarePyramid, "giaodiem(A, C, B, D)", 2, 2, 0},
                      ValueCase{"circumcentreInSpace", kSquarePyramid, "tamngoai(S, B, D)", 4.0 / 3, 4.0 / 3, 4.0 / 3},
                      ValueCase{"tetrahedronFoot", kTetrahedron, "chieump(O, A, B, C)", 72.0 / 61, 48.0 / 61, 36.0 / 61}),
    [](const auto& test) { return std::string(test.param.name); });

// `message` must equal the reported error text exactly.
struct FailureCase {
    const char* name;
    const char* base;
    const char* expression;
    const char* message;
};

class FunctionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FunctionFailure, ReportsTheReasonAndNoValue)
{
    const FailureCase& c = GetParam();
    // The base compiles without an error check here, so each case depends on its expression alone
    // failing.
    const CompiledFigure fig = compileFigureCode(QString::fromUtf8(c.base));
    QString error;
    EXPECT_FALSE(evaluateFigureExpression(fig, QString::fromUtf8(c.expression), &error).has_value());
    EXPECT_EQ(error, QString::fromUtf8(c.message));
}

// Each geometric case sits just outside its function's domain. AB and SC are skew, and AB is
// parallel to DC. The direction from S to (1, 0, 4) is horizontal, so it is parallel to the base
// plane. (5, 0) lies inside radius 6. For O radius 9 and O2 radius 1, 6 + 1 ≤ 9, so O2's circle is
// nested. The line y = 3 misses radius 2. 6 > 2 + 2 means the circles are apart. In the isosceles
// base, AB = AC, so the outer bisector at A is parallel to BC. 1e300 * 1e300 overflows to
// infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionFailure,
    ::testing::Values(
        FailureCase{"skewLines", kSquarePyramid, "giaodiem(A, B, S, C)", "Hai đường chéo nhau trong không gian"},
        FailureCase{"parallelLines", kSquarePyramid, "giaodiem(A, B, D, C)", "Hai đường song song"},
        FailureCase{"coincidentLinePoints", kSquarePyramid, "giaodiem(A, A, B, C)", "Hai điểm trùng nhau"},
        FailureCase{"lineParallelToPlane", kSquarePyramid, "giaomp(S, (1, 0, 4), A, B, C)", "Đường song song mặt phẳng"},
        FailureCase{"collinear", kRightTriangle, "tamngoai(A, B, (8, 0))", "Ba điểm thẳng hàng"},
        FailureCase{"degenerate", kRightTriangle, "tamnoi(A, A, A)", "Tam giác suy biến"},
        FailureCase{"footOnPoint", kRightTriangle, "hinhchieu(A, B, B)", "Hai điểm trùng nhau"},
        FailureCase{"reflectInPoint", kRightTriangle, "doixung_duong(A, B, B)", "Hai điểm trùng nhau"},
        FailureCase{"outerBisectorParallel", "A = (0, 2)\nB = (-1, 0)\nC = (1, 0)", "chan_phangiac_ngoai(A, B, C)",
                    "Phân giác ngoài song song với cạnh đối"},
        FailureCase{"inside", kCircles, "tieptuyen((5, 0), O, 6, 0)", "Điểm nằm trong đường tròn"},
        FailureCase{"commonTangentOfNestedCircles", kCircles, "tiepdiem_chung(O, 9, O2, 1, 0)",
                    "Hai đường tròn không có tiếp tuyến chung này"},
        FailureCase{"commonTangentIndex", kCircles, "tiepdiem_chung(O, 2, O2, 1, 8)", "Chỉ số tiếp tuyến chung phải từ 0 đến 7"},
        FailureCase{"lineMissesCircle", kCircles, "giao_dt_tron(A, B, O, 2, 0)", "Đường thẳng không cắt đường tròn"},
        FailureCase{"apart", kCircles, "giao_2_tron(O, 2, O2, 2, 0)", "Hai đường tròn không cắt nhau (nằm ngoài nhau)"},
        FailureCase{"nested", kCircles, "giao_2_tron(O, 9, O2, 1, 0)", "Hai đường tròn không cắt nhau (chứa nhau)"},
        FailureCase{"concentric", kCircles, "giao_2_tron(O, 2, O, 3, 0)", "Hai đường tròn đồng tâm"},
        FailureCase{"zeroRadius", kCircles, "tren_tron(O, 0, 1)", "Bán kính phải dương"},
        FailureCase{"radiusPointOnCentre", kCircles, "tren_tron(O, O, 1)", "Bán kính phải dương"},
        FailureCase{"diemtronKinds", kCircles, "diemtron(2, O, 30)", "diemtron(O, A hoặc r, góc°)"},
        FailureCase{"argumentCount", kCircles, "trungdiem(O)", "Hàm cần 2 đối số"},
        FailureCase{"arcArgumentCount", kCircles, "trungdiem_cung(O, M, N, O)", "Hàm cần 3 hoặc 5 đối số"},
        FailureCase{"argumentKind", kCircles, "chia(O, A, A)", "Sai loại đối số"},
        FailureCase{"divisionByZero", kCircles, "A / 0", "Không chia được cho 0"},
        FailureCase{"overflow", kCircles, "A * 1e300 * 1e300", "Giá trị không xác định (số quá lớn)"},
        FailureCase{"hugeLiteral", kCircles, "(1e400, 0)", "Số quá lớn \"1e400\""}),
    [](const auto& test) { return std::string(test.param.name); });

// Circles that miss tangency by less than the tolerance still meet at one finite point.
TEST(GeometryFunctions, NearTangentCirclesGiveAFinitePoint)
{
    // The radii sum to 5.99995, which is 5e-5 short of the centre distance 6. The point 5.999999
    // lies 1e-6 inside radius 6.
    const CompiledFigure fig = compileFigureCode(
        QStringLiteral("O = (0, 0)\nO2 = (6, 0)\nT = giao_2_tron(O, 5, O2, 0.99995, 0)\nP = tieptuyen((5.999999, 0), O, 6, 0)"));
    // On failure, all compile errors are joined one per line into the message.
    EXPECT_TRUE(fig.errs.empty()) << fig.errorTexts().join(u'\n').toStdString();
    ASSERT_TRUE(fig.point(QStringLiteral("T")).has_value());
    EXPECT_TRUE(fig.point(QStringLiteral("T"))->isFinite());
    EXPECT_NEAR(fig.point(QStringLiteral("T"))->x, 5, 1e-3);
    EXPECT_TRUE(fig.point(QStringLiteral("P"))->isFinite());
}

TEST(GeometryFunctions, TangentPointsTouchTheCircleAtRightAngles)
{
    // With |OS| = 10 and r = 6, the tangent length is 8. Each touch point then has x = 36/10 = 3.6
    // and |y| = 6·8/10 = 4.8.
    const CompiledFigure fig =
        compileFigureCode(QStringLiteral("O = (0, 0)\nS = (10, 0)\nT1 = tieptuyen(S, O, 6, 0)\nT2 = tieptuyen(S, O, 6, 1)"));
    ASSERT_TRUE(fig.errs.empty());
    const Vec3 s = *fig.point(QStringLiteral("S"));
    const Vec3 t1 = *fig.point(QStringLiteral("T1")), t2 = *fig.point(QStringLiteral("T2"));
    for (Vec3 t : {t1, t2}) {
        EXPECT_NEAR(t.norm(), 6, 1e-9);
        EXPECT_NEAR(t.dot(s - t), 0, 1e-9); // radius perpendicular to the tangent
        EXPECT_NEAR(std::abs(t.y), 4.8, 1e-9);
    }
    EXPECT_LT(t1.y * t2.y, 0); // i chooses between the two
}

// The two touching points of each common tangent lie on their circles, and the tangent is
// perpendicular to both radii; outer tangents keep both circles on one side, inner ones cross.
TEST(GeometryFunctions, CommonTangentsTouchBothCircles)
{
    // The centres are √50 ≈ 7.07 apart, more than 3 + 2, so all four common tangents exist.
    const CompiledFigure fig = compileFigureCode(QStringLiteral("O = (0, 0)\nQ = (7, 1)"));
    // Each even k yields the touch point on the first circle and k + 1 the one on the second.
    // Indices 0 and 2 are outer tangents, 4 and 6 inner.
    for (int k : {0, 2, 4, 6}) {
        QString error;
        const auto b = evaluateFigureExpression(fig, QStringLiteral("tiepdiem_chung(O, 3, Q, 2, %1)").arg(k), &error);
        const auto c = evaluateFigureExpression(fig, QStringLiteral("tiepdiem_chung(O, 3, Q, 2, %1)").arg(k + 1), &error);
        ASSERT_TRUE(b && c) << error.toStdString();
        const Vec3 o{0, 0, 0}, q{7, 1, 0}, t = c->pt - b->pt;
        EXPECT_NEAR((b->pt - o).norm(), 3, 1e-9);
        EXPECT_NEAR((c->pt - q).norm(), 2, 1e-9);
        EXPECT_NEAR((b->pt - o).dot(t), 0, 1e-9);
        EXPECT_NEAR((c->pt - q).dot(t), 0, 1e-9);
        // The 2D cross product of the tangent direction with the vector to each centre gives its
        // side of the line. A positive product of the two signs means both centres lie on one
        // side.
        const double sideO = t.x * (o.y - b->pt.y) - t.y * (o.x - b->pt.x);
        const double sideQ = t.x * (q.y - b->pt.y) - t.y * (q.x - b->pt.x);
        EXPECT_EQ(sideO * sideQ > 0, k < 4) << k;
    }
}

} // namespace
} // namespace brivo::figures
