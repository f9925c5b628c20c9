/*
 * Recovers numeric coefficients from expression trees by evaluating them at sample points.
 * polynomialCoefficients interpolates a degree-4 polynomial through five nodes and snaps its
 * coefficients to simple fractions. linearRows reads each equation's coefficients from its value
 * at the origin and at unit points. Both then check the recovered form at extra points and return
 * nullopt on any evaluation failure or mismatch, which means the expression is not of the expected
 * shape.
 */
#include "mathtools/cli/CalcCommand.h"

#include "mathtools/calculator/Fractions.h"

#include <cmath>

namespace brivo::mathtools {
namespace {

// Coefficients read back from floating-point interpolation are snapped to nearby simple
// fractions, so that 2x²−3x−5 keeps its exact roots.
double snap(double v)
{
    // Values within 1e-11 of zero are treated as exactly zero before any fraction is sought.
    if (std::fabs(v) < 1e-11)
        return 0;
    const auto f = recogniseFraction(v, 1000, 1e-10);
    return f ? static_cast<double>(f->num) / static_cast<double>(f->den) : v;
}

} // namespace

std::optional<std::vector<double>> polynomialCoefficients(const CalcNode& f, const CalcEnvironment& env)
{
    CalcEvaluator ev(env);
    // Newton's divided differences on the nodes −2 … 2 give the degree-4 interpolant.
    const double nodes[5] = {-2, -1, 0, 1, 2};
    double table[5];
    for (int i = 0; i < 5; ++i) {
        const auto v = ev.realAt(f, nodes[i]);
        if (!v)
            return std::nullopt;
        table[i] = *v;
    }
    double coef[5];
    for (int i = 0; i < 5; ++i)
        coef[i] = table[i];
    // Working downwards in i keeps coef[i − 1] at the previous level while coef[i] is updated,
    // which turns the array into the divided differences f[x0 … xi] in place. For example, x²
    // gives table values 4, 1, 0, 1, 4 and ends as {4, −3, 1, 0, 0}.
    for (int level = 1; level < 5; ++level)
        for (int i = 4; i >= level; --i)
            coef[i] = (coef[i] - coef[i - 1]) / (nodes[i] - nodes[i - level]);
    // Expand the Newton form into powers of x (lowest first).
    std::vector<double> power(5, 0.0);
    // basis holds (x − n0)…(x − n(i−1)), lowest power first. Each step adds coef[i]·basis into
    // power and then multiplies basis by (x − nodes[i]). For x², 4 − 3(x + 2) + (x + 2)(x + 1)
    // expands to x².
    std::vector<double> basis = {1};
    for (int i = 0; i < 5; ++i) {
        for (size_t k = 0; k < basis.size(); ++k)
            power[k] += coef[i] * basis[k];
        std::vector<double> next(basis.size() + 1, 0.0);
        for (size_t k = 0; k < basis.size(); ++k) {
            next[k + 1] += basis[k];
            next[k] -= nodes[i] * basis[k];
        }
        basis = next;
    }
    for (double& c : power)
        c = snap(c);
    // These check points lie off the node grid. A function of higher degree, one that is not a
    // polynomial, or one harmed by snapping will disagree there, measured by a relative tolerance.
    for (double x : {0.5, 3.0, -3.5, 7.25}) {
        const auto v = ev.realAt(f, x);
        double p = 0;
        for (int k = 4; k >= 0; --k)
            p = p * x + power[static_cast<size_t>(k)];
        if (!v || std::fabs(*v - p) > 1e-9 * std::max(1.0, std::fabs(*v)))
            return std::nullopt;
    }
    std::vector<double> highestFirst(power.rbegin(), power.rend());
    // Leading zeros are removed so the vector's length reflects the real degree. A function that
    // is zero everywhere comes back as an empty vector.
    while (!highestFirst.empty() && highestFirst.front() == 0)
        highestFirst.erase(highestFirst.begin());
    return highestFirst;
}

std::optional<std::vector<std::vector<double>>> linearRows(const std::vector<CalcNode>& equations, const CalcEnvironment& env)
{
    static const char* unknowns[] = {"X", "Y", "Z", "M"};
    const size_t n = equations.size();
    // Each call copies the environment and sets all n unknowns, named in order X, Y, Z, M, to the
    // given point.
    auto valueWith = [&](const CalcNode& eq, const std::vector<double>& point) -> std::optional<double> {
        CalcEnvironment e = env;
        for (size_t k = 0; k < n; ++k)
            e.variables.insert(QString::fromLatin1(unknowns[k]), Complex(point[k], 0));
        const CalcResult r = evaluateCalcTree(eq, e);
        if (!r.ok() || !std::holds_alternative<Complex>(*r.value))
            return std::nullopt;
        return std::get<Complex>(*r.value).real();
    };
    std::vector<std::vector<double>> rows;
    for (const CalcNode& eq : equations) {
        const std::vector<double> origin(n, 0.0);
        const auto base = valueWith(eq, origin);
        if (!base)
            return std::nullopt;
        std::vector<double> row;
        for (size_t k = 0; k < n; ++k) {
            std::vector<double> unit(n, 0.0);
            unit[k] = 1;
            const auto v = valueWith(eq, unit);
            if (!v)
                return std::nullopt;
            // Coefficient k is the value at the k-th unit point minus the value at the origin. The
            // constant is −base, moved to the right-hand side. For X + 2Y − 3, base = −3, so the
            // row is {1, 2, 3}.
            row.push_back(snap(*v - *base));
        }
        row.push_back(snap(-*base));
        // Linear means the same answer at another point.
        std::vector<double> probe(n);
        double predicted = *base;
        for (size_t k = 0; k < n; ++k) {
            probe[k] = 1.5 + static_cast<double>(k) * 0.75;
            predicted += row[k] * probe[k];
        }
        const auto check = valueWith(eq, probe);
        if (!check || std::fabs(*check - predicted) > 1e-9 * std::max(1.0, std::fabs(predicted)))
            return std::nullopt;
        rows.push_back(row);
    }
    return rows;
}

} // namespace brivo::mathtools
