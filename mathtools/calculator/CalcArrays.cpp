/*
 * Implements matrix and vector arithmetic for the calculator on CalcValue variants. makeMatrix and
 * makeVector enforce the sizes, 1–4 rows and columns for matrices and 2 or 3 entries for vectors,
 * and every transpose, product or conversion builds its result through them. Shape mismatches fail
 * with CalcError::Dimension; singular, zero-length or out-of-range cases fail with
 * CalcError::Math. Inversion, the determinant and row echelon form all use partial pivoting on a
 * copy, each with its own zero tolerance.
 */
#include "mathtools/calculator/CalcArrays.h"

#include <cmath>
#include <utility>

namespace brivo::mathtools {
namespace {

// Pivot magnitudes below these count as zero: inversion then fails, the determinant becomes 0, and
// row echelon skips the column and later snaps small entries to 0.
constexpr double kInversePivot = 1e-13;
constexpr double kDeterminantPivot = 1e-14;
constexpr double kEchelonZero = 1e-12;

// Turns an N-vector into an N×1 matrix, so matrix-times-vector can reuse matrixProduct.
Matrix asColumn(const CalcVector& v)
{
    Matrix m = makeMatrix(v.size, 1);
    for (int i = 0; i < v.size; ++i)
        m.at[i][0] = v.at[i];
    return m;
}

// Requires a.cols == b.rows; the result has a.rows × b.cols, and each entry is summed with += into
// the newly made matrix.
Matrix matrixProduct(const Matrix& a, const Matrix& b)
{
    if (a.cols != b.rows)
        failWith(CalcError::Dimension);
    Matrix r = makeMatrix(a.rows, b.cols);
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < b.cols; ++j)
            for (int k = 0; k < a.cols; ++k)
                r.at[i][j] += a.at[i][k] * b.at[k][j];
    return r;
}

// Taken by value, so padding a 2-vector with z = 0 does not touch the caller's vector; (1,0) ×
// (0,1) gives (0,0,1), always as a 3-vector.
CalcVector crossProduct(CalcVector a, CalcVector b)
{
    a.at[2] = a.size == 2 ? 0.0 : a.at[2];
    b.at[2] = b.size == 2 ? 0.0 : b.at[2];
    CalcVector r = makeVector(3);
    r.at = {a.at[1] * b.at[2] - a.at[2] * b.at[1], a.at[2] * b.at[0] - a.at[0] * b.at[2], a.at[0] * b.at[1] - a.at[1] * b.at[0]};
    return r;
}

} // namespace

Matrix makeMatrix(int rows, int cols)
{
    if (rows < 1 || rows > 4 || cols < 1 || cols > 4)
        failWith(CalcError::Dimension);
    Matrix m;
    m.rows = rows;
    m.cols = cols;
    return m;
}

CalcVector makeVector(int size)
{
    if (size < 2 || size > 3)
        failWith(CalcError::Dimension);
    CalcVector v;
    v.size = size;
    return v;
}

// sign is +1 to add and -1 to subtract. Both operands must be the same kind and shape; a matrix
// with a vector, or any scalar operand, fails with Dimension.
CalcValue addArrays(const CalcValue& a, const CalcValue& b, double sign)
{
    if (const auto* ma = std::get_if<Matrix>(&a)) {
        const auto* mb = std::get_if<Matrix>(&b);
        if (!mb || mb->rows != ma->rows || mb->cols != ma->cols)
            failWith(CalcError::Dimension);
        Matrix r = *ma;
        for (int i = 0; i < r.rows; ++i)
            for (int j = 0; j < r.cols; ++j)
                r.at[i][j] += sign * mb->at[i][j];
        return r;
    }
    const auto* va = std::get_if<CalcVector>(&a);
    const auto* vb = std::get_if<CalcVector>(&b);
    if (!va || !vb || va->size != vb->size)
        failWith(CalcError::Dimension);
    CalcVector r = *va;
    for (int i = 0; i < r.size; ++i)
        r.at[i] += sign * vb->at[i];
    return r;
}

CalcValue scaleArray(const CalcValue& a, double k)
{
    if (const auto* m = std::get_if<Matrix>(&a)) {
        Matrix r = *m;
        for (int i = 0; i < r.rows; ++i)
            for (int j = 0; j < r.cols; ++j)
                r.at[i][j] *= k;
        return r;
    }
    // Anything that is not a matrix is taken as a vector; callers pass only array values here.
    CalcVector r = std::get<CalcVector>(a);
    for (int i = 0; i < r.size; ++i)
        r.at[i] *= k;
    return r;
}

// Cases are tried in order: matrix·matrix, vector×vector, matrix·vector, vector·matrix, then a
// scalar on either side.
CalcValue multiplyValues(const CalcValue& a, const CalcValue& b)
{
    const auto* ma = std::get_if<Matrix>(&a);
    const auto* mb = std::get_if<Matrix>(&b);
    const auto* va = std::get_if<CalcVector>(&a);
    const auto* vb = std::get_if<CalcVector>(&b);
    if (ma && mb)
        return matrixProduct(*ma, *mb);
    // Two vectors multiply as a cross product, not a dot product.
    if (va && vb)
        return crossProduct(*va, *vb);
    if (ma && vb) {
        const Matrix r = matrixProduct(*ma, asColumn(*vb));
        // Only a 2- or 3-row result converts back to a vector; a 1×N matrix times a vector gives
        // 1×1, and a 4×N matrix gives 4×1, and both stay matrices because makeVector would reject
        // those sizes.
        if (r.rows < 2 || r.rows > 3)
            return r;
        CalcVector v = makeVector(r.rows);
        for (int i = 0; i < r.rows; ++i)
            v.at[i] = r.at[i][0];
        return v;
    }
    if (va && mb) {
        // The vector becomes a 1×N row, and the product stays a matrix of size 1 × b.cols.
        Matrix row = makeMatrix(1, va->size);
        for (int i = 0; i < va->size; ++i)
            row.at[0][i] = va->at[i];
        return matrixProduct(row, *mb);
    }
    if (const auto* s = std::get_if<Complex>(&a)) {
        // A scalar factor must have no imaginary part, or the product fails with Math.
        if (!isReal(*s))
            failWith(CalcError::Math);
        return scaleArray(b, s->real());
    }
    // By this point b must be the scalar, since a was neither an array paired with an array nor a
    // scalar.
    const Complex s = std::get<Complex>(b);
    if (!isReal(s))
        failWith(CalcError::Math);
    return scaleArray(a, s.real());
}

double dotProduct(const CalcVector& a, const CalcVector& b)
{
    if (a.size != b.size)
        failWith(CalcError::Dimension);
    double s = 0;
    for (int i = 0; i < a.size; ++i)
        s += a.at[i] * b.at[i];
    return s;
}

double vectorLength(const CalcVector& v)
{
    return std::sqrt(dotProduct(v, v));
}

double vectorAngleRad(const CalcVector& a, const CalcVector& b)
{
    const double la = vectorLength(a), lb = vectorLength(b);
    if (la == 0 || lb == 0)
        failWith(CalcError::Math);
    // Rounding can push the cosine slightly past ±1, where acos returns NaN, so it is clamped; a
    // zero-length vector fails first with Math.
    return std::acos(std::clamp(dotProduct(a, b) / (la * lb), -1.0, 1.0));
}

CalcVector unitVector(const CalcVector& v)
{
    const double l = vectorLength(v);
    if (l == 0)
        failWith(CalcError::Math);
    return std::get<CalcVector>(scaleArray(v, 1.0 / l));
}

// Gauss–Jordan elimination: every row operation on the copy a is repeated on an identity matrix,
// so once a reaches the identity, inv holds the inverse. A pivot below 1e-13 fails with Math.
Matrix invertMatrix(const Matrix& m)
{
    if (m.rows != m.cols)
        failWith(CalcError::Dimension);
    const int n = m.rows;
    Matrix a = m;
    Matrix inv = identityMatrix(n);
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a.at[r][c]) > std::fabs(a.at[p][c]))
                p = r;
        if (std::fabs(a.at[p][c]) < kInversePivot)
            failWith(CalcError::Math);
        // Whole rows are swapped in both matrices, so they stay in step.
        std::swap(a.at[p], a.at[c]);
        std::swap(inv.at[p], inv.at[c]);
        const double d = a.at[c][c];
        for (int j = 0; j < n; ++j) {
            a.at[c][j] /= d;
            inv.at[c][j] /= d;
        }
        // Column c is cleared from every other row, above and below the pivot, which leaves no
        // back-substitution pass.
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a.at[r][c];
            for (int j = 0; j < n; ++j) {
                a.at[r][j] -= f * a.at[c][j];
                inv.at[r][j] -= f * inv.at[c][j];
            }
        }
    }
    return inv;
}

// The determinant is the product of the pivots, with the sign flipped for each row swap. For
// [[0,1],[2,3]], the rows swap (det = -1), then the pivots 2 and 1 give -2.
double determinant(const Matrix& m)
{
    if (m.rows != m.cols)
        failWith(CalcError::Dimension);
    Matrix a = m;
    double det = 1;
    for (int c = 0; c < a.rows; ++c) {
        int p = c;
        for (int r = c + 1; r < a.rows; ++r)
            if (std::fabs(a.at[r][c]) > std::fabs(a.at[p][c]))
                p = r;
        // A vanishing pivot makes the matrix count as singular, so this returns 0 instead of
        // failing.
        if (std::fabs(a.at[p][c]) < kDeterminantPivot)
            return 0;
        if (p != c) {
            std::swap(a.at[p], a.at[c]);
            det = -det;
        }
        det *= a.at[c][c];
        for (int r = c + 1; r < a.rows; ++r) {
            const double f = a.at[r][c] / a.at[c][c];
            for (int j = c; j < a.cols; ++j)
                a.at[r][j] -= f * a.at[c][j];
        }
    }
    return det;
}

Matrix transpose(const Matrix& m)
{
    Matrix t = makeMatrix(m.cols, m.rows);
    for (int i = 0; i < m.rows; ++i)
        for (int j = 0; j < m.cols; ++j)
            t.at[j][i] = m.at[i][j];
    return t;
}

Matrix rowEchelon(const Matrix& m, bool reduced)
{
    Matrix a = m;
    int row = 0;
    // row counts the pivots found so far; a column without a pivot is skipped and row does not
    // advance.
    for (int c = 0; c < a.cols && row < a.rows; ++c) {
        int p = row;
        for (int r = row + 1; r < a.rows; ++r)
            if (std::fabs(a.at[r][c]) > std::fabs(a.at[p][c]))
                p = r;
        // For example, [[0,2],[0,4]] skips column 0, then pivots on 4 and gives [[0,1],[0,0]].
        if (std::fabs(a.at[p][c]) < kEchelonZero)
            continue;
        std::swap(a.at[p], a.at[row]);
        const double d = a.at[row][c];
        for (int j = 0; j < a.cols; ++j)
            a.at[row][j] /= d;
        // Reduced form also clears entries above the pivot; plain echelon form clears only below.
        for (int r = reduced ? 0 : row + 1; r < a.rows; ++r) {
            if (r == row)
                continue;
            const double f = a.at[r][c];
            for (int j = 0; j < a.cols; ++j)
                a.at[r][j] -= f * a.at[row][j];
        }
        ++row;
    }
    // Rounding residue below the tolerance is set to exactly 0, so the result displays clean
    // zeros.
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j)
            if (std::fabs(a.at[i][j]) < kEchelonZero)
                a.at[i][j] = 0;
    return a;
}

Matrix identityMatrix(int k)
{
    // An out-of-range size fails with Math here rather than Dimension.
    if (k < 1 || k > 4)
        failWith(CalcError::Math);
    Matrix m = makeMatrix(k, k);
    for (int i = 0; i < k; ++i)
        m.at[i][i] = 1;
    return m;
}

Matrix matrixPower(const Matrix& m, int k)
{
    if (m.rows != m.cols)
        failWith(CalcError::Dimension);
    // |k| is capped at 50. A negative k first inverts the matrix, which fails with Math if it is
    // singular.
    if (std::abs(k) > 50)
        failWith(CalcError::Math);
    Matrix base = k < 0 ? invertMatrix(m) : m;
    Matrix r = identityMatrix(m.rows);
    // Square-and-multiply: for k = 5, r = B, then base becomes B⁴, then r = B·B⁴ = B⁵; k = 0
    // returns the identity.
    for (int e = std::abs(k); e > 0; e >>= 1) {
        if (e & 1)
            r = matrixProduct(r, base);
        base = matrixProduct(base, base);
    }
    return r;
}

} // namespace brivo::mathtools
