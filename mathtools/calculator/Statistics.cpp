/*
 * Computes one-variable statistics and seven kinds of regression from rows of x, y and frequency.
 * Both entry points first check the rows and total the frequencies. Every number they report goes
 * through line, which turns a non-finite value into a Math failure. One-variable statistics adds
 * quartiles only when the rows can be expanded into individual values. Regression gathers raw sums
 * and sums over the linearised data in one pass. It then solves normal equations for Quadratic,
 * and fits a straight line to the transformed data for every other kind.
 */
#include "mathtools/calculator/Statistics.h"

#include "mathtools/calculator/CalcFormat.h"
#include "mathtools/calculator/LinearSystem.h"

#include <algorithm>
#include <cmath>

namespace brivo::mathtools {
namespace {

// Computing quartiles expands each row into freq copies of x, so the expanded list is capped at
// 5000 values.
constexpr double kMaxQuartileCount = 5000;

// This is the median of the half-open range [from, to) of sorted values. For {1, 2, 3, 4} over [0,
// 4), mid = 2, so the result is (2 + 3)/2. An empty range gives NaN.
double median(const std::vector<double>& sorted, size_t from, size_t to) // [from, to)
{
    const size_t n = to - from;
    if (n == 0)
        return NAN;
    const size_t mid = from + n / 2;
    return n % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// A sum or moment that overflowed (or lost all meaning) is a math error, never "inf".
ResultLine line(const char* label, double v, const CalcSetup& setup, bool decimal)
{
    if (!std::isfinite(v))
        failWith(CalcError::Math);
    return {QString::fromUtf8(label), formatReal(v, setup, decimal), v};
}

// n returns the total frequency. Rows that are all zero-frequency leave n = 0, which is rejected
// as Math; no rows at all is Data.
void checkFrequencies(const std::vector<StatRow>& rows, double& n)
{
    if (rows.empty())
        failWith(CalcError::Data);
    n = 0;
    for (const StatRow& r : rows) {
        if (r.freq < 0 || !std::isfinite(r.freq) || !std::isfinite(r.x) || !std::isfinite(r.y))
            failWith(CalcError::Math);
        n += r.freq;
    }
    if (n <= 0)
        failWith(CalcError::Math);
}

} // namespace

std::vector<ResultLine> oneVariableStatistics(const std::vector<StatRow>& rows, const CalcSetup& setup, bool decimal)
{
    double n = 0;
    checkFrequencies(rows, n);
    double sx = 0, sxx = 0;
    for (const StatRow& r : rows) {
        sx += r.freq * r.x;
        sxx += r.freq * r.x * r.x;
    }
    const double mean = sx / n;
    // The squared deviations are summed in a second pass around the mean, which avoids the
    // cancellation that sxx/n − mean² suffers.
    double ss = 0;
    for (const StatRow& r : rows)
        ss += r.freq * (r.x - mean) * (r.x - mean);
    std::vector<ResultLine> out = {line("x̄", mean, setup, decimal), line("Σx", sx, setup, decimal),
                                   line("Σx²", sxx, setup, decimal), line("σ²x", ss / n, setup, decimal),
                                   line("σx", std::sqrt(ss / n), setup, decimal)};
    if (n > 1) {
        out.push_back(line("s²x", ss / (n - 1), setup, decimal));
        out.push_back(line("sx", std::sqrt(ss / (n - 1)), setup, decimal));
    }
    out.push_back(line("n", n, setup, decimal));
    // A fractional frequency cannot be turned into a whole number of copies, so quartiles are
    // skipped in that case.
    const bool integral = std::all_of(rows.begin(), rows.end(), [](const StatRow& r) { return std::floor(r.freq) == r.freq; });
    if (!integral || n > kMaxQuartileCount)
        return out;
    std::vector<double> values;
    for (const StatRow& r : rows)
        values.insert(values.end(), static_cast<size_t>(r.freq), r.x);
    std::sort(values.begin(), values.end());
    const size_t count = values.size(), half = count / 2;
    // Q₁ and Q₃ are medians of the lower and upper halves; for an odd count, the middle value
    // belongs to neither. With 9 values, half = 4, so Q₁ uses [0, 4) and Q₃ uses [5, 9). A single
    // value would give empty halves and NaN, so it stands for every quartile instead.
    const double q1 = count > 1 ? median(values, 0, half) : values[0];
    const double q3 = count > 1 ? median(values, count % 2 ? half + 1 : half, count) : values[0];
    out.push_back(line("min(x)", values.front(), setup, decimal));
    out.push_back(line("Q₁", q1, setup, decimal));
    out.push_back(line("Med", median(values, 0, count), setup, decimal));
    out.push_back(line("Q₃", q3, setup, decimal));
    out.push_back(line("max(x)", values.back(), setup, decimal));
    return out;
}

std::vector<ResultLine> regression(const std::vector<StatRow>& rows, RegressionKind kind, const CalcSetup& setup, bool decimal)
{
    double n = 0;
    checkFrequencies(rows, n);
    // Logarithmic and Power fit against ln x, the exponential kinds and Power fit ln y, and
    // Inverse fits against 1/x.
    const bool logX = kind == RegressionKind::Logarithmic || kind == RegressionKind::Power;
    const bool logY =
        kind == RegressionKind::ExponentialE || kind == RegressionKind::ExponentialAB || kind == RegressionKind::Power;
    const bool invX = kind == RegressionKind::Inverse;
    double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
    double tx = 0, ty = 0, txx = 0, tyy = 0, txy = 0; // over the linearised data
    double sx3 = 0, sx4 = 0, sx2y = 0;
    for (const StatRow& r : rows) {
        // The logarithm needs a positive argument and 1/x needs x ≠ 0, so every row is checked
        // before its transformed sums are taken.
        if ((logX && r.x <= 0) || (logY && r.y <= 0) || (invX && r.x == 0))
            failWith(CalcError::Math);
        const double f = r.freq;
        sx += f * r.x, sy += f * r.y, sxy += f * r.x * r.y, sxx += f * r.x * r.x, syy += f * r.y * r.y;
        sx3 += f * std::pow(r.x, 3), sx4 += f * std::pow(r.x, 4), sx2y += f * r.x * r.x * r.y;
        const double u = logX ? std::log(r.x) : invX ? 1 / r.x : r.x;
        const double v = logY ? std::log(r.y) : r.y;
        tx += f * u, ty += f * v, txx += f * u * u, tyy += f * v * v, txy += f * u * v;
    }
    const double mx = sx / n, my = sy / n;
    // σx and σy are taken as max(0, mean square − squared mean), because rounding can push that
    // difference slightly below zero.
    std::vector<ResultLine> out = {line("x̄", mx, setup, decimal), line("ȳ", my, setup, decimal),
                                   line("σx", std::sqrt(std::max(0.0, sxx / n - mx * mx)), setup, decimal),
                                   line("σy", std::sqrt(std::max(0.0, syy / n - my * my)), setup, decimal)};
    if (kind == RegressionKind::Quadratic) {
        // These are the normal equations for y = a + b·x + c·x², written as augmented rows.
        // Solving them gives a, b and c in that order.
        const std::vector<std::vector<double>> normal = {{n, sx, sxx, sy}, {sx, sxx, sx3, sxy}, {sxx, sx3, sx4, sx2y}};
        LinearSolution s;
        try {
            s = solveLinearSystem(normal);
        } catch (const CalcFailure&) {
            // Any failure of the solver, or an outcome that is not unique, is reported as Data.
            failWith(CalcError::Data);
        }
        if (s.outcome != LinearOutcome::Unique)
            failWith(CalcError::Data);
        out.push_back(line("a", s.values[0], setup, decimal));
        out.push_back(line("b", s.values[1], setup, decimal));
        out.push_back(line("c", s.values[2], setup, decimal));
    } else {
        const double Sxx = txx - tx * tx / n, Syy = tyy - ty * ty / n, Sxy = txy - tx * ty / n;
        // An Sxx of about zero means every transformed x is the same, so no line can be fitted.
        if (std::fabs(Sxx) < 1e-300)
            failWith(CalcError::Data);
        const double slope = Sxy / Sxx, intercept = ty / n - slope * tx / n;
        double a = intercept, b = slope;
        // For these kinds the intercept is ln a. For ExponentialAB, y = a·b^x becomes ln y = ln a
        // + x·ln b, so b = e^slope. For example, y = 2·3^x gives intercept ln 2 and slope ln 3.
        if (kind == RegressionKind::ExponentialE || kind == RegressionKind::Power)
            a = std::exp(intercept);
        if (kind == RegressionKind::ExponentialAB) {
            a = std::exp(intercept);
            b = std::exp(slope);
        }
        out.push_back(line("a", a, setup, decimal));
        out.push_back(line("b", b, setup, decimal));
        // r is left out when every transformed y is equal, because its denominator would then be
        // zero.
        if (Syy > 0)
            out.push_back(line("r", Sxy / std::sqrt(Sxx * Syy), setup, decimal));
    }
    // These closing sums always come from the raw x and y, whatever transformation the fit used.
    out.push_back(line("n", n, setup, decimal));
    out.push_back(line("Σx", sx, setup, decimal));
    out.push_back(line("Σy", sy, setup, decimal));
    out.push_back(line("Σxy", sxy, setup, decimal));
    out.push_back(line("Σx²", sxx, setup, decimal));
    return out;
}

} // namespace brivo::mathtools
