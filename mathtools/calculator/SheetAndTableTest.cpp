/*
 * Checks the spreadsheet's recalculation, the value table and the ratio solver, all fed with token
 * lists from tokenizeCalcText. Each test builds its input, runs one call, and compares plain
 * values or CalcError kinds. Spreadsheet results come back as arrays indexed [column][row − 1], so
 * v[A][1] is cell A2.
 */
#include "mathtools/QStringPrinter.h"
#include "mathtools/calculator/CalcTextTokenizer.h"
#include "mathtools/calculator/Spreadsheet.h"
#include "mathtools/calculator/ValueTable.h"

#include <gtest/gtest.h>

using namespace brivo::mathtools;

namespace {

QStringList tokens(const char* text)
{
    // The tokenizer's result is dereferenced directly, so every text these tests pass must
    // tokenize.
    return *tokenizeCalcText(QString::fromUtf8(text));
}
QStringList tokens(const QString& text)
{
    return *tokenizeCalcText(text);
}

// Cell formulas are typed with the sheet's column letters: "A1+1" is a reference.
QStringList formula(const char* text)
{
    return tokens(text);
}

// Columns are zero-based, while rows given to setNumber and setFormula start at 1.
constexpr int A = 0, B = 1, C = 2;

TEST(Spreadsheet, FormulasReferencesAndRanges)
{
    Spreadsheet s;
    s.setNumber(A, 1, 5);
    s.setFormula(A, 2, formula("A1×2"));
    s.setFormula(A, 3, formula("Sum(A1:A2)"));
    s.setFormula(B, 1, formula("Mean(A1:A3)"));
    s.setFormula(B, 2, formula("Max(A1:A3)-Min(A1:A3)"));
    s.setFormula(C, 1, formula("Mean(C2:C4)"));
    s.setFormula(C, 5, formula("A46"));
    s.setFormula(C, 6, formula("A99999999999999999999+1"));
    // The expected values trace as follows: A1 = 5, A2 = 10, A3 = 5 + 10 = 15, B1 = Mean(5, 10,
    // 15) = 10, and B2 = 15 − 5 = 10.
    const auto v = s.recalculate({});
    EXPECT_EQ(v[A][1].value, 10);
    EXPECT_EQ(v[A][2].value, 15);
    EXPECT_EQ(v[B][0].value, 10);
    EXPECT_EQ(v[B][1].value, 10);
    EXPECT_EQ(v[C][0].error, CalcError::Math);   // a range of empty cells
    EXPECT_EQ(v[C][4].error, CalcError::Syntax); // row 46 does not exist
    EXPECT_EQ(v[C][5].error, CalcError::Syntax); // nor does a row with twenty digits
    // Cell B4 was never set, so it has neither a value nor an error.
    EXPECT_FALSE(v[B][3].value.has_value());
    EXPECT_FALSE(v[B][3].error.has_value());
}

TEST(Spreadsheet, CyclesAreCircularErrors)
{
    Spreadsheet s;
    s.setFormula(A, 1, formula("A1+1"));
    s.setFormula(B, 1, formula("B2+1"));
    s.setFormula(B, 2, formula("B1+1"));
    // C1 is not itself in a cycle. It reads B1, which has failed, and so it takes on B1's Circular
    // error. C2 sums a range that contains C2.
    s.setFormula(C, 1, formula("B1"));
    s.setFormula(C, 2, formula("Sum(C1:C3)"));
    const auto v = s.recalculate({});
    EXPECT_EQ(v[A][0].error, CalcError::Circular);
    EXPECT_EQ(v[B][0].error, CalcError::Circular);
    EXPECT_EQ(v[B][1].error, CalcError::Circular);
    EXPECT_EQ(v[C][0].error, CalcError::Circular);
    EXPECT_EQ(v[C][1].error, CalcError::Circular);
    EXPECT_EQ(calcErrorText(*v[A][0].error), QStringLiteral("Circular ERROR"));
}

TEST(Spreadsheet, LongSummingChainsAreEvaluatedOnce)
{
    // Each cell sums all cells above it: exponential work without memoisation.
    Spreadsheet s;
    s.setNumber(A, 1, 1);
    // A(r) holds the sum of A1 … A(r−1), so A2 = 1, A3 = 2, A4 = 4, and in general A(r) = 2^(r−2).
    // That makes A45, at v[A][44], equal to 2^43.
    for (int r = 2; r <= Spreadsheet::kRows; ++r)
        s.setFormula(A, r, tokens(QStringLiteral("Sum(A1:A%1)").arg(r - 1)));
    const auto start = std::chrono::steady_clock::now();
    const auto v = s.recalculate({});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(v[A][44].value, std::ldexp(1.0, 43));
}

TEST(ValueTable, RowsRangesAndFailedCells)
{
    // Stepping from −1 to 1 by 0.5 gives x = −1, −0.5, 0, 0.5, 1. That is 5 rows. At x = 0, 1÷X
    // fails, so the cell shows "LỖI". At x = 0.5 it shows 2.
    const auto rows = buildValueTable(tokens("1÷X"), {}, tokens("-1"), tokens("1"), tokens("0.5"), {});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].f, QStringLiteral("-1"));
    EXPECT_EQ(rows[2].x, 0);
    EXPECT_EQ(rows[2].f, QStringLiteral("LỖI"));
    EXPECT_EQ(rows[3].f, QStringLiteral("2"));
    // From 0 to 1 by 0.1 there are 11 rows. Row 3 has x = 0.3, so X² = 0.09, which the default
    // setup prints as 9/100.
    const auto tenths = buildValueTable(tokens("X"), tokens("X²"), tokens("0"), tokens("1"), tokens("0.1"), {});
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(tenths[3].x, 0.3); // not 0.30000000000000004
    EXPECT_EQ(tenths[3].g, QStringLiteral("9/100"));
    EXPECT_EQ(buildValueTable(tokens("√(X)"), {}, tokens("-1"), tokens("0"), tokens("1"), {})[0].f, QStringLiteral("LỖI"));
    // The helper returns Syntax when the call throws nothing. None of the checks below expects
    // Syntax, so a call that does not throw fails its check.
    auto failure = [](auto call) {
        try {
            call();
        } catch (const CalcFailure& f) {
            return f.error;
        }
        return CalcError::Syntax;
    };
    // With g present, 50 rows is more than kMaxTableRowsFG (30). With f alone, 45 rows is exactly
    // kMaxTableRowsF and is allowed.
    EXPECT_EQ(failure([] { buildValueTable(tokens("X"), tokens("X"), tokens("1"), tokens("50"), tokens("1"), {}); }),
              CalcError::Range);
    EXPECT_EQ(buildValueTable(tokens("X"), {}, tokens("1"), tokens("45"), tokens("1"), {}).size(), 45u);
    EXPECT_EQ(failure([] { buildValueTable(tokens("X"), {}, tokens("1"), tokens("5"), tokens("0"), {}); }), CalcError::Math);
    // A step of −1 from 1 towards 5 points away from the end, so the call fails with Math, just
    // like a zero step.
    EXPECT_EQ(failure([] { buildValueTable(tokens("X"), {}, tokens("1"), tokens("5"), tokens("-1"), {}); }), CalcError::Math);
}

TEST(Ratio, SolvesEitherUnknown)
{
    // For Third the unknown is a·known/b = 2·9/3 = 6. For Fourth it is b·known/a = 3·4/2 = 6. The
    // throwing cases make the divisor zero: b for Third, a for Fourth.
    EXPECT_EQ(solveRatio(RatioUnknown::Third, 2, 3, 9), 6);  // 2 : 3 = X : 9
    EXPECT_EQ(solveRatio(RatioUnknown::Fourth, 2, 3, 4), 6); // 2 : 3 = 4 : X
    EXPECT_THROW(solveRatio(RatioUnknown::Third, 2, 0, 9), CalcFailure);
    EXPECT_THROW(solveRatio(RatioUnknown::Fourth, 0, 3, 4), CalcFailure);
}

} // namespace
