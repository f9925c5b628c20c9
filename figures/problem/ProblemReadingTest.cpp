// Reading a problem: text repair, mode detection, clauses and the intents the rules produce.
#include "figures/problem/AccentRestorer.h"
#include "figures/problem/ClauseSplitter.h"
#include "figures/problem/ModeDetector.h"
#include "figures/problem/PlaneRuleCatalogue.h"
#include "figures/problem/ProblemNormalizer.h"
#include "figures/problem/TextRepairs.h"

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brivo::figures::problem {
namespace {

// One normalisation case: the UTF-8 input and the exact text normalizeProblemText must return for
// it.
struct NormalizeCase {
    const char* input;
    const char* expected;
};

// gtest calls this to print a parameter, so a failing case is reported by its input text alone.
void PrintTo(const NormalizeCase& c, std::ostream* os)
{
    *os << c.input;
}

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

// Both strings are decoded as UTF-8, so the Vietnamese literals of the cases must stay UTF-8 in
// the source file.
TEST_P(NormalizeTest, RepairsTheText)
{
    EXPECT_EQ(normalizeProblemText(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

// Case 1: a line break before "a)" that no sentence mark precedes gets ".\n". Case 2: the break is
// preceded by ". ", and the lookbehind refuses both the stop and the blank, so nothing changes.
// Cases 3 and 4: "do" becomes "°" only when no letter follows, so "30 do." changes but "5 do đó"
// keeps its word. Case 5: a no-break space and tabs collapse to one space.
INSTANTIATE_TEST_SUITE_P(Structure, NormalizeTest,
                         ::testing::Values(NormalizeCase{"Cho tam giác ABC\na) Chứng minh", "Cho tam giác ABC.\na) Chứng minh"},
                                           NormalizeCase{"Cho tam giác ABC. \nb) Tính", "Cho tam giác ABC. \nb) Tính"},
                                           NormalizeCase{"góc A = 60 độ, góc B = 30 do.", "góc A = 60°, góc B = 30°."},
                                           NormalizeCase{"AB = 5 do đó", "AB = 5 do đó"},
                                           NormalizeCase{"Cho  tam\u00a0giác \t ABC", "Cho tam giác ABC"}));

// Words typed without accents get them back from the words around them. So "day" becomes "đáy"
// beside a trapezium's sides and "dây" beside a chord, while "M di dong", a lone "chu" and an
// all-capitals accented line stay as they are. In the last case "bang" before a number becomes "="
// but keeps its word after "bán kính", and the note "(C khac A)" is dropped.
INSTANTIATE_TEST_SUITE_P(
    Accents, NormalizeTest,
    ::testing::Values(NormalizeCase{"Cho tam giac ABC noi tiep duong tron (O). Goi M la trung diem BC.",
                                    "Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC."},
                      NormalizeCase{"Tren cung nho AB lay diem M, cung lon BC khong chua A",
                                    "Trên cung nhỏ AB lấy điểm M, cung lớn BC không chứa A"},
                      NormalizeCase{"hinh thang ABCD, duong thang d", "hình thang ABCD, đường thẳng d"},
                      NormalizeCase{"tam O, tiep tuyen ngoai, diem nam ngoai", "tâm O, tiếp tuyến ngoài, điểm nằm ngoài"},
                      NormalizeCase{"duong tron ngoai tiep tam giac ABC", "đường tròn ngoại tiếp tam giác ABC"},
                      NormalizeCase{"hinh chu nhat ABCD, chu nhat, chu", "hình chữ nhật ABCD, chữ nhật, chu"},
                      NormalizeCase{"CHO TAM GIÁC ABC", "CHO TAM GIÁC ABC"},
                      NormalizeCase{"G la trong tam, M nam trong tam giac ABC", "G là trọng tâm, M nằm trong tam giác ABC"},
                      NormalizeCase{"hai day AB, CD; day nho AB, day lon CD, canh day BC; day cung AB, day CD",
                                    "hai đáy AB, CD; đáy nhỏ AB, đáy lớn CD, cạnh đáy BC; dây cung AB, dây CD"},
                      NormalizeCase{"cat BC o D, cat nhau o H, diem chinh giua cung BC",
                                    "cắt BC ở D, cắt nhau ở H, điểm chính giữa cung BC"},
                      NormalizeCase{"A, B, C thang hang, dong quy, day AB khong di qua tam, M di dong",
                                    "A, B, C thẳng hàng, đồng quy, dây AB không đi qua tâm, M di dong"},
                      NormalizeCase{"Keo dai BA ve phia A mot doan AD = AB, ve duong tron",
                                    "Kéo dài BA về phía A một đoạn AD = AB, vẽ đường tròn"},
                      NormalizeCase{"AB bang 6 cm, ban kinh bang 3 cm, hai canh bang nhau, (C khac A)",
                                    "AB = 6 cm, bán kính bằng 3 cm, hai cạnh bằng nhau,"}));

// Words the repairs must leave as they are, or read the one right way.
INSTANTIATE_TEST_SUITE_P(
    KeptWords, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Từ điểm M nằm ngoài (O) kẻ hai tiếp tuyến MA, MB", "Từ điểm M nằm ngoài (O) kẻ hai tiếp tuyến MA, MB"},
        NormalizeCase{"Tu diem M nam ngoai duong tron (O), ke hai tiep tuyen MA, MB",
                      "Từ điểm M nằm ngoài đường tròn (O), kẻ hai tiếp tuyến MA, MB"},
        NormalizeCase{"Cho tu giac ABCD, tu dien SABC", "Cho tứ giác ABCD, tứ dien SABC"},
        NormalizeCase{"Ke cat tuyen MCD", "Kẻ cát tuyến MCD"},
        NormalizeCase{"Đường thẳng d cắt (O) tại 2 điểm, cắt (O') tại 4 điểm phân biệt.",
                      "Đường thẳng d cắt (O) tại 2 điểm, cắt (O') tại 4 điểm phân biệt."},
        NormalizeCase{"Cho đoạn thẳng AB = 600 m.", "Cho đoạn thẳng AB = 600 m."},
        NormalizeCase{"Cho hình chóp S.ABCD", "Cho hình chóp S.ABCD"},
        NormalizeCase{"Gọi I là trung điểm của BC. DE cắt BC.", "Gọi I là trung điểm của BC. DE cắt BC."},
        NormalizeCase{"Kẻ AH vuông góc với BC tại H. M là trung điểm BC.", "Kẻ AH vuông góc với BC tại H. M là trung điểm BC."},
        NormalizeCase{"Cho AB = a√2, AC = √a, R√3", "Cho AB = a√2, AC = √a, R√3"},
        NormalizeCase{"Cho đường tròn (O; R). Gọi I là trung điểm OA, H là hình chiếu của O trên AB.",
                      "Cho đường tròn (O; R). Gọi I là trung điểm OA, H là hình chiếu của O trên AB."},
        NormalizeCase{"Cho A(1; 2), B(3; 4). AH ⊥ BC; AB // CD.", "Cho A(1; 2), B(3; 4). AH ⊥ BC; AB // CD."},
        NormalizeCase{"Let ABC be a triangle and M the midpoint of BC.", "Let ABC be a triangle and M the midpoint of BC."}));

// Dollar delimiters are removed, and each LaTeX command becomes its plain word or symbol; all
// three degree spellings become "°". A nested \frac flattens left to right, so the example gives
// "a/2/3". Subscripts such as A_1, B_{12} and C₂ become plain digits after the LaTeX repairs,
// since plainSubscriptDigits runs after latexRepairs.
INSTANTIATE_TEST_SUITE_P(
    Latex, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Cho $\\triangle ABC$ có $\\widehat{BAC} = 60^\\circ$, $AB = 3$",
                      "Cho tam giác ABC có góc BAC = 60°, AB = 3"},
        NormalizeCase{"$$\\Delta{ABC}$$ có \\angle ABC = 45^0, \\hat {A} = 30^{o}", "tam giác ABC có góc ABC = 45°, góc A = 30°"},
        NormalizeCase{"$AH \\perp BC$ tại H, $\\frac{1}{2}$, $\\dfrac{\\frac{a}{2}}{3}$", "AH ⊥ BC tại H, 1/2, a/2/3"},
        NormalizeCase{"MN \\parallel BC, d \\cap d' , M \\in d, A \\ne B, AB \\cdot CD",
                      "MN // BC, d ∩ d', M ∈ d, A ≠ B, AB · CD"},
        NormalizeCase{"\\sqrt{3}, \\vec{AB}, góc \\widehat{ABC}, A_1, B_{12}, C₂", "√3, vectơ AB, góc ABC, A1, B12, C2"},
        NormalizeCase{"$\\overrightarrow{MA} + \\overrightarrow{MB} = \\vec{0}$", "vectơ MA + vectơ MB = vectơ 0"}));

// Triangle glyphs become "tam giác" and the square and parallelogram glyphs become "tứ giác". A
// doubled leading A before three or four capitals is read as a lost Δ, but "ADEF" after "tứ giác"
// and a plain "AB" stay. A dot between two segment names becomes "·", except "MA.MB" after "tiếp
// tuyến", where it becomes a list comma. A "√" with nothing after it is dropped.
INSTANTIATE_TEST_SUITE_P(Symbols, NormalizeTest,
                         ::testing::Values(NormalizeCase{"Cho ΔABC vuông tại A, △DEF, ∆MNP.",
                                                         "Cho tam giác ABC vuông tại A, tam giác DEF, tam giác MNP."},
                                           NormalizeCase{"Cho □ABCD và ▱MNPQ", "Cho tứ giác ABCD và tứ giác MNPQ"},
                                           NormalizeCase{"Cho AABC vuông tại A. Xét AAMN, tứ giác ADEF, AB",
                                                         "Cho tam giác ABC vuông tại A. Xét tam giác AMN, tứ giác ADEF, AB"},
                                           NormalizeCase{"Kẻ AH ⊥ BC, Mx ∥ AB, A \u0338= B", "Kẻ AH ⊥ BC, Mx // AB, A ≠ B"},
                                           NormalizeCase{"Cho đường tròn Ö, điểm A’, B′, C ʹ",
                                                         "Cho đường tròn O, điểm A', B', C'"},
                                           NormalizeCase{"AB = √ cm", "AB = cm"},
                                           NormalizeCase{"Chứng minh AB.CD = AC.BD", "Chứng minh AB·CD = AC·BD"},
                                           NormalizeCase{"Chứng minh AB² = BH.BC. Gọi M", "Chứng minh AB² = BH·BC. Gọi M"},
                                           NormalizeCase{"Kẻ hai tiếp tuyến MA.MB tới (O)", "Kẻ hai tiếp tuyến MA, MB tới (O)"}));

// A word or phrase typed twice in a row is kept once. The word between two repeats ("vuông")
// survives.
INSTANTIATE_TEST_SUITE_P(RepeatedWords, NormalizeTest,
                         ::testing::Values(NormalizeCase{"Cho tam giác tam giác ABC, tam giác vuông tam giác DEF",
                                                         "Cho tam giác ABC, tam giác vuông DEF"},
                                           NormalizeCase{"trung điểm của của BC và và cắt cắt AB trong trong",
                                                         "trung điểm của BC và cắt AB trong"}));

// Typing and OCR slips are mended, including a digit or letter misread for a word ("6 E" → "ở E",
// "1a" → "là") and two words run together ("Mva"). "Vòng tròn" becomes "Đường tròn" and keeps the
// capital of the word it replaces.
INSTANTIATE_TEST_SUITE_P(
    Misspellings, NormalizeTest,
    ::testing::Values(NormalizeCase{"trung điểm cùa BC, lần luợt, kéo dai, Điếm M, đườmg tròn",
                                    "trung điểm của BC, lần lượt, kéo dài, Điểm M, đường tròn"},
                      NormalizeCase{"đườn kính AB, đtròn (O), dối xứng, tiếp tuyên, taij A",
                                    "đường kính AB, đường tròn (O), đối xứng, tiếp tuyến, tại A"},
                      NormalizeCase{"lan lượt, Phan giác, tam gidc ABC, cổ định, cố dịnh, Diểm M",
                                    "lần lượt, Phân giác, tam giác ABC, cố định, cố định, Điểm M"},
                      NormalizeCase{"AM cất (O) tại D, cất BC ở E", "AM cắt (O) tại D, cắt BC ở E"},
                      NormalizeCase{"cắ tt, các tuyến MAB, Vòng tròn (O), vòng tròn (I), trung điển",
                                    "cắt tiếp tuyến, cát tuyến MAB, Đường tròn (O), đường tròn (I), trung điểm"},
                      NormalizeCase{"Cho Hình hành ABCD", "Cho Hình bình hành ABCD"},
                      NormalizeCase{"cắt AB, AC lần lượt lại M, N", "cắt AB, AC lần lượt tại M, N"},
                      NormalizeCase{"Cho tam giác ABC can tại A", "Cho tam giác ABC cân tại A"},
                      NormalizeCase{"Kẻ tt MA, MB", "Kẻ tiếp tuyến MA, MB"}, NormalizeCase{"AD cắt BC 6 E", "AD cắt BC ở E"},
                      NormalizeCase{"cắt (O) tại Mva N", "cắt (O) tại M và N"},
                      NormalizeCase{"Cho dudng tron (O). Gọi M 1a trung điểm", "Cho đường tròn (O). Gọi M là trung điểm"},
                      NormalizeCase{"Cho đuờng tròn (O), Đưòng thẳng d, trung điẻm BC, điễm M, Điêm N, tiêp tuyến, Tiêp điểm",
                                    "Cho đường tròn (O), Đường thẳng d, trung điểm BC, điểm M, Điểm N, tiếp tuyến, Tiếp điểm"}));

// Split names are rejoined, and letters misread for ⊥ and ∩ between two segments become those
// symbols. A trailing 0 after an angle is read as a degree sign ("600" → "60°"), but "1200" on góc
// xOy stays. "bán kính AB = 2R" becomes a diameter, "1/2 đường tròn" becomes "nửa", and "20y"
// becomes "góc xOy".
INSTANTIATE_TEST_SUITE_P(
    Names, NormalizeTest,
    ::testing::Values(NormalizeCase{"Nối A với B, lấy để M", "Nối AB, lấy điểm M"},
                      NormalizeCase{"Cho tam giác AB C, góc A BC", "Cho tam giác ABC, góc ABC"},
                      NormalizeCase{"Kẻ AH L BC, AB N CD", "Kẻ AH ⊥ BC, AB ∩ CD"}, NormalizeCase{"ABnCD = {E}", "AB ∩ CD = {E}"},
                      NormalizeCase{"góc A = 600, (ABC = 900), góc xOy = 1200", "góc A = 60°, (∠ABC = 90°), góc xOy = 1200"},
                      NormalizeCase{"Cho đường tròn (O; 7 cắt d tại A", "Cho đường tròn (O; R) cắt d tại A"},
                      NormalizeCase{"bán kính AB = 2R, Cho 1/2 đường tròn (O), 1/2 (I)",
                                    "đường kính AB = 2R, Cho nửa đường tròn (O), nửa (I)"},
                      NormalizeCase{"đường tròn tâm (O), đường tròn tam I, Nửa đường tròn đường tâm O",
                                    "đường tròn (O), đường tròn tâm I, Nửa đường tròn tâm O"},
                      NormalizeCase{"trên tại Ax lấy M", "trên tia Ax lấy M"},
                      NormalizeCase{"Cho đường tròn ( O ; R ) và điểm A’", "Cho đường tròn (O; R) và điểm A'"},
                      NormalizeCase{"Cho (O); AB = 2R", "Cho (O) đường kính AB = 2R"},
                      NormalizeCase{"Đường thẳng MO cắt (O) C và D, () ", "Đường thẳng MO cắt (O) tại C và D,"},
                      NormalizeCase{"Qua A vẽ (d) song song với BC", "Qua A vẽ d song song với BC"},
                      NormalizeCase{"Cho 20y nhọn. Trên tia Ox lấy A, trên tia Oy lấy B.",
                                    "Cho góc xOy nhọn. Trên tia Ox lấy A, trên tia Oy lấy B."}));

// A dot between single capitals in a list becomes a comma. A dot glued to the next sentence gets a
// space. A colon after "tại" is dropped, a missing comma before the last name of a list is added,
// and semicolons inside a list become commas.
INSTANTIATE_TEST_SUITE_P(
    Punctuation, NormalizeTest,
    ::testing::Values(NormalizeCase{"Đường thẳng qua A.B cắt d, tại M.N", "Đường thẳng qua A, B cắt d, tại M, N"},
                      NormalizeCase{"Tia phân giác góc A.AD cắt BC tại D", "Tia phân giác góc A. AD cắt BC tại D"},
                      NormalizeCase{"AH cắt BC tại: H", "AH cắt BC tại H"},
                      NormalizeCase{"cắt AB, AC, BC lần lượt tại D, E F.", "cắt AB, AC, BC lần lượt tại D, E, F."},
                      NormalizeCase{"Gọi M; N lần lượt là trung điểm của AB; AC.", "Gọi M, N lần lượt là trung điểm của AB, AC."},
                      NormalizeCase{"Các đường cao AD; BE; CF cắt nhau tại H", "Các đường cao AD, BE, CF cắt nhau tại H"}));

// A bare circle name after words such as "nằm ngoài", "cắt", "của", "thuộc" or "tiếp xúc với" is
// bracketed once that circle has been introduced. In the last case O is used before "Cho đường
// tròn (O)" and stays bare. "tâm O bán kính R" itself is left as written.
INSTANTIATE_TEST_SUITE_P(
    CircleNames, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Cho hai đường tròn O và O' cắt nhau tại A và B.", "Cho hai đường tròn (O) và (O') cắt nhau tại A và B."},
        NormalizeCase{"Cho 2 đường tròn O bán kính 3 cm và O'; R' tiếp xúc ngoài",
                      "Cho 2 đường tròn (O; 3 cm) và (O'; R') tiếp xúc ngoài"},
        NormalizeCase{"Cho đường tròn tâm O bán kính R. Điểm A nằm ngoài O. AB cắt O tại C. Kẻ tiếp tuyến tại C của O.",
                      "Cho đường tròn tâm O bán kính R. Điểm A nằm ngoài (O). AB cắt (O) tại C. Kẻ tiếp tuyến tại C của (O)."},
        NormalizeCase{"Cho (I) và điểm M thuộc I, N trên cung AB của I, d tiếp xúc với I",
                      "Cho (I) và điểm M thuộc (I), N trên cung AB của (I), d tiếp xúc với (I)"},
        NormalizeCase{"AB cắt O tại C. Cho đường tròn (O)", "AB cắt O tại C. Cho đường tròn (O)"}));

// Notes in brackets: an order along a line is read into the order the cuts are named in, a
// point to avoid is dropped; notes that say where a point lies stay for the rules.
INSTANTIATE_TEST_SUITE_P(
    BracketNotes, NormalizeTest,
    ::testing::Values(
        NormalizeCase{"Qua M kẻ đường thẳng cắt đường tròn tại A và B (A nằm giữa M và B).",
                      "Qua M kẻ đường thẳng cắt đường tròn tại A và B."},
        NormalizeCase{"Qua M kẻ đường thẳng cắt (O) tại B và A (A nằm giữa M và B).", "Qua M kẻ đường thẳng cắt (O) tại A và B."},
        NormalizeCase{"Từ M kẻ đường thẳng cắt (O) tại hai điểm B, A (A nằm giữa B và M)",
                      "Từ M kẻ đường thẳng cắt (O) tại hai điểm A, B"},
        NormalizeCase{"Qua M kẻ cát tuyến MDC với (O) (C nằm giữa M và D)", "Qua M kẻ cát tuyến MCD với (O)"},
        NormalizeCase{"Kẻ cát tuyến MAB (A nằm giữa B và M)", "Kẻ cát tuyến MAB"},
        NormalizeCase{"Kẻ cát tuyến MBA (MA < MB), qua N kẻ đường thẳng cắt (O) tại D và C (NC < ND)",
                      "Kẻ cát tuyến MAB, qua N kẻ đường thẳng cắt (O) tại C và D"},
        NormalizeCase{"Qua M kẻ đường thẳng cắt (O) tại B và A (MB > MA). Qua N kẻ cát tuyến NDC (điểm C ở giữa hai điểm N và D)",
                      "Qua M kẻ đường thẳng cắt (O) tại A và B. Qua N kẻ cát tuyến NCD"},
        NormalizeCase{"Lấy C thuộc (O) (điểm C khác A)", "Lấy C thuộc (O)"},
        NormalizeCase{"Trên d lấy điểm B khác H. Lấy M khác A và B, lấy N khác phía",
                      "Trên d lấy điểm B. Lấy M, lấy N khác phía"},
        NormalizeCase{"Lấy điểm M thuộc (O) (M thuộc cung nhỏ AB). Lấy N trên đường tròn (N thuộc cung lớn AB, N khác A và B).",
                      "Lấy điểm M thuộc cung nhỏ AB. Lấy N thuộc cung lớn AB."},
        NormalizeCase{"Lấy điểm D trên (O) (D và A nằm khác phía đối với BC), E thuộc (O) (E và A cùng phía với BC)",
                      "Lấy điểm D thuộc cung BC không chứa A, E thuộc cung BC chứa A"},
        NormalizeCase{"Lấy điểm M trên cung BC (cung không chứa A)", "Lấy điểm M trên cung BC không chứa A"},
        NormalizeCase{"Vẽ dây CD vuông góc với AB tại điểm H nằm giữa A và O.",
                      "Vẽ dây CD vuông góc với AB tại H (H nằm giữa A và O)."},
        NormalizeCase{"Lấy điểm C thuộc (O) (C khác A và B). BC cắt (O) tại D (D khác B).",
                      "Lấy điểm C thuộc (O). BC cắt (O) tại D."},
        NormalizeCase{"M thuộc (O) (M không trùng với A), tại D ($D \\neq B$), (E khác các điểm A, B, C)", "M thuộc (O), tại D,"},
        NormalizeCase{"Qua M ke duong thang cat (O) tai B va A (A nam giua M va B). Lay diem C thuoc (O) (C khac A va B).",
                      "Qua M kẻ đường thẳng cắt (O) tại A và B. Lấy điểm C thuộc (O)."},
        // Where a point lies, for the rules to read.
        NormalizeCase{"dây CD vuông góc với AB tại H (H nằm giữa O và B)", "dây CD vuông góc với AB tại H (H nằm giữa O và B)"},
        NormalizeCase{"Kẻ tiếp tuyến AB (B là tiếp điểm)", "Kẻ tiếp tuyến AB (B là tiếp điểm)"},
        // An order that is not between the two cuts, or from a point the line is not drawn through.
        NormalizeCase{"Đường thẳng MO cắt (O) tại A và B (A nằm giữa M và O)",
                      "Đường thẳng MO cắt (O) tại A và B (A nằm giữa M và O)"},
        NormalizeCase{"AB cắt (O) tại C và D (C nằm giữa E và D)", "AB cắt (O) tại C và D (C nằm giữa E và D)"}));

// A chain of equal lengths ending in a value splits into one equation per segment. "dài", "có độ
// dài bằng" and "bằng" before a number with a unit become "=". A chain with no value, a
// comparison, and "bằng" followed by a name are kept.
INSTANTIATE_TEST_SUITE_P(Lengths, NormalizeTest,
                         ::testing::Values(NormalizeCase{"Cho tam giác ABC có AB = AC = 5 cm, BC = 6 cm.",
                                                         "Cho tam giác ABC có AB = 5 cm, AC = 5 cm, BC = 6 cm."},
                                           NormalizeCase{"MA = MB = MC = R, AB = BC = CA = a√3",
                                                         "MA = R, MB = R, MC = R, AB = a√3, BC = a√3, CA = a√3"},
                                           NormalizeCase{"Vẽ đoạn thẳng AB dài 8 cm, CD có độ dài bằng 2,5 cm, EF bằng 3 m",
                                                         "Vẽ đoạn thẳng AB = 8 cm, CD = 2,5 cm, EF = 3 m"},
                                           // Equal sides without a value, a comparison, a length word with no number.
                                           NormalizeCase{"Cho tam giác ABC có AB = AC = BC, AB dài hơn AC, AB bằng AC",
                                                         "Cho tam giác ABC có AB = AC = BC, AB dài hơn AC, AB bằng AC"}));

// A tangent and a secant joined by "và" or listed together get ", kẻ", so each becomes a clause
// with its own verb. Two tangents of the same kind joined by "và" stay as written.
INSTANTIATE_TEST_SUITE_P(TwoConstructions, NormalizeTest,
                         ::testing::Values(NormalizeCase{"Kẻ tiếp tuyến AB (B là tiếp điểm) và cát tuyến ACD.",
                                                         "Kẻ tiếp tuyến AB (B là tiếp điểm), kẻ cát tuyến ACD."},
                                           NormalizeCase{"Qua M vẽ cát tuyến MCD và các tiếp tuyến MA, MB",
                                                         "Qua M vẽ cát tuyến MCD, kẻ các tiếp tuyến MA, MB"},
                                           NormalizeCase{"Kẻ tiếp tuyến tại A và tiếp tuyến tại B cắt nhau tại M",
                                                         "Kẻ tiếp tuyến tại A và tiếp tuyến tại B cắt nhau tại M"},
                                           NormalizeCase{"Kẻ hai tiếp tuyến MA và MB", "Kẻ hai tiếp tuyến MA và MB"}));

// An invalid QRegularExpression never matches, so a broken pattern would silently skip its repair
// instead of failing. Each pattern of both tables is checked and printed when invalid.
TEST(ProblemNormalizeTest, EveryRepairPatternCompiles)
{
    for (const auto* table : {&latexRepairs(), &symbolRepairs()})
        for (const TextRepair& r : *table)
            EXPECT_TRUE(r.pattern.isValid()) << r.pattern.pattern().toStdString();
}

TEST(ProblemNormalizeTest, MisspeltWordsAreMendedOnlyWhenAsked)
{
    const QString text = QStringLiteral("Diem M thuocc (O), duog tron (O), tiea Ax, dau");
    // By default only correctly spelt unaccented words are restored ("Diem", "tron"); misspelt
    // ones such as "thuocc" stay.
    EXPECT_EQ(restoreAccents(text), QStringLiteral("Điểm M thuocc (O), duog tròn (O), tiea Ax, dau"));
    // "duog" is one edit from both "đường" and "dưới", "tiea" from "tiếp" and "tia"; words of
    // three letters are never mended.
    EXPECT_EQ(restoreAccents(text, {.correctMisspellings = true}),
              QStringLiteral("Điểm M thuộc (O), duog tròn (O), tiea Ax, dau"));
}

// Decomposed (NFD) input must give the composed text. normalizeProblemText applies toNfc before
// the structure repair and again after accent restoration.
TEST(ProblemNormalizeTest, DecomposedInputReadsLikeComposed)
{
    const QString composed = QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.");
    EXPECT_EQ(normalizeProblemText(composed.normalized(QString::NormalizationForm_D)), composed);
}

TEST(ProblemModeTest, DetectsPlaneSolidAndOxyz)
{
    // Oxyz is chosen for coordinates with three components and for equations in x, y and z. Solid
    // is chosen for solid words, with or without accents. A two-coordinate point with Oxy, and the
    // empty text, stay Plane.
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
        // Solids typed without accents, or with accents lost by OCR; plane problems typed so stay plane.
        {"Cho tu dien ABCD. Goi M la trung diem cua AB.", ProblemMode::Solid},
        {"Cho hinh chop tu giac deu SABCD co canh day bang a.", ProblemMode::Solid},
        {"Cho hình chop S có day là hình vuông", ProblemMode::Solid},
        {"Cho hinh non co ban kinh day r = 3 cm.", ProblemMode::Solid},
        {"Cho mat cau (S) tam I ban kinh R.", ProblemMode::Solid},
        {"Cho hinh thang can ABCD co canh ben AD = 5 cm, hai duong cheo AC va BD cat nhau tai O.", ProblemMode::Plane},
        {"Tu diem M nam ngoai duong tron (O) ke tiep tuyen MA, cat tuyen MCD.", ProblemMode::Plane},
    };
    // Mode names are compared, not enum values, so a failure prints readable names next to the
    // text.
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(modeName(detectMode(QString::fromUtf8(text))), modeName(mode)) << text;
}

TEST(ProblemClauseTest, SplitsAndClassifies)
{
    // Sentences end at full stops and before the "a)" and "b)" parts. The semicolons inside the
    // list have become commas by the time clauses are split, as the second clause shows.
    auto clauses = splitClauses(normalizeProblemText(
        QStringLiteral("Cho đường tròn (O; R), dây AB không đi qua tâm. Gọi M; N lần lượt là trung điểm của AB; AO. "
                       "a) Chứng minh OM ⊥ AB. b) Tính OM khi R = 5 cm, AB = 8 cm.")));
    // hasGeometry is read only after classifyClauses has run on the split list.
    classifyClauses(clauses);
    QStringList texts;
    std::vector<bool> geometry;
    for (const Clause& c : clauses) {
        texts << c.text;
        geometry.push_back(c.hasGeometry);
    }
    ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Cho đường tròn (O; R), dây AB không đi qua tâm"));
    EXPECT_EQ(texts[1], QStringLiteral("Gọi M, N lần lượt là trung điểm của AB, AO"));
    // Only the two clauses that set up the figure carry geometry. The "a)" proof and the "b)"
    // computation do not.
    EXPECT_EQ(geometry, (std::vector<bool>{true, true, false, false}));
}

TEST(ProblemClauseTest, TaskAndConclusionClausesCarryNoGeometry)
{
    // Proof, computation and question clauses are tasks, with or without accents, and also after a
    // part label ("Câu a)", "c/", "Bài 2."). "Vẽ hình" followed by a task or by "ghi giả thiết" is
    // a task too.
    const char* tasks[] = {"Chứng minh tứ giác AHOK nội tiếp",
                           "Chung minh AH vuong goc BC",
                           "CMR: OM ⊥ AB",
                           "Từ đó suy ra MA = MB",
                           "Tam giác ABC là hình gì?",
                           "Khi M di chuyển, tính góc AMB",
                           "Chứng tỏ rằng AM ⊥ BC",
                           "Chung to AM vuong goc BC",
                           "Cm: AM ⊥ BC",
                           "Câu a) Chứng minh AM ⊥ BC",
                           "c/ Tính AH",
                           "Bài 2. Tính BC",
                           "Hỏi tứ giác ADHE là hình gì",
                           "Vẽ hình và chứng minh AM ⊥ BC",
                           "Vẽ hình, ghi giả thiết, kết luận"};
    for (const char* t : tasks)
        EXPECT_TRUE(isTaskClause(QString::fromUtf8(t))) << t;
    // Construction verbs are not tasks, and "Vẽ hình" is not one when it is followed by a named
    // figure. A problem label before "Cho" does not make the clause a task.
    const char* constructions[] = {"Từ điểm M kẻ tiếp tuyến MA",
                                   "Cho tam giác ABC",
                                   "Qua M kẻ đường thẳng song song với AB",
                                   "Vẽ hình vuông ABCD",
                                   "Vẽ hình chữ nhật ABCD có AB = 4 cm",
                                   "Bài 3. Cho tam giác ABC"};
    for (const char* t : constructions)
        EXPECT_FALSE(isTaskClause(QString::fromUtf8(t))) << t;
}

// Which clauses of a whole problem carry geometry ("+") and which do not ("-").
TEST(ProblemClauseTest, ClassifiesClausesInTheirProblem)
{
    // The cases show that a relation among points already drawn adds no geometry ("AC ⊥ BC", "Giả
    // sử AB = AC"), while one bringing a new point does ("AH ⊥ BC", "BM cắt AC tại N"). A defined
    // centre counts only when a later clause uses it, and "M di động" about a point already placed
    // counts as nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Cho tam giác ABC. Biết AB = 5 cm, AC ⊥ BC.", "+-"},
        {"Cho tam giác ABC. Biết AB = 5 cm, AH ⊥ BC.", "++"},
        {"Cho tam giác ABC. Biết M là trung điểm của BC.", "++"},
        {"Cho tam giác ABC. Biết DE = 3 cm và D thuộc AB.", "++"},
        {"Cho nửa đường tròn (O) đường kính AB, điểm M thuộc nửa đường tròn. M di động trên nửa đường tròn.", "+-"},
        {"Cho đường tròn (O). Điểm M di chuyển trên (O).", "++"},
        {"Cho tam giác ABC. Các góc A, B, C đều là góc nhọn. (tam giác ABC có ba góc nhọn)", "+--"},
        {"Cho tam giác ABC. Giả sử AB = AC. Giả sử BM cắt AC tại N.", "+-+"},
        {"Cho tam giác ABC. Dùng định lí Pythagore, tính BC. Dựng đường cao AH.", "+-+"},
        {"Cho tam giác ABC. Xác định tâm O của đường tròn ngoại tiếp tam giác ABC. Gọi M là trung điểm của OA.", "+++"},
        {"Cho tam giác ABC. Xác định tâm O của đường tròn ngoại tiếp tam giác ABC.", "+-"},
        {"Cho tam giác ABC. Tứ giác ABCD có nội tiếp không? Vì sao", "+--"},
        {"Cho đường tròn (O), điểm M nằm ngoài (O). Kẻ cát tuyến MCD của (O).", "++"},
        // A sentence ending in a number ends there; a decimal point does not end one.
        {"Cho tam giác ABC có AB = 5. Gọi M là trung điểm của BC. Biết AC = 2.5 cm.", "++-"},
        // Angles named by their rays after two words ("kề bù", "đối đỉnh") are figures too.
        {"Vẽ hai góc kề bù xOy và yOz. Tính góc yOz.", "+-"},
        {"Cho hai góc đối đỉnh xOy và x'Oy'.", "+"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<Clause> clauses = splitClauses(normalizeProblemText(QString::fromUtf8(text)));
        classifyClauses(clauses);
        QString got;
        // One character per clause, in order, so the expected strings also fix how many clauses
        // the text splits into.
        for (const Clause& c : clauses)
            got += c.hasGeometry ? u'+' : u'-';
        EXPECT_EQ(got.toStdString(), expected) << text;
    }
}

// Reads the text with the catalogue and returns its serialised intents sorted. Two readings then
// compare equal whatever order the rules emitted them in.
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
    // Unaccented text is read through accent restoration, and English through its own rules, into
    // the same intents as the Vietnamese wording.
    EXPECT_EQ(serialised(QStringLiteral("Cho tam giac ABC noi tiep duong tron (O). Goi M la trung diem BC.")),
              serialised(QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.")));
    EXPECT_EQ(serialised(QStringLiteral("Let ABC be a triangle and M the midpoint of BC.")),
              serialised(QStringLiteral("Cho tam giác ABC, M là trung điểm của BC.")));
}

// A note in brackets reads like the statement that says the same without it, and does not keep
// its clause from being read.
TEST(ProblemIntentTest, BracketNotesReadLikeThePlainStatement)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Cho đường tròn (O) và điểm M nằm ngoài đường tròn. Qua M kẻ đường thẳng cắt đường tròn tại A và B (A nằm giữa M và B).",
         "Cho đường tròn (O) và điểm M nằm ngoài đường tròn. Qua M kẻ đường thẳng cắt đường tròn tại A và B."},
        {"Cho đường tròn (O) và điểm M nằm ngoài đường tròn. Qua M kẻ đường thẳng cắt đường tròn tại B và A (A nằm giữa M và B).",
         "Cho đường tròn (O) và điểm M nằm ngoài đường tròn. Qua M kẻ đường thẳng cắt đường tròn tại A và B."},
        {"Cho đường tròn (O) đường kính AB, C là một điểm thuộc đường tròn (C khác A và B). Tiếp tuyến tại A cắt BC ở D.",
         "Cho đường tròn (O) đường kính AB, C là một điểm thuộc đường tròn. Tiếp tuyến tại A cắt BC ở D."},
        {"Cho đường tròn (O) và điểm A nằm ngoài đường tròn. Kẻ tiếp tuyến AB (B là tiếp điểm) và cát tuyến ACD (C nằm giữa A và "
         "D).",
         "Cho đường tròn (O) và điểm A nằm ngoài đường tròn. Kẻ tiếp tuyến AB (B là tiếp điểm). Kẻ cát tuyến ACD."},
    };
    // Each noted statement must give the same intents as its plain form.
    for (const auto& [noted, plain] : cases) {
        EXPECT_EQ(serialised(QString::fromUtf8(noted)), serialised(QString::fromUtf8(plain))) << noted;
        // The note must not leave its clause uncovered.
        EXPECT_TRUE(PlaneRuleCatalogue::instance().read(QString::fromUtf8(noted)).coverage.complete) << noted;
    }
}

TEST(ProblemIntentTest, PairsListsInOrder)
{
    // "lần lượt" pairs the names with the segments by position.
    const ProblemReading r = PlaneRuleCatalogue::instance().read(
        QStringLiteral("Cho tam giác ABC. Gọi M, N, P lần lượt là trung điểm của BC, CA, AB."));
    QStringList pairs;
    for (const Intent& i : r.intents)
        if (i.kind == u"midpoint")
            pairs << i.name + u'-' + i.refs.value(0);
    // The first midpoint ref of each intent gives "M-BC", "N-CA", "P-AB". A shifted or reversed
    // pairing would change this list.
    EXPECT_EQ(pairs, (QStringList{"M-BC", "N-CA", "P-AB"}));
    EXPECT_TRUE(r.coverage.complete);
}

TEST(ProblemIntentTest, RightTriangleFromDeltaSymbol)
{
    // The Δ symbol is read as a triangle. "vuông tại A" becomes the "right-at-A" variant, and the
    // vertices stay in their written order.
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
    // Exactly one clause is left uncovered, the one naming the unknown point. The midpoint clause
    // before it is still read.
    ASSERT_EQ(r.coverage.uncovered.size(), 1u);
    EXPECT_EQ(r.coverage.uncovered.front().text, QStringLiteral("Gọi K là điểm Lemoine của tam giác ABC"));
}

TEST(ProblemIntentTest, RuleCatalogueIsSortedByPriority)
{
    // Priorities are checked pairwise along the list: no rule may run before the one preceding it.
    // More than 30 rules must be present, and each pattern must compile, with its id and error
    // printed when not.
    const auto& rules = PlaneRuleCatalogue::instance().rules();
    ASSERT_GT(rules.size(), 30u);
    for (size_t k = 1; k < rules.size(); ++k)
        EXPECT_FALSE(rules[k].priority.runsBefore(rules[k - 1].priority));
    for (const PlaneRule& r : rules)
        EXPECT_TRUE(r.pattern.isValid()) << r.id.toStdString() << ": " << r.pattern.errorString().toStdString();
}

} // namespace
} // namespace brivo::figures::problem
