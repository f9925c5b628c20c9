// The calculus operators of the calculator: d/dx, ∫, Σ and Π, with X bound to the variable.
#include "mathtools/calculator/CalcEvaluator.h"

#include <cmath>

namespace brivo::mathtools {

// Estimates f′(a) from symmetric differences at steps h, h/2 and h/4, then applies Richardson
// extrapolation twice. Each step cancels the next even-power error term. A non-finite result fails
// with a Math error.
double CalcEvaluator::derivative(const CalcNode& f, double a)
{
    // The step grows with |a|, so the relative perturbation stays the same. For example, a = 0.5
    // gives h = 1e-3, and a = 2000 gives h = 2.
    const double h = 1e-3 * std::max(1.0, std::fabs(a));
    auto d = [&](double step) { return (requireReal(scalarAt(f, a + step)) - requireReal(scalarAt(f, a - step))) / (2 * step); };
    const double d1 = d(h), d2 = d(h / 2), d4 = d(h / 4);
    // (4·d(h/2) − d(h))/3 cancels the h² term of the central difference, and r2 does the same one
    // level finer.
    const double r1 = (4 * d2 - d1) / 3, r2 = (4 * d4 - d2) / 3;
    // (16·r2 − r1)/15 cancels the h⁴ term left in r1 and r2.
    const double r = (16 * r2 - r1) / 15;
    if (!std::isfinite(r))
        failWith(CalcError::Math);
    // Snaps round-off to an exact 0, so the slope of X² at 0 shows as 0 and not as a tiny residue.
    return std::fabs(r) < 1e-10 ? 0.0 : r;
}

// Splits [a, b] into n equal panels and samples each panel at its centre ± half·node for the five
// nodes, which gives 10 samples per panel. The weights are scaled by the half-width.
double CalcEvaluator::gaussLegendre(const CalcNode& f, double a, double b, int n)
{
    static constexpr double kNodes[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                                         0.9739065285171717};
    static constexpr double kWeights[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                                           0.0666713443086881};
    // When b < a the width is negative, so the sum comes out with the opposite sign and the caller
    // need not reorder the bounds.
    const double width = (b - a) / n;
    double total = 0;
    for (int s = 0; s < n; ++s) {
        const double c = a + (s + 0.5) * width, half = width / 2;
        for (int k = 0; k < 5; ++k) {
            total += kWeights[k] * half
                     * (requireReal(scalarAt(f, c - half * kNodes[k])) + requireReal(scalarAt(f, c + half * kNodes[k])));
        }
    }
    return total;
}

// Double-exponential quadrature: the fallback for integrands whose end points are singular or
// not smooth (1/√x, √x, √(1−x²)), where Gauss–Legendre converges too slowly.
std::optional<double> CalcEvaluator::tanhSinh(const CalcNode& f, double a, double b)
{
    // The nodes are placed as a + gap and b − gap. gap = d/(eᵘ·cosh u) equals d(1 − tanh u),
    // computed without subtracting nearly equal numbers, so a node close to an end never rounds
    // onto the end itself.
    const double c = (a + b) / 2, d = (b - a) / 2;
    auto at = [&](double x) { return requireReal(scalarAt(f, x)); };
    double h = 0.5, previous = 0;
    double sum = M_PI / 2 * at(c);
    // The first pass uses h = 0.5 with k = 1..9. The loop stops early once gap or the weight
    // underflows to 0, so f is never sampled at a or b.
    for (int k = 1; k * h <= 4.5; ++k) {
        const double t = k * h, u = M_PI / 2 * std::sinh(t), w = M_PI / 2 * std::cosh(t) / (std::cosh(u) * std::cosh(u));
        const double gap = d / (std::exp(u) * std::cosh(u)); // distance of the nodes from the ends
        if (gap == 0 || w == 0)
            break;
        sum += w * (at(a + gap) + at(b - gap));
    }
    previous = d * h * sum;
    // Each level halves h and adds only the odd k. The even-k nodes are already in sum, so the new
    // estimate d·h·sum reuses them. There are at most 8 levels, down to h = 0.5/256.
    for (int level = 0; level < 8; ++level) {
        h /= 2;
        for (int k = 1; k * h <= 4.5; k += 2) {
            const double t = k * h, u = M_PI / 2 * std::sinh(t), w = M_PI / 2 * std::cosh(t) / (std::cosh(u) * std::cosh(u));
            const double gap = d / (std::exp(u) * std::cosh(u));
            if (gap == 0 || w == 0)
                break;
            sum += w * (at(a + gap) + at(b - gap));
        }
        const double current = d * h * sum;
        if (!std::isfinite(current))
            return std::nullopt;
        if (std::fabs(current - previous) <= 1e-10 * std::max(1.0, std::fabs(current)))
            return current;
        previous = current;
    }
    return std::nullopt;
}

// Zero-width intervals return 0 without sampling f. Otherwise the panel count doubles from 8 to
// 2048, and the loop stops when two successive sums agree to about 11 digits.
double CalcEvaluator::integral(const CalcNode& f, double a, double b)
{
    if (a == b)
        return 0;
    double previous = gaussLegendre(f, a, b, 4);
    for (int n = 8, round = 0; round < 9; ++round, n *= 2) {
        const double total = gaussLegendre(f, a, b, n);
        if (!std::isfinite(total))
            failWith(CalcError::Math);
        if (std::fabs(total - previous) <= 1e-11 * std::max(1.0, std::fabs(total)))
            return total;
        previous = total;
    }
    // Not converged: rather than show wrong digits, try the end-point-robust rule, and fail
    // when that does not settle either.
    const auto robust = tanhSinh(f, std::min(a, b), std::max(a, b));
    if (!robust)
        failWith(CalcError::Math);
    // tanhSinh was given ordered bounds, so the sign is restored here. For example, ∫(X²,3,0)
    // gives −9.
    return a < b ? *robust : -*robust;
}

// Both bounds must be integers with a ≤ b, and the span may be at most 1,000,000 for Σ and 100,000
// for Π. For example, Σ(X,1,1000001) spans exactly 1,000,000 and is allowed. The accumulator
// starts at 1 for Π and at 0 for Σ.
Complex CalcEvaluator::sumOrProduct(const CalcNode& f, const CalcNode& from, const CalcNode& to, bool product)
{
    const double a = real(from), b = real(to);
    const double maxSpan = product ? 100000 : 1000000;
    if (!isInteger(a) || !isInteger(b) || a > b || b - a > maxSpan)
        failWith(CalcError::Math);
    Complex acc = product ? 1.0 : 0.0;
    for (double x = a; x <= b; ++x) {
        const Complex v = scalarAt(f, x);
        acc = product ? acc * v : acc + v;
    }
    return checkedFinite(acc);
}

} // namespace brivo::mathtools
