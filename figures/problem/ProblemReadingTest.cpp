// Reading a problem: text repair, mode detection, clauses and the intents the rules produce.
#include "figures/problem/ClauseSplitter.h"
#include "figures/problem/ModeDetector.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemNormalizer.h"
#include "figures/problem/TextRepairs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brivo::figures::problem {
namespace {

struct NormalizeCase {
    const char* input;
    const char* expected;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, RepairsTheText)
{
    EXPECT_EQ(normalizeProblemText(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Cho tam giac ABC noi tiep duong tron (O). Goi M la trung diem BC.",
                      "Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC."},
        // "Từ điểm M" stays a construction word; only "tứ giác" gets "tứ".
        NormalizeCase{"Tu diem M nam ngoai duong tron (O), ke hai tiep tuyen MA, MB",
                      "Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA, MB"},
        NormalizeCase{"Cho tu giac ABCD", "Cho tứ giác ABCD"},
        NormalizeCase{"Tren cung nho AB lay diem M, cung lon BC khong chua A", "Trên cung nhỏ AB lấy điểm M, cung lớn BC không chứa A"},
        NormalizeCase{"Ke cat tuyen MCD", "Kẻ cát tuyến MCD"},
        NormalizeCase{"hinh thang ABCD, duong thang d", "hình thang ABCD, đường thẳng d"},
        NormalizeCase{"tam O, tiep tuyen ngoai, diem nam ngoai", "tâm O, tiếp tuyến ngoài, điểm nằm ngoài"},
        NormalizeCase{"duong tron ngoai tiep tam giac ABC", "đường tròn ngoại tiếp tam giác ABC"},
        NormalizeCase{"Cho ΔABC vuông tại A.", "Cho tam giác ABC vuông tại A."},
        NormalizeCase{"Kẻ AH ⊥ BC, Mx ∥ AB", "Kẻ AH ⊥ BC, Mx // AB"},
        NormalizeCase{"Cho $\\triangle ABC$ có $\\widehat{BAC} = 60^\\circ$, $AB = 3$",
                      "Cho tam giác ABC có góc BAC = 60°, AB = 3"},
        NormalizeCase{"$AH \\perp BC$ tại H, $\\frac{1}{2}$", "AH ⊥ BC tại H, 1/2"},
        NormalizeCase{"góc A = 60 độ", "góc A = 60°"},
        NormalizeCase{"Cho đoạn thẳng AB = 600 m.", "Cho đoạn thẳng AB = 600 m."},
        NormalizeCase{"Cho đường tròn ( O ; R ) và điểm A’", "Cho đường tròn (O; R) và điểm A'"},
        NormalizeCase{"CHO TAM GIÁC ABC", "CHO TAM GIÁC ABC"},
        // OCR and typing slips in names, words and punctuation.
        NormalizeCase{"Chứng minh AB.CD = AC.BD", "Chứng minh AB·CD = AC·BD"},
        NormalizeCase{"cắt AB, AC lần lượt lại M, N", "cắt AB, AC lần lượt tại M, N"},
        NormalizeCase{"Cho tam giác ABC can tại A", "Cho tam giác ABC cân tại A"},
        NormalizeCase{"Kẻ tt MA, MB", "Kẻ tiếp tuyến MA, MB"},
        NormalizeCase{"AD cắt BC 6 E", "AD cắt BC ở E"},
        NormalizeCase{"Nối A với B", "Nối AB"},
        NormalizeCase{"Cho tam giác AB C", "Cho tam giác ABC"},
        NormalizeCase{"Cho Hình hành ABCD", "Cho Hình bình hành ABCD"},
        NormalizeCase{"Cho 1/2 đường tròn (O)", "Cho nửa đường tròn (O)"},
        NormalizeCase{"Đường thẳng MO cắt (O) C và D", "Đường thẳng MO cắt (O) tại C và D"},
        NormalizeCase{"Qua A vẽ (d) song song với BC", "Qua A vẽ d song song với BC"},
        NormalizeCase{"Cho 20y nhọn. Trên tia Ox lấy A, trên tia Oy lấy B.", "Cho góc xOy nhọn. Trên tia Ox lấy A, trên tia Oy lấy B."},
        // Sentence ends and solid names are not products; a point called "tt" stays.
        NormalizeCase{"Cho hình chóp S.ABCD", "Cho hình chóp S.ABCD"},
        NormalizeCase{"Gọi I là trung điểm của BC. DE cắt BC.", "Gọi I là trung điểm của BC. DE cắt BC."}));

TEST(ProblemNormalizeTest, EveryRepairPatternCompiles)
{
    for (const auto* table : {&latexRepairs(), &symbolRepairs()})
        for (const TextRepair& r : *table)
            EXPECT_TRUE(r.pattern.isValid()) << r.pattern.pattern().toStdString();
}

TEST(ProblemNormalizeTest, DecomposedInputReadsLikeComposed)
{
    const QString composed = QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.");
    EXPECT_EQ(normalizeProblemText(composed.normalized(QString::NormalizationForm_D)), composed);
}

TEST(ProblemModeTest, DetectsPlaneSolidAndOxyz)
{
    const std::pair<const char*, ProblemMode> cases[] = {
        {"Trong không gian Oxyz, cho A(1; 2; 3).", ProblemMode::Oxyz},
        {"Cho A(1; -2; 0,5) và B(2; 1/2; 3).", ProblemMode::Oxyz},
        {"Cho mặt cầu x^2 + y^2 + z^2 - 2x + 4y - 4 = 0.", ProblemMode::Oxyz},
        {"Cho d: (x-1)/2 = (y+1)/(-1) = z/3.", ProblemMode::Oxyz},
        {"Cho (P): 2x - y + 2z - 6 = 0.", ProblemMode::Oxyz},
        {"Cho hình chóp S.ABCD.", ProblemMode::Solid},
        {"Cho ABC.A'B'C' là lăng trụ.", ProblemMode::Solid},
        {"Cho tứ diện ABCD.", ProblemMode::Solid},
        {"Cho tam giác ABC vuông tại A.", ProblemMode::Plane},
        {"Trong mặt phẳng Oxy, cho A(1; 2).", ProblemMode::Plane},
        {"", ProblemMode::Plane},
        // The legs of an isosceles triangle and a plane "SA vuông góc với OA" stay plane.
        {"Cho tam giác ABC cân tại A, cạnh bên AB = 5 cm.", ProblemMode::Plane},
        {"Kẻ SA vuông góc với OA tại A.", ProblemMode::Plane},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(modeName(detectMode(QString::fromUtf8(text))), modeName(mode)) << text;
}

TEST(ProblemClauseTest, SplitsAndClassifies)
{
    auto clauses = splitClauses(normalizeProblemText(QStringLiteral(
        "Cho đường tròn (O; R), dây AB không đi qua tâm. Gọi M; N lần lượt là trung điểm của AB; AO. "
        "a) Chứng minh OM ⊥ AB. b) Tính OM khi R = 5 cm, AB = 8 cm.")));
    classifyClauses(clauses);
    QStringList texts;
    std::vector<bool> geometry;
    for (const Clause& c : clauses) {
        texts << c.text;
        geometry.push_back(c.hasGeometry);
    }
    ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Cho đường tròn (O; R), dây AB không đi qua tâm"));
    EXPECT_EQ(texts[1], QStringLiteral("Gọi M; N lần lượt là trung điểm của AB; AO"));
    EXPECT_EQ(geometry, (std::vector<bool>{true, true, false, false}));
}

TEST(ProblemClauseTest, TaskAndConclusionClausesCarryNoGeometry)
{
    const char* tasks[] = {"Chứng minh tứ giác AHOK nội tiếp", "Chung minh AH vuong goc BC", "CMR: OM ⊥ AB",
                           "Từ đó suy ra MA = MB", "Tam giác ABC là hình gì?", "Khi M di chuyển, tính góc AMB"};
    for (const char* t : tasks)
        EXPECT_TRUE(isTaskClause(QString::fromUtf8(t))) << t;
    const char* constructions[] = {"Từ điểm M kẻ tiếp tuyến MA", "Cho tam giác ABC", "Qua M kẻ đường thẳng song song với AB"};
    for (const char* t : constructions)
        EXPECT_FALSE(isTaskClause(QString::fromUtf8(t))) << t;
}

QStringList serialised(const QString& text)
{
    QStringList out;
    for (const Intent& i : PlaneRuleCatalogue::instance().read(text).intents)
        out << i.serialise();
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ProblemIntentTest, UnaccentedAndEnglishStatementsReadLikeVietnamese)
{
    EXPECT_EQ(serialised(QStringLiteral("Cho tam giac ABC noi tiep duong tron (O). Goi M la trung diem BC.")),
              serialised(QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.")));
    EXPECT_EQ(serialised(QStringLiteral("Let ABC be a triangle and M the midpoint of BC.")),
              serialised(QStringLiteral("Cho tam giác ABC, M là trung điểm của BC.")));
}

TEST(ProblemIntentTest, PairsListsInOrder)
{
    const ProblemReading r = PlaneRuleCatalogue::instance().read(
        QStringLiteral("Cho tam giác ABC. Gọi M, N, P lần lượt là trung điểm của BC, CA, AB."));
    QStringList pairs;
    for (const Intent& i : r.intents)
        if (i.kind == u"midpoint")
            pairs << i.name + u'-' + i.refs.value(0);
    EXPECT_EQ(pairs, (QStringList{"M-BC", "N-CA", "P-AB"}));
    EXPECT_TRUE(r.coverage.complete);
}

TEST(ProblemIntentTest, RightTriangleFromDeltaSymbol)
{
    const ProblemReading r = PlaneRuleCatalogue::instance().read(QStringLiteral("Cho ΔABC vuông tại A."));
    ASSERT_FALSE(r.intents.empty());
    EXPECT_EQ(r.intents.front().kind, QStringLiteral("triangle"));
    EXPECT_EQ(r.intents.front().variant, QStringLiteral("right-at-A"));
    EXPECT_EQ(r.intents.front().refs, (QStringList{"A", "B", "C"}));
}

TEST(ProblemIntentTest, UnknownConstructionLeavesItsClauseUncovered)
{
    const ProblemReading r = PlaneRuleCatalogue::instance().read(
        QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC."));
    ASSERT_EQ(r.coverage.uncovered.size(), 1u);
    EXPECT_EQ(r.coverage.uncovered.front().text, QStringLiteral("Gọi K là điểm Lemoine của tam giác ABC"));
}

TEST(ProblemIntentTest, RuleCatalogueIsSortedByPriority)
{
    const auto& rules = PlaneRuleCatalogue::instance().rules();
    ASSERT_GT(rules.size(), 30u);
    for (size_t k = 1; k < rules.size(); ++k)
        EXPECT_GE(rules[k - 1].priority, rules[k].priority);
    for (const PlaneRule& r : rules)
        EXPECT_TRUE(r.pattern.isValid()) << r.id.toStdString() << ": " << r.pattern.errorString().toStdString();
}

} // namespace
} // namespace brivo::figures::problem
