// Continued-fraction recognition of doubles as small fractions, and integer helpers.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace brivo::mathtools {

struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// The first convergent n/d of x with d ≤ maxDen and |x − n/d| ≤ relTol·max(1, |x|), from at
// most 40 terms of the continued fraction.
inline std::optional<Fraction> recogniseFraction(double x, std::int64_t maxDen, double relTol = 1e-12)
{
    if (!std::isfinite(x) || std::fabs(x) > 9e15)
        return std::nullopt;
    const double tol = relTol * std::max(1.0, std::fabs(x));
    double rest = x;
    // Convergents h/k by the usual recurrence.
    double h0 = 1, h1 = std::floor(rest), k0 = 0, k1 = 1;
    for (int term = 0; term < 40; ++term) {
        if (k1 > static_cast<double>(maxDen))
            return std::nullopt;
        if (std::fabs(x - h1 / k1) <= tol && std::fabs(h1) < 9e15)
            return Fraction{static_cast<std::int64_t>(h1), static_cast<std::int64_t>(k1)};
        const double frac = rest - std::floor(rest);
        if (frac == 0)
            return std::nullopt;
        rest = 1 / frac;
        const double a = std::floor(rest);
        const double h2 = a * h1 + h0, k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
    }
    return std::nullopt;
}

inline std::int64_t gcd64(std::int64_t a, std::int64_t b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

} // namespace brivo::mathtools
