/*
 * Solves square systems of two to four unknowns, given as augmented rows, by Gauss–Jordan
 * elimination with partial pivoting on a copy of the rows. When a pivot column is effectively
 * zero, it compares the rank of the coefficient matrix with the rank of the augmented matrix,
 * using matrixRank, to tell No Solution from Infinite. linearResultLines turns the outcome into
 * display lines, naming the unique values x, y, z and t in order.
 */
#include "mathtools/calculator/LinearSystem.h"

#include "mathtools/calculator/CalcFormat.h"

#include <cmath>

namespace brivo::mathtools {

// The matrix is taken by value, so the elimination runs on a private copy. A column whose largest
// remaining entry is below threshold is skipped without advancing rank, so the next column
// searches from the same row. Example: for {1,2},{2,4}, row {2,4} becomes the pivot, the other row
// becomes {0,0}, column 1 is skipped and the rank is 1.
int matrixRank(std::vector<std::vector<double>> a, double threshold)
{
    int rank = 0;
    // The width comes from row 0, so all rows are taken as equal length; an empty matrix has rank
    // 0.
    const size_t rows = a.size(), cols = rows ? a[0].size() : 0;
    for (size_t c = 0; c < cols && static_cast<size_t>(rank) < rows; ++c) {
        size_t p = static_cast<size_t>(rank);
        for (size_t r = p + 1; r < rows; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        if (std::fabs(a[p][c]) < threshold)
            continue;
        std::swap(a[p], a[static_cast<size_t>(rank)]);
        const auto& pivot = a[static_cast<size_t>(rank)];
        for (size_t r = static_cast<size_t>(rank) + 1; r < rows; ++r) {
            const double f = a[r][c] / pivot[c];
            for (size_t j = c; j < cols; ++j)
                a[r][j] -= f * pivot[j];
        }
        ++rank;
    }
    return rank;
}

LinearSolution solveLinearSystem(const std::vector<std::vector<double>>& rows)
{
    const size_t n = rows.size();
    if (n < 2 || n > 4)
        failWith(CalcError::Math);
    for (const auto& r : rows) {
        // Each row must hold n coefficients plus the right-hand side.
        if (r.size() != n + 1)
            failWith(CalcError::Dimension);
        for (double v : r)
            if (!std::isfinite(v))
                failWith(CalcError::Math);
    }
    // The elimination works on a copy so that the untouched rows stay available for the rank test.
    auto a = rows;
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        // The singular case uses a looser 1e-10 for the ranks. Example: x+y=1 and x+y=2 give
        // coefficient rank 1 and augmented rank 2, so No Solution; x+y=1 and 2x+2y=2 give rank 1
        // for both, so Infinite.
        if (std::fabs(a[p][c]) < 1e-12) {
            std::vector<std::vector<double>> coefficients;
            for (const auto& r : rows)
                coefficients.emplace_back(r.begin(), r.end() - 1);
            const bool inconsistent = matrixRank(coefficients, 1e-10) < matrixRank(rows, 1e-10);
            return {inconsistent ? LinearOutcome::NoSolution : LinearOutcome::Infinite, {}};
        }
        std::swap(a[p], a[c]);
        // Scaling the pivot row to 1 and clearing column c in every other row leaves the identity
        // on the left, so a[i][n] ends as unknown i.
        const double d = a[c][c];
        for (double& v : a[c])
            v /= d;
        for (size_t r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (size_t j = 0; j <= n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    LinearSolution s;
    for (size_t i = 0; i < n; ++i)
        s.values.push_back(std::fabs(a[i][n]) < 1e-12 ? 0.0 : a[i][n]);
    return s;
}

std::vector<ResultLine> linearResultLines(const std::vector<std::vector<double>>& rows, const CalcSetup& setup, bool decimal)
{
    const LinearSolution s = solveLinearSystem(rows);
    if (s.outcome == LinearOutcome::NoSolution)
        return {{QString(), QStringLiteral("No Solution"), 0}};
    if (s.outcome == LinearOutcome::Infinite)
        return {{QString(), QStringLiteral("Infinite Solution"), 0}};
    // Indexing by i stays within the four names because solveLinearSystem accepts at most four
    // unknowns.
    static const char* names[] = {"x", "y", "z", "t"};
    std::vector<ResultLine> lines;
    for (size_t i = 0; i < s.values.size(); ++i)
        lines.push_back({QString::fromLatin1(names[i]), formatReal(s.values[i], setup, decimal), s.values[i]});
    return lines;
}

} // namespace brivo::mathtools
