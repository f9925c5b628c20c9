// Exact rational roots are found and divided out first, so that repeated roots such as
// (x−1)²(x−3) come out exact; what remains of degree 3–4 goes to Durand–Kerner, whose Newton
// polishing keeps a step only when it lowers |p|.
#include "mathtools/calculator/PolynomialSolver.h"

#include "mathtools/calculator/CalcFormat.h"
#include "mathtools/calculator/Fractions.h"
#include "mathtools/calculator/Rational.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brivo::mathtools {
namespace {

using RPoly = std::vector<Rational>; // highest degree first

// The largest coefficient denominator accepted as exact, and the bound on the scaled leading and
// constant terms that limits the divisor search.
constexpr std::int64_t kMaxCoefficientDen = 1000;
constexpr Rational::Int kMaxCandidateSearch = 1000000;

std::optional<RPoly> asRationalPolynomial(const std::vector<double>& c)
{
    RPoly p;
    for (double v : c) {
        const auto f = recogniseFraction(v, kMaxCoefficientDen, 1e-12);
        if (!f || std::fabs(v) > 1e9)
            return std::nullopt;
        p.emplace_back(f->num, f->den);
    }
    return p;
}

Rational evaluate(const RPoly& p, const Rational& x)
{
    Rational v;
    for (const Rational& a : p)
        v = v * x + a;
    return v;
}

// Synthetic division drops the final carry, the remainder, which is zero when r is a root.
// Example: x²−3x+2 divided by root 1 gives carries 1 and −2, so the quotient is x−2.
RPoly divideByRoot(const RPoly& p, const Rational& r)
{
    RPoly q;
    Rational carry;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        carry = carry * r + p[i];
        q.push_back(carry);
    }
    return q;
}

// Divisors are pushed in pairs k and n/k, unsorted. For 12 the order is 1, 12, 2, 6, 3, 4. For 0
// the result is empty.
std::vector<Rational::Int> divisors(Rational::Int n)
{
    n = n < 0 ? -n : n;
    std::vector<Rational::Int> d;
    for (Rational::Int k = 1; k * k <= n; ++k) {
        if (n % k == 0) {
            d.push_back(k);
            if (k * k != n)
                d.push_back(n / k);
        }
    }
    return d;
}

// One rational root of p, if it has one (rational root theorem on the integer-scaled polynomial).
std::optional<Rational> findRationalRoot(const RPoly& p)
{
    // A zero constant term makes 0 a root, and it also keeps divisors(0), which is empty, out of
    // the search.
    if (p.back().isZero())
        return Rational(0);
    // scale becomes the lcm of the denominators, so scaled lead and constant are integers.
    // Example: x²/2 − 1/3 has scale 6, lead 3 and constant −2.
    Rational::Int scale = 1;
    for (const Rational& a : p)
        scale = Rational::mul(scale / Rational::gcd(scale, a.den()), a.den());
    const Rational::Int lead = (p.front() * Rational(scale)).num();
    const Rational::Int constant = (p.back() * Rational(scale)).num();
    // With both values at most 1e6, each divisors() call loops at most 1000 times.
    if (lead > kMaxCandidateSearch || lead < -kMaxCandidateSearch || constant > kMaxCandidateSearch
        || constant < -kMaxCandidateSearch)
        return std::nullopt;
    // Each candidate ±num/den is tested exactly by Horner evaluation, and the first zero is
    // returned.
    for (Rational::Int num : divisors(constant))
        for (Rational::Int den : divisors(lead))
            for (int sign : {1, -1}) {
                const Rational r(sign * num, den);
                if (evaluate(p, r).isZero())
                    return r;
            }
    return std::nullopt;
}

// Remainder of a by b (both highest degree first), made monic; empty for the zero polynomial.
RPoly remainderMonic(RPoly a, const RPoly& b)
{
    // Each pass cancels a's leading term and drops it, until a's degree is below b's; b.front() is
    // nonzero for every b that gcdWithDerivative passes.
    while (a.size() >= b.size() && !a.empty()) {
        const Rational factor = a.front() / b.front();
        for (size_t i = 0; i < b.size(); ++i)
            a[i] = a[i] - factor * b[i];
        a.erase(a.begin());
    }
    // If everything cancels, the result is empty, which ends the Euclid loop in gcdWithDerivative.
    while (!a.empty() && a.front().isZero())
        a.erase(a.begin());
    if (!a.empty()) {
        const Rational lead = a.front();
        for (Rational& c : a)
            c = c / lead;
    }
    return a;
}

// gcd(p, p′), monic. Only for small coefficients: the remainders of larger ones soon leave the
// 128-bit range (RationalOverflow).
std::optional<RPoly> gcdWithDerivative(const RPoly& p)
{
    for (const Rational& c : p) {
        const Rational::Int limit = 1000000;
        if (c.num() > limit || c.num() < -limit || c.den() > limit)
            return std::nullopt;
    }
    RPoly derivative;
    // Derivative coefficients are p[i]·(n−i), highest degree first.
    const size_t n = p.size() - 1;
    for (size_t i = 0; i < n; ++i)
        derivative.push_back(p[i] * Rational(static_cast<Rational::Int>(n - i)));
    RPoly a = p, b = derivative;
    // Euclid's algorithm: when b becomes empty, a holds the last nonzero remainder. Example: for
    // x⁴−4x²+4 and 4x³−8x, the remainder is −2x²+4, made monic as x²−2, which then divides the
    // derivative exactly.
    while (!b.empty()) {
        RPoly r = remainderMonic(a, b);
        a = b;
        b = r;
    }
    // This normalising is still needed when the first remainder is zero, because a is then the
    // derivative itself, which is not monic.
    const Rational lead = a.front();
    for (Rational& c : a)
        c = c / lead;
    return a;
}

Complex evalComplex(const std::vector<double>& c, Complex z)
{
    Complex v = 0;
    for (double a : c)
        v = v * z + a;
    return v;
}

Complex evalDerivative(const std::vector<double>& c, Complex z)
{
    Complex v = 0;
    const size_t n = c.size() - 1;
    for (size_t i = 0; i < n; ++i)
        v = v * z + c[i] * static_cast<double>(n - i);
    return v;
}

// The coefficients are made monic so that the product of differences is the right divisor for the
// Weierstrass step. The starting points are powers of 0.4+0.9i, which are distinct and non-real.
// Updates happen in place, so later roots in a sweep already use the new values. The loop stops
// when the largest step is below 1e-15, or after 800 sweeps.
std::vector<Complex> durandKerner(std::vector<double> c)
{
    const double lead = c[0];
    for (double& a : c)
        a /= lead;
    const size_t n = c.size() - 1;
    std::vector<Complex> z(n);
    for (size_t k = 0; k < n; ++k)
        z[k] = std::pow(Complex(0.4, 0.9), static_cast<double>(k));
    for (int iter = 0; iter < 800; ++iter) {
        double largest = 0;
        for (size_t i = 0; i < n; ++i) {
            Complex den = 1;
            for (size_t j = 0; j < n; ++j)
                if (j != i)
                    den *= z[i] - z[j];
            // Coinciding estimates would divide by zero; a tiny divisor gives a large step that
            // moves them apart.
            if (den == Complex(0, 0))
                den = 1e-300;
            const Complex step = evalComplex(c, z[i]) / den;
            z[i] -= step;
            largest = std::max(largest, std::abs(step));
        }
        if (largest < 1e-15)
            break;
    }
    // Up to six Newton steps per root, each kept only if it lowers |p|, so polishing never makes a
    // root worse.
    for (Complex& r : z) {
        for (int k = 0; k < 6; ++k) {
            const Complex d = evalDerivative(c, r);
            if (d == Complex(0, 0))
                break;
            const Complex next = r - evalComplex(c, r) / d;
            if (std::abs(evalComplex(c, next)) >= std::abs(evalComplex(c, r)))
                break;
            r = next;
        }
    }
    return z;
}

// The roots of a quadratic in display order: real roots larger first; complex ones with the
// positive imaginary part first when a > 0.
std::vector<Complex> quadraticRoots(double a, double b, double c)
{
    const double disc = b * b - 4 * a * c;
    // A discriminant within 1e-14·max(1, b²) of zero yields one root; callers that need the full
    // count duplicate it.
    if (std::fabs(disc) < 1e-14 * std::max(1.0, b * b))
        return {Complex(-b / (2 * a), 0)};
    if (disc > 0) {
        // This form avoids cancellation: r1 = q/a and r2 = c/q. Example: x²−3x+2 gives disc 1 and
        // q = −(−3−1)/2 = 2, so r1 = 2 and r2 = 1.
        const double q = -(b + std::copysign(std::sqrt(disc), b)) / 2;
        double r1 = q / a, r2 = q != 0 ? c / q : -r1;
        if (r1 < r2)
            std::swap(r1, r2);
        return {Complex(r1, 0), Complex(r2, 0)};
    }
    const double re = -b / (2 * a), im = std::sqrt(-disc) / (2 * std::fabs(a));
    const double first = a > 0 ? im : -im;
    return {Complex(re, first), Complex(re, -first)};
}

QString rationalText(const Rational& r)
{
    // toInt64 throws RationalOverflow for values outside 64 bits; solvePolynomial catches it and
    // falls back to decimal roots.
    const long long n = Rational::toInt64(r.num()), d = Rational::toInt64(r.den());
    return d == 1 ? QString::number(n) : QString::number(n) + u'/' + QString::number(d);
}

// p ± q√m (× i when the discriminant is negative), from the exact discriminant.
std::vector<QString> exactQuadraticRoots(const RPoly& p)
{
    const Rational a = p[0], b = p[1], c = p[2];
    const Rational disc = b * b - Rational(4) * a * c;
    const Rational centre = -b / (Rational(2) * a);
    if (disc.isZero())
        return {rationalText(centre)};
    // √|disc| = √(n·d)/d = k√m/d
    Rational::Int rest = Rational::mul(disc.num() < 0 ? Rational::negate(disc.num()) : disc.num(), disc.den()), k = 1;
    // The cap bounds the trial loop below to about 3.2e7 steps. An empty result leaves exactRoots
    // shorter than roots, so the decimal display is used.
    if (rest > static_cast<Rational::Int>(1e15))
        return {};
    // Square factors are moved from rest into k. Example: x²−2x−1 has disc 8, rest becomes 2 with
    // k = 2, and q = 2/2 = 1.
    for (Rational::Int f = 2; f * f <= rest; ++f)
        while (rest % (f * f) == 0) {
            rest /= f * f;
            k *= f;
        }
    const Rational twoA = Rational(2) * a;
    const Rational q = Rational(k) / (Rational(disc.den()) * (twoA.sign() < 0 ? -twoA : twoA));
    const bool complexRoots = disc.sign() < 0;
    // When rest is 1, √disc is rational, so both roots are plain fractions, the larger first
    // because q > 0.
    if (rest == 1 && !complexRoots) {
        const Rational r1 = centre + q, r2 = centre - q;
        return {rationalText(r1), rationalText(r2)};
    }
    if (complexRoots) {
        // p ± (q√m)i, written as the complex display writes it.
        const long long qn = Rational::toInt64(q.num()), qd = Rational::toInt64(q.den());
        // A 1 before √ is dropped, and a bare "1" is cleared just below. Example: x²+1 gives rest
        // 1 and q = 1, so coef becomes "", then "i" and "-i".
        QString coef = (qn == 1 && rest > 1 ? QString() : QString::number(qn))
                       + (rest > 1 ? QStringLiteral("√") + QString::number(static_cast<long long>(rest)) : QString())
                       + (qd != 1 ? u'/' + QString::number(qd) : QString());
        if (coef == QLatin1String("1"))
            coef.clear();
        const QString imag = coef.contains(u'/')                  ? u'(' + coef + QStringLiteral(")i")
                             : coef.contains(QStringLiteral("√")) ? coef + QStringLiteral(" i")
                                                                  : coef + u'i';
        auto one = [&](bool plus) {
            if (centre.isZero())
                return (plus ? QString() : QStringLiteral("-")) + imag;
            return rationalText(centre) + (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + imag;
        };
        // The order matches quadraticRoots: the root with positive imaginary part comes first when
        // a > 0.
        return {one(a.sign() > 0), one(a.sign() < 0)};
    }
    // Over one denominator: (A ± B√m)/L
    const Rational::Int L = Rational::mul(centre.den() / Rational::gcd(centre.den(), q.den()), q.den());
    const long long A = Rational::toInt64(Rational::mul(centre.num(), L / centre.den()));
    const long long B = Rational::toInt64(Rational::mul(q.num(), L / q.den()));
    const long long whole = Rational::toInt64(L);
    const QString part =
        (B == 1 ? QString() : QString::number(B)) + QStringLiteral("√") + QString::number(static_cast<long long>(rest));
    auto one = [&](bool plus) {
        QString body =
            A != 0 ? QString::number(A) + (plus ? u'+' : u'-') + part : (plus ? QString() : QStringLiteral("-")) + part;
        if (L == 1)
            return body;
        return (A != 0 ? u'(' + body + u')' : body) + u'/' + QString::number(whole);
    };
    return {one(true), one(false)};
}

// An imaginary part within 1e-9 of the root's scale becomes 0, so near-real roots count as real
// when sorting and in inequalities; real parts use 1e-12.
void cleanRoot(Complex& r)
{
    const double scale = std::max(1.0, std::abs(r));
    double re = r.real(), im = r.imag();
    if (std::fabs(im) <= 1e-9 * scale)
        im = 0;
    if (std::fabs(re) <= 1e-12 * scale)
        re = 0;
    r = Complex(re, im);
}

} // namespace

PolynomialRoots solvePolynomial(const std::vector<double>& coefficients)
{
    // Three to five coefficients means degree 2 to 4.
    if (coefficients.size() < 3 || coefficients.size() > 5)
        failWith(CalcError::Math);
    for (double v : coefficients)
        if (!std::isfinite(v))
            failWith(CalcError::Math);
    if (coefficients[0] == 0)
        failWith(CalcError::Math);
    PolynomialRoots out;
    const size_t degree = coefficients.size() - 1;
    const std::optional<RPoly> exact = asRationalPolynomial(coefficients);
    const double a = coefficients[0];
    // Quadratics return here. Floating roots are always present, and exact strings only when the
    // coefficients are recognised and nothing overflows. The vertex is at −b/2a, with height c −
    // b²/4a. Example: x²−2x+3 gives 1 and 2, labelled Minimum.
    if (degree == 2) {
        out.roots = quadraticRoots(a, coefficients[1], coefficients[2]);
        if (exact) {
            try {
                out.exactRoots = exactQuadraticRoots(*exact);
            } catch (const RationalOverflow&) {
                // Too large to write exactly: the roots show in decimal.
            }
        }
        const double vx = -coefficients[1] / (2 * a), vy = coefficients[2] - coefficients[1] * coefficients[1] / (4 * a);
        const QString kind = a > 0 ? QStringLiteral("Minimum") : QStringLiteral("Maximum");
        out.extras = {{QStringLiteral("x-Value ") + kind, {}, vx}, {QStringLiteral("y-Value ") + kind, {}, vy}};
        return out;
    }
    std::vector<double> rest = coefficients;
    bool doubledQuadratic = false;
    if (exact) {
        RPoly p = *exact;
        try {
            // Rational roots are divided out while the degree is 3 or more, so a repeated root is
            // found again in the quotient, as in (x−1)²(x−3). p changes only after a step
            // completes, so an overflow leaves a consistent remainder.
            while (p.size() > 3) {
                const auto r = findRationalRoot(p);
                if (!r)
                    break;
                RPoly quotient = divideByRoot(p, *r);
                out.roots.emplace_back(r->toDouble(), 0);
                p = std::move(quotient);
            }
            // Without rational roots, a quartic can still be the square of an irrational quadratic
            // ((x²−2)²), where Durand–Kerner only reaches about half the digits: take the square root.
            if (p.size() == 5) {
                const auto g = gcdWithDerivative(p);
                if (g && g->size() == 3) {
                    p = *g;
                    doubledQuadratic = true;
                }
            }
        } catch (const RationalOverflow&) {
            // The exact steps left the 128-bit range: what is left of p is solved in floating point.
        }
        rest.clear();
        for (const Rational& c : p)
            rest.push_back(c.toDouble());
    }
    // The gcd is the square root of the quartic, so each of its roots is entered twice.
    if (doubledQuadratic) {
        for (const Complex& r : quadraticRoots(rest[0], rest[1], rest[2]))
            out.roots.insert(out.roots.end(), 2, r);
    } else if (rest.size() == 3) {
        for (const Complex& r : quadraticRoots(rest[0], rest[1], rest[2]))
            out.roots.push_back(r);
        // quadraticRoots gives one root for a zero discriminant, so it is repeated to reach the
        // degree.
        if (out.roots.size() < degree) // a double root of the quadratic counts twice
            out.roots.push_back(out.roots.back());
    } else {
        // Durand–Kerner gets a cubic or quartic left with no rational roots found, or the inexact
        // input.
        for (const Complex& r : durandKerner(rest))
            out.roots.push_back(r);
    }
    for (Complex& r : out.roots)
        cleanRoot(r);
    // Real roots go before complex ones, then by real and imaginary part. Quadratics returned
    // earlier, so they keep their display order.
    std::stable_sort(out.roots.begin(), out.roots.end(), [](const Complex& x, const Complex& y) {
        const bool rx = x.imag() == 0, ry = y.imag() == 0;
        if (rx != ry)
            return rx;
        return x.real() != y.real() ? x.real() < y.real() : x.imag() < y.imag();
    });
    if (degree == 3) {
        const double b = coefficients[1], c = coefficients[2];
        // p′ = 3ax²+2bx+c has discriminant 4b²−12ac, and its roots are (−2b ± √disc)/6a. Example:
        // x³−3x gives disc 36 and x = −1 and 1; since a > 0, Max is (−1, 2), listed first, then
        // Min is (1, −2).
        const double disc = 4 * b * b - 12 * a * c;
        if (disc > 0) {
            const double x1 = (-2 * b - std::sqrt(disc)) / (6 * a), x2 = (-2 * b + std::sqrt(disc)) / (6 * a);
            const double left = std::min(x1, x2), right = std::max(x1, x2);
            const double maxX = a > 0 ? left : right, minX = a > 0 ? right : left;
            auto y = [&](double x) { return evalComplex(coefficients, x).real(); };
            const std::vector<ResultLine> maxLines = {{QStringLiteral("Local Max x"), {}, maxX},
                                                      {QStringLiteral("Local Max y"), {}, y(maxX)}};
            const std::vector<ResultLine> minLines = {{QStringLiteral("Local Min x"), {}, minX},
                                                      {QStringLiteral("Local Min y"), {}, y(minX)}};
            const auto& first = a > 0 ? maxLines : minLines;
            const auto& second = a > 0 ? minLines : maxLines;
            out.extras.insert(out.extras.end(), first.begin(), first.end());
            out.extras.insert(out.extras.end(), second.begin(), second.end());
        }
    }
    return out;
}

std::vector<ResultLine> polynomialResultLines(const std::vector<double>& coefficients, const CalcSetup& setup, bool decimal)
{
    const PolynomialRoots roots = solvePolynomial(coefficients);
    std::vector<ResultLine> lines;
    FormatOptions surd;
    surd.surd = true;
    // Exact text needs matching counts. Cubics and quartics have no exact strings, and a
    // discriminant that is near zero only in floating point gives one decimal root but two exact
    // ones, so the decimal display is used.
    const bool exactText = setup.exactResult && !decimal && roots.exactRoots.size() == roots.roots.size();
    for (size_t i = 0; i < roots.roots.size(); ++i) {
        const QString label = roots.roots.size() == 1 ? QStringLiteral("x") : QStringLiteral("x%1").arg(i + 1);
        const QString text = exactText ? roots.exactRoots[i] : formatComplex(roots.roots[i], setup, decimal, surd);
        lines.push_back({label, text, roots.roots[i].real()});
    }
    // Each extra is taken by value so that its text can be filled in for the current setup.
    for (ResultLine extra : roots.extras) {
        extra.text = formatReal(extra.value, setup, decimal, surd);
        lines.push_back(extra);
    }
    return lines;
}

std::vector<QString> solvePolynomialInequality(const std::vector<double>& coefficients, InequalitySign sign,
                                               const CalcSetup& setup)
{
    // Only real roots bound intervals; sorted roots closer than 1e-7 relative are merged.
    std::vector<double> roots;
    for (const Complex& r : solvePolynomial(coefficients).roots)
        if (r.imag() == 0)
            roots.push_back(r.real());
    std::sort(roots.begin(), roots.end());
    std::vector<double> distinct;
    for (double r : roots)
        if (distinct.empty() || std::fabs(r - distinct.back()) > 1e-7 * std::max(1.0, std::fabs(r)))
            distinct.push_back(r);
    const bool strict = sign == InequalitySign::Greater || sign == InequalitySign::Less;
    const bool wantPositive = sign == InequalitySign::Greater || sign == InequalitySign::GreaterEqual;
    auto holds = [&](double x) {
        const double v = evalComplex(coefficients, x).real();
        return wantPositive ? v > 0 : v < 0;
    };
    // Intervals between −∞, the roots and +∞ that satisfy the sign, as index pairs into bounds.
    const size_t k = distinct.size();
    std::vector<std::pair<long, long>> intervals; // bound indices: -1 = −∞, k = +∞
    // One probe per interval: 1 left of the first root, 1 right of the last, midpoints between
    // roots, or 0 when there are no roots. The sign of p is constant across each interval.
    for (size_t i = 0; i <= k; ++i) {
        double probe;
        if (k == 0)
            probe = 0;
        else if (i == 0)
            probe = distinct[0] - 1;
        else if (i == k)
            probe = distinct[k - 1] + 1;
        else
            probe = (distinct[i - 1] + distinct[i]) / 2;
        if (!holds(probe))
            continue;
        const long lo = static_cast<long>(i) - 1, hi = static_cast<long>(i);
        // For ≥ and ≤ the shared root satisfies the relation, so neighbouring intervals join.
        // Example: (x−1)² ≥ 0 joins (−∞,1) and (1,∞) into All Real Numbers, while (x−1)² > 0 gives
        // "x < 1" and "1 < x".
        if (!strict && !intervals.empty() && intervals.back().second == lo)
            intervals.back().second = hi;
        else
            intervals.push_back({lo, hi});
    }
    FormatOptions surd;
    surd.surd = true;
    auto text = [&](long idx) { return formatReal(distinct[static_cast<size_t>(idx)], setup, false, surd); };
    const QString rel = strict ? QStringLiteral(" < ") : QStringLiteral(" ≤ ");
    std::vector<QString> lines;
    for (const auto& [lo, hi] : intervals) {
        const bool fromMinusInf = lo < 0, toPlusInf = hi >= static_cast<long>(k);
        if (fromMinusInf && toPlusInf)
            return {QStringLiteral("All Real Numbers")};
        if (fromMinusInf)
            lines.push_back(QStringLiteral("x") + rel + text(hi));
        else if (toPlusInf)
            lines.push_back(text(lo) + rel + QStringLiteral("x"));
        else
            lines.push_back(text(lo) + rel + QStringLiteral("x") + rel + text(hi));
    }
    // Roots that touch no interval are isolated solutions. Example: (x−1)² ≤ 0 has no satisfying
    // interval, so this adds "x = 1".
    if (!strict) {
        for (size_t i = 0; i < k; ++i) {
            const auto idx = static_cast<long>(i);
            const bool covered = std::any_of(intervals.begin(), intervals.end(),
                                             [&](const auto& iv) { return iv.first == idx || iv.second == idx; });
            if (!covered)
                lines.push_back(QStringLiteral("x = ") + text(idx));
        }
    }
    if (lines.empty())
        return {QStringLiteral("No Solution")};
    return lines;
}

} // namespace brivo::mathtools
