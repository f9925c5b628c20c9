/*
 * Computes the values of the distribution forms from their field values. Normal probabilities go
 * through an erfc built from a series and a continued fraction. Binomial and Poisson probabilities
 * are worked in logarithms through a log-gamma, and their cumulative forms add the point
 * probabilities term by term. evaluateDistribution checks the fields for each kind, raises a Math
 * failure on bad input, and tidies the result.
 */
#include "mathtools/calculator/Distributions.h"

#include <cmath>

namespace brivo::mathtools {
namespace {

// Caps the number of terms a cumulative sum may add. Both Binomial CD and Poisson CD check it.
constexpr double kPoissonCumulativeMax = 100000;

bool isWhole(double v)
{
    // NaN and infinities are not whole, so they fail the integer checks.
    return std::isfinite(v) && std::floor(v) == v;
}

// erf by its Taylor series, for |x| < 2.5.
double erfSeries(double x)
{
    // Each term is the one before times -x²/n, that is (-1)^n x^(2n+1)/n!. Its share of the sum is
    // divided by 2n+1. The loop stops once a share falls below 1e-17 of the sum, or after 199
    // terms.
    double term = x, sum = x;
    for (int n = 1; n < 200; ++n) {
        term *= -x * x / n;
        const double add = term / (2 * n + 1);
        sum += add;
        if (std::fabs(add) < 1e-17 * std::fabs(sum))
            break;
    }
    return 2 / std::sqrt(M_PI) * sum;
}

// erfc(x) for x ≥ 2.5 by a 60-level continued fraction.
double erfcContinuedFraction(double x)
{
    // Evaluated from the innermost level outward, with f = (k/2)/(x + f) going down from k = 60.
    double f = 0;
    for (int k = 60; k >= 1; --k)
        f = (k / 2.0) / (x + f);
    return std::exp(-x * x) / std::sqrt(M_PI) / (x + f);
}

double erfc(double x)
{
    if (std::fabs(x) < 2.5)
        return 1 - erfSeries(x);
    // Large negative x uses erfc(x) = 2 − erfc(−x), so the continued fraction only ever sees x ≥
    // 2.5.
    return x > 0 ? erfcContinuedFraction(x) : 2 - erfcContinuedFraction(-x);
}

double logChoose(double n, double k)
{
    // Works in logarithms so that large N does not overflow factorials. N = 1000, k = 500 stays
    // finite here even though C(1000,500) is far beyond a double.
    return lanczosLogGamma(n + 1) - lanczosLogGamma(k + 1) - lanczosLogGamma(n - k + 1);
}

double binomialPd(double x, double n, double p)
{
    if (x < 0 || x > n)
        return 0;
    // p = 0 and p = 1 are settled here, before log(0) or log1p(-1) could be taken.
    if (p == 0)
        return x == 0 ? 1 : 0;
    if (p == 1)
        return x == n ? 1 : 0;
    // log1p(-p) keeps log(1 − p) accurate when p is tiny.
    return std::exp(logChoose(n, x) + x * std::log(p) + (n - x) * std::log1p(-p));
}

double poissonPd(double x, double lambda)
{
    if (x < 0)
        return 0;
    // λ = 0 puts all the mass at x = 0 and avoids log(0).
    if (lambda == 0)
        return x == 0 ? 1 : 0;
    return std::exp(x * std::log(lambda) - lambda - lanczosLogGamma(x + 1));
}

} // namespace

// The field order of each form is the index order evaluateDistribution reads. For Normal CD,
// v[0]..v[3] are Lower, Upper, σ and μ.
const std::vector<DistributionForm>& distributionForms()
{
    static const std::vector<DistributionForm> forms = {
        {DistributionKind::NormalPD,
         QStringLiteral("Normal PD"),
         {{QStringLiteral("x"), 0}, {QStringLiteral("σ"), 1}, {QStringLiteral("μ"), 0}},
         QStringLiteral("p")},
        {DistributionKind::NormalCD,
         QStringLiteral("Normal CD"),
         {{QStringLiteral("Lower"), -1}, {QStringLiteral("Upper"), 1}, {QStringLiteral("σ"), 1}, {QStringLiteral("μ"), 0}},
         QStringLiteral("P")},
        {DistributionKind::InverseNormal,
         QStringLiteral("Inverse Normal"),
         {{QStringLiteral("Area"), 0.5}, {QStringLiteral("σ"), 1}, {QStringLiteral("μ"), 0}},
         QStringLiteral("xInv")},
        {DistributionKind::BinomialPD,
         QStringLiteral("Binomial PD"),
         {{QStringLiteral("x"), 0}, {QStringLiteral("N"), 10}, {QStringLiteral("p"), 0.5}},
         QStringLiteral("P")},
        {DistributionKind::BinomialCD,
         QStringLiteral("Binomial CD"),
         {{QStringLiteral("x"), 0}, {QStringLiteral("N"), 10}, {QStringLiteral("p"), 0.5}},
         QStringLiteral("P")},
        {DistributionKind::PoissonPD,
         QStringLiteral("Poisson PD"),
         {{QStringLiteral("x"), 0}, {QStringLiteral("λ"), 1}},
         QStringLiteral("P")},
        {DistributionKind::PoissonCD,
         QStringLiteral("Poisson CD"),
         {{QStringLiteral("x"), 0}, {QStringLiteral("λ"), 1}},
         QStringLiteral("P")},
    };
    return forms;
}

double lanczosLogGamma(double x)
{
    static constexpr double g = 7;
    static constexpr double c[9] = {0.99999999999980993,  676.5203681218851,     -1259.1392167224028,
                                    771.32342877765313,   -176.61502916214059,   12.507343278686905,
                                    -0.13857109526572012, 9.9843695780195716e-6, 1.5056327351493116e-7};
    // Reflection for x < 0.5: log Γ(x) = log(π/|sin πx|) − log Γ(1 − x), so the series below only
    // runs for arguments of at least 0.5.
    if (x < 0.5)
        return std::log(M_PI / std::fabs(std::sin(M_PI * x))) - lanczosLogGamma(1 - x);
    // Shifted to x − 1 so that the sum c[0] + Σ c[i]/(x + i) and t = x + g + 0.5 are formed for
    // Γ(x).
    x -= 1;
    double a = c[0];
    const double t = x + g + 0.5;
    for (int i = 1; i < 9; ++i)
        a += c[i] / (x + i);
    return 0.5 * std::log(2 * M_PI) + (x + 0.5) * std::log(t) - t + std::log(a);
}

double normalCdf(double x)
{
    // Φ(x) = ½·erfc(−x/√2). For example, x = 0 gives ½·erfc(0) = 0.5.
    return 0.5 * erfc(-x / std::sqrt(2.0));
}

double inverseNormalCdf(double p)
{
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                   1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00, 3.754408661907416e+00};
    // Splits (0,1) into a lower tail, a central band and an upper tail. Each tail uses q = √(−2
    // log p) on its own side, and the upper result is negated.
    constexpr double low = 0.02425, high = 1 - low;
    double x;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= high) {
        const double q = p - 0.5, r = q * q;
        x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q
            / (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log(1 - p));
        x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // Three Newton steps on Φ(x) − p, each using the normal density as the derivative. They stop
    // early once the density underflows to 0 far out in a tail, so no division by zero happens.
    for (int i = 0; i < 3; ++i) {
        const double density = std::exp(-x * x / 2) / std::sqrt(2 * M_PI);
        if (density == 0)
            break;
        x -= (normalCdf(x) - p) / density;
    }
    return x;
}

double evaluateDistribution(DistributionKind kind, const std::vector<double>& v)
{
    // Any NaN or infinite field fails every kind before its own checks run.
    for (double x : v)
        if (!std::isfinite(x))
            failWith(CalcError::Math);
    double r = 0;
    switch (kind) {
    case DistributionKind::NormalPD: {
        if (v.size() != 3 || v[1] <= 0)
            failWith(CalcError::Math);
        // With the defaults x = 0, σ = 1 and μ = 0, z = 0 and r = 1/√(2π) ≈ 0.3989.
        const double z = (v[0] - v[2]) / v[1];
        r = std::exp(-z * z / 2) / (v[1] * std::sqrt(2 * M_PI));
        break;
    }
    case DistributionKind::NormalCD:
        if (v.size() != 4 || v[2] <= 0)
            failWith(CalcError::Math);
        // The defaults Lower −1 and Upper 1 give Φ(1) − Φ(−1) ≈ 0.6827. Swapping the bounds gives
        // a negative result.
        r = normalCdf((v[1] - v[3]) / v[2]) - normalCdf((v[0] - v[3]) / v[2]);
        break;
    case DistributionKind::InverseNormal:
        // The area must lie strictly between 0 and 1, which keeps the logarithms in the tail
        // branches finite.
        if (v.size() != 3 || v[1] <= 0 || v[0] <= 0 || v[0] >= 1)
            failWith(CalcError::Math);
        r = v[2] + v[1] * inverseNormalCdf(v[0]);
        break;
    case DistributionKind::BinomialPD:
    case DistributionKind::BinomialCD: {
        // x and N must be whole with 0 ≤ x ≤ N, and p must lie in [0, 1].
        if (v.size() != 3 || !isWhole(v[0]) || !isWhole(v[1]) || v[1] < 0 || v[0] < 0 || v[0] > v[1] || v[2] < 0 || v[2] > 1)
            failWith(CalcError::Math);
        if (kind == DistributionKind::BinomialCD && v[0] > kPoissonCumulativeMax)
            failWith(CalcError::Math);
        if (kind == DistributionKind::BinomialPD) {
            r = binomialPd(v[0], v[1], v[2]);
        } else {
            // Sums k = 0..x. With the defaults x = 0, N = 10 and p = 0.5, this is 0.5^10 ≈
            // 0.000977.
            for (double k = 0; k <= v[0]; ++k)
                r += binomialPd(k, v[1], v[2]);
            // Rounding in the sum can push it just past 1, so the sum is capped at 1.
            r = std::min(r, 1.0);
        }
        break;
    }
    case DistributionKind::PoissonPD:
    case DistributionKind::PoissonCD:
        if (v.size() != 2 || !isWhole(v[0]) || v[0] < 0 || v[1] < 0)
            failWith(CalcError::Math);
        if (kind == DistributionKind::PoissonPD) {
            r = poissonPd(v[0], v[1]);
        } else {
            if (v[0] > kPoissonCumulativeMax)
                failWith(CalcError::Math);
            for (double k = 0; k <= v[0]; ++k)
                r += poissonPd(k, v[1]);
            r = std::min(r, 1.0);
        }
        break;
    }
    // Catches an overflow in the exp of a log-space term, or a NaN produced from valid fields.
    if (!std::isfinite(r))
        failWith(CalcError::Math);
    // Values under 1e-300 are reported as exactly 0.
    return std::fabs(r) < 1e-300 ? 0.0 : r;
}

} // namespace brivo::mathtools
