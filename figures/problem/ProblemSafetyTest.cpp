// What the engine must never draw: solids and space problems as plane figures, coordinate
// problems at made-up places, points the text keeps apart drawn at one place, points off the
// line or circle the text puts them on. Exam headers with scores are headers, not data.
#include "figures/language/FigureCompiler.h"
#include "figures/problem/CompiledChecks.h"
#include "figures/problem/PlaneCoordinates.h"
#include "figures/problem/ProblemTextEngine.h"
#include "figures/problem/StatedMeasures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures::problem {
namespace {

using construction::Intent;

TEST(ProblemSafetyTest, SolidsAndSpaceAreRefusedInEveryMode)
{
    const char* solids[] = {
        "Cho hình chóp S.ABCD có đáy ABCD là hình vuông cạnh a.",
        "Cho hinh chop S.ABC co day la tam giac deu canh a.",
        "Cho lăng trụ đứng ABC.A'B'C' có đáy là tam giác vuông tại A, AB = 3, AC = 4.",
        "Cho hình hộp chữ nhật ABCD.A'B'C'D' có AB = 2, AD = 3.",
        "Cho tứ diện ABCD có AB = AC = AD. Gọi M là trung điểm BC.",
        "Cho hình nón có bán kính đáy r = 3 cm và đường cao h = 4 cm.",
        "Cho mặt cầu (S) tâm I bán kính R = 5 và điểm A nằm ngoài mặt cầu.",
        "Trong không gian Oxyz, cho A(1; 2; 3) và B(0; 1; -1).",
        "Cho đường thẳng d: (x-1)/2 = (y+1)/(-1) = z/3 và mặt phẳng (P): 2x - y + 2z - 6 = 0.",
        "Cho hình lập phương ABCD.A'B'C'D' cạnh a. Gọi O là tâm hình vuông ABCD.",
        "Let S.ABCD be a pyramid whose base ABCD is a square.",
        "A sphere of radius 5 touches the plane at A.",
    };
    for (const char* text : solids)
        for (RequestedMode mode : {RequestedMode::Auto, RequestedMode::Plane}) {
            const ProblemResult r = generateFromProblem(QString::fromUtf8(text), mode);
            EXPECT_FALSE(r.ok) << text;
            EXPECT_EQ(r.reason, QStringLiteral("solid-unavailable")) << text;
            EXPECT_TRUE(r.code.isEmpty()) << text;
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("Đề này trông giống bài hình không gian"))) << text;
        }
    // The coordinate plane written "(Oxy)" is not a named plane of a solid.
    EXPECT_NE(detectMode(QStringLiteral("Trong mặt phẳng (Oxy), cho A(1; 2), B(3; 4).")), ProblemMode::Solid);
}

TEST(ProblemSafetyTest, CoordinatesAreReadWithTheirNotations)
{
    const PlaneCoordinates c = readPlaneCoordinates(
        QStringLiteral("Trong mặt phẳng tọa độ Oxy, cho A(1; 1), B = (−2, 3), C(0,5; 1/2) và D (4;-1). Đường tròn (O; R)."));
    EXPECT_TRUE(c.leadIn);
    EXPECT_TRUE(c.unsupported.isEmpty()) << c.unsupported.toStdString();
    EXPECT_EQ(c.order, QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(c.points.value("A"), QPointF(1, 1));
    EXPECT_EQ(c.points.value("B"), QPointF(-2, 3));
    EXPECT_EQ(c.points.value("C"), QPointF(0.5, 0.5));
    EXPECT_EQ(c.points.value("D"), QPointF(4, -1));
    // Not coordinates: circles, notes in parentheses, a plane problem without coordinates.
    EXPECT_TRUE(readPlaneCoordinates(QStringLiteral("Cho tam giác ABC (AB < AC) nội tiếp (O; 3 cm).")).points.isEmpty());
    EXPECT_TRUE(readPlaneCoordinates(QStringLiteral("Cho tam giác ABC (AB < AC) nội tiếp (O; 3 cm).")).unsupported.isEmpty());
    for (const char* undrawable : {
             "Trong mặt phẳng Oxy, cho đường thẳng d: 3x − 4y + 4 = 0 và điểm A(1; 2).",
             "Trong mặt phẳng Oxy, cho đường tròn (C): (x − 1)² + (y + 2)² = 9.",
             "Cho A(1; 2), B(3; 4) và đường thẳng y = 2x + 1.",
             "Trong mặt phẳng tọa độ Oxy, cho điểm M(m; 2m − 1) và A(1; 0).",
             "Trong mặt phẳng Oxy, cho tam giác ABC có A thuộc trục hoành.",
             "Trong mat phang toa do Oxy cho tam giac ABC.",
         })
        EXPECT_FALSE(readPlaneCoordinates(QString::fromUtf8(undrawable)).unsupported.isEmpty()) << undrawable;
}

TEST(ProblemSafetyTest, CoordinateProblemsAreDrawnAtTheirCoordinatesOrRefused)
{
    const ProblemResult r = generateFromProblem(
        QStringLiteral("Trong mặt phẳng tọa độ Oxy, cho tam giác ABC có A(1; 1), B(5; 1), C(2; 4). Gọi M là trung điểm của BC."));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_FALSE(r.partial) << r.partialMessage.toStdString();
    const CompiledFigure f = compileFigureCode(r.code);
    ASSERT_TRUE(f.errs.empty());
    const std::pair<const char*, QPointF> at[] = {{"A", {1, 1}}, {"B", {5, 1}}, {"C", {2, 4}}, {"M", {3.5, 2.5}}};
    for (const auto& [name, p] : at) {
        ASSERT_TRUE(f.pts.contains(name)) << name;
        EXPECT_NEAR(f.pts.value(name).x, p.x(), 1e-9) << name;
        EXPECT_NEAR(f.pts.value(name).y, p.y(), 1e-9) << name;
    }
    // Coordinates that contradict the statement: ABC is not right-angled at A.
    const ProblemResult wrong =
        generateFromProblem(QStringLiteral("Trong mặt phẳng Oxy, cho tam giác ABC vuông tại A với A(0; 0), B(4; 1), C(1; 3)."));
    EXPECT_TRUE(!wrong.ok || wrong.partial) << wrong.code.toStdString();
    const ProblemResult equation =
        generateFromProblem(QStringLiteral("Trong mặt phẳng Oxy, cho đường thẳng d: x − 2y + 3 = 0 và A(1; 2)."));
    EXPECT_FALSE(equation.ok);
    EXPECT_EQ(equation.reason, QStringLiteral("oxy-unavailable"));
    EXPECT_TRUE(equation.message.startsWith(QStringLiteral("Đề này là bài toạ độ Oxy")));
}

TEST(ProblemSafetyTest, ExamHeadersWithScoresAreNotToDoItems)
{
    const char* headers[] = {"Bài 4 (3,0 điểm).", "Câu 3 (2,0 điểm):", "Bai 2 (3 diem)", "Câu IV. (3,5 điểm)", "Bài 5: (1,0đ)"};
    for (const char* header : headers) {
        const QString text = QString::fromUtf8(header)
                             + QStringLiteral(" Cho tam giác ABC nhọn. Gọi M là trung điểm của BC. a) (1,0 điểm) "
                                              "Chứng minh MB = MC.");
        const ProblemResult r = generateFromProblem(text);
        ASSERT_TRUE(r.ok) << header << ": " << r.message.toStdString();
        EXPECT_FALSE(r.partial) << header << ": " << r.partialMessage.toStdString();
    }
}

TEST(ProblemSafetyTest, TheCompiledFigureIsCheckedAgainstTheStatement)
{
    const QString code = QStringLiteral("A = (0, 0)\nB = (4, 0)\nC = (0, 3)\nM = (2, 1)\nN = (4, 0)\nO = (0, 0)\ntron O 2\n"
                                        "T = (2, 0)\nK = (1, 1)\nE = trungdiem(A, B)\nF = trungdiem(B, A)\n");
    ASSERT_TRUE(compileFigureCode(code).errs.empty()) << compileFigureCode(code).errorTexts().join(u' ').toStdString();
    auto point = [](const char* name, const char* kind, QStringList refs) {
        Intent i;
        i.op = Intent::Op::AddPoint;
        i.name = QString::fromLatin1(name);
        i.kind = QString::fromLatin1(kind);
        i.refs = std::move(refs);
        return i;
    };
    struct Case {
        Intent intent;
        bool holds;
    } cases[] = {
        {point("M", "midpoint", {"BC"}), false},           {point("T", "midpoint", {"AB"}), true},
        {point("M", "onSegment", {"AB"}), false},          {point("T", "onSegment", {"AB"}), true},
        {point("T", "onCircle", {"(O)"}), true},           {point("K", "onCircle", {"O_c"}), false},
        {point("T", "perpFoot", {"C", "AB"}), false},      {point("A", "perpFoot", {"C", "AB"}), true},
        {point("K", "intersection", {"AB", "AC"}), false},
    };
    for (const Case& c : cases) {
        const auto faults = compiledModelFaults(code, {c.intent}, {}, {});
        EXPECT_EQ(faults.empty(), c.holds) << c.intent.serialise().toStdString();
        if (!faults.empty()) {
            EXPECT_EQ(faults.front().name, c.intent.name);
        }
    }
    // N is drawn where B is: two names, one place. E and F are one point whatever is dragged.
    const auto same = compiledModelFaults(code, {}, {"A", "B", "C", "N", "E", "F"}, {});
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same.front().name, QStringLiteral("N"));
    // A point read two ways holds when one reading holds.
    EXPECT_TRUE(compiledModelFaults(code, {point("T", "onCircle", {"(O)"}), point("T", "onSegment", {"AC"})}, {}, {}).empty());
    EXPECT_EQ(compiledModelFaults(QStringLiteral("A = (0, 0"), {}, {}, {}).size(), 1u);
    EXPECT_EQ(compiledModelFaults(code, {}, {}, {{"C", QPointF(0, 3)}}).size(), 0u);
    EXPECT_EQ(compiledModelFaults(code, {}, {}, {{"C", QPointF(0, 3.1)}}).size(), 1u);
}

TEST(ProblemSafetyTest, MeasuresAreReadInTheirWrittenForms)
{
    using Kind = StatedMeasure::Kind;
    struct Case {
        const char* text;
        Kind kind;
        const char* written;
        double value;
    } cases[] = {
        {"tam giác ABC có góc ABC = 60°", Kind::Angle, "góc ABC = 60°", 60},
        {"tam giác ABC có góc B bằng 45°", Kind::Angle, "góc B bằng 45°", 45},
        {"tam giác ABC có ∠BAC = 120°", Kind::Angle, "∠BAC = 120°", 120},
        {"tam giác ABC có AB = 3,5 cm", Kind::Length, "AB = 3,5 cm", 3.5},
        {"tam giác ABC có BC = 40 mm", Kind::Length, "BC = 40 mm", 4},
        {"hình vuông ABCD có AC = a√2", Kind::Length, "AC = a√2", std::sqrt(2.0)},
        {"đường tròn (O; 3 cm)", Kind::Length, "(O; 3 cm)", 3},
        {"tam giác đều ABC cạnh 4 cm", Kind::Length, "ABC cạnh 4 cm", 4},
        {"điểm A nằm ngoài (O), cách O một khoảng 5 cm", Kind::Length, "cách O một khoảng 5 cm", 5},
        {"hình chữ nhật ABCD có AB = 2AD", Kind::Ratio, "AB = 2AD", 2},
        {"lấy M trên AB sao cho AM : MB = 1 : 3", Kind::Ratio, "AM : MB = 1 : 3", 1.0 / 3},
        {"tam giác ABC có AB = AC", Kind::Equal, "AB = AC", 1},
        {"tam giác ABC có AB > AC", Kind::Order, "AB > AC", 0},
        {"ảnh của A qua phép quay tâm O góc -90°", Kind::Rotation, "phép quay tâm O góc -90°", -90},
        {"ảnh của A qua phép vị tự tâm G tỉ số -1/2", Kind::Homothety, "phép vị tự tâm G tỉ số -1/2", -0.5},
        {"điểm N thỏa mãn vectơ NA + 2 vectơ NC = vectơ 0", Kind::Vectors, "vectơ NA + 2 vectơ NC = vectơ 0", 0},
    };
    for (const Case& c : cases) {
        const std::vector<StatedMeasure> read = statedMeasures(QString::fromUtf8(c.text));
        ASSERT_EQ(read.size(), 1u) << c.text;
        EXPECT_EQ(read.front().kind, c.kind) << c.text;
        EXPECT_EQ(read.front().text, QString::fromUtf8(c.written)) << c.text;
        EXPECT_NEAR(read.front().value, c.value, 1e-12) << c.text;
    }
    // Numbers that are not measures: a count of points, a point name with a digit.
    EXPECT_TRUE(statedMeasures(QStringLiteral("đường thẳng d cắt (O) tại 2 điểm A1 và B1")).empty());
}

TEST(ProblemSafetyTest, AMeasureTheFigureDoesNotHoldIsOnTheToDoList)
{
    const QString code = QStringLiteral("A = (0, 0)\nB = (3, 0)\nC = (0, 3)\ndagiac A B C\n");
    const auto unmet = [&](const char* text) {
        return unmetMeasures(compileFigureCode(code), statedMeasures(QString::fromUtf8(text)), {});
    };
    EXPECT_TRUE(unmet("AB = 3 cm, AC = 3 cm, góc BAC = 90°, BC = 3√2 cm, AB = AC").isEmpty());
    EXPECT_EQ(unmet("AB = 3 cm, AC = 4 cm"), QStringList({"AC = 4 cm"}));
    EXPECT_EQ(unmet("góc ABC = 60°, AB > AC, AB = 2AC"), QStringList({"góc ABC = 60°", "AB = 2AC", "AB > AC"}));
    EXPECT_EQ(unmet("AD = 3 cm"), QStringList({"AD = 3 cm"})); // D is not drawn: nothing shows it
    // Contradictory data is never drawn as a whole figure: the sides fix the angle at B.
    const ProblemResult r =
        generateFromProblem(QStringLiteral("Cho tam giác ABC có AB = 4 cm, AC = 5 cm, BC = 6 cm và góc B = 80°."));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.partial);
    EXPECT_TRUE(r.partialMessage.contains(QStringLiteral("(hình chưa đúng số đo này, bạn chỉnh lại giúp Brivo nha)")))
        << r.partialMessage.toStdString();
}

} // namespace
} // namespace brivo::figures::problem
