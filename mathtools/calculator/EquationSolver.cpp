/*
 * Finds one real root of an expression or equation in a single variable. The chosen variable is
 * renamed to X so that one CalcEvaluator can evaluate the tree at trial values of X. Newton's
 * method from the start value is tried first. Only when it gives no root does a sign-change scan
 * around the start value run. Both methods share the same evaluator, and a TimeOut failure from
 * the evaluator always ends the search.
 */
#include "mathtools/calculator/EquationSolver.h"

#include <cmath>
#include <optional>

namespace brivo::mathtools {
namespace {

std::optional<double> newton(CalcEvaluator& ev, const CalcNode& f, double x)
{
    // An empty value from realAt ends the Newton search without a root.
    auto value = [&](double at) { return ev.realAt(f, at); };
    std::optional<double> fx = value(x);
    for (int iter = 0; iter < 120 && fx; ++iter) {
        if (std::fabs(*fx) < 1e-13)
            return x;
        // A central difference with a step scaled to |x|: h is 1e-6 near zero and 1e-3 at x =
        // 1000.
        const double h = 1e-6 * std::max(1.0, std::fabs(x));
        const auto fp = value(x + h), fm = value(x - h);
        // A flat derivative of zero would divide by zero, so Newton gives up.
        if (!fp || !fm || *fp == *fm)
            return std::nullopt;
        double step = *fx / ((*fp - *fm) / (2 * h));
        std::optional<double> next;
        // The full step is halved up to 20 times until |f| drops. If no halving helps, the last,
        // smallest step is taken anyway.
        for (int halving = 0; halving <= 20; ++halving) {
            next = value(x - step);
            if (next && std::fabs(*next) < std::fabs(*fx))
                break;
            step /= 2;
        }
        if (!next)
            return std::nullopt;
        x -= step;
        fx = next;
        // Once steps stop moving x, a looser |f| < 1e-8 is accepted before the search reports
        // failure.
        if (std::fabs(step) < 1e-14 * std::max(1.0, std::fabs(x)))
            return std::fabs(*fx) < 1e-8 ? std::optional<double>(x) : std::nullopt;
    }
    return fx && std::fabs(*fx) < 1e-9 ? std::optional<double>(x) : std::nullopt;
}

std::optional<double> scan(CalcEvaluator& ev, const CalcNode& f, double x0)
{
    // Points where evaluation fails or gives a non-real value count as gaps in the scan. Only
    // TimeOut is passed on, so the work budget still ends the whole solve.
    auto value = [&](double at) -> std::optional<double> {
        try {
            const Complex v = ev.scalarAt(f, at);
            return isReal(v) ? std::optional<double>(v.real()) : std::nullopt;
        } catch (const CalcFailure& failure) {
            if (failure.error == CalcError::TimeOut)
                throw;
            return std::nullopt;
        }
    };
    // Scans [x0 − s, x0 + s] in 4000 intervals. With x0 = 0, s = 10 and dx = 0.005; with x0 = 100,
    // s = 400 and dx = 0.2.
    const double s = std::max(10.0, 4 * std::fabs(x0));
    const int steps = 4000;
    const double dx = 2 * s / steps;
    double a = x0 - s;
    std::optional<double> fa = value(a);
    for (int i = 1; i <= steps; ++i) {
        const double b = x0 - s + i * dx;
        const std::optional<double> fb = value(b);
        // A product ≤ 0 also catches an endpoint that is exactly a root.
        if (fa && fb && (*fa) * (*fb) <= 0) {
            double lo = a, hi = b, flo = *fa;
            // 200 halvings narrow the interval down to the limit of double precision, keeping lo
            // on the same side as flo.
            for (int k = 0; k < 200; ++k) {
                const double mid = (lo + hi) / 2;
                const auto fm = value(mid);
                if (!fm)
                    break;
                if (flo * *fm <= 0) {
                    hi = mid;
                } else {
                    lo = mid;
                    flo = *fm;
                }
            }
            const double mid = (lo + hi) / 2;
            const auto fm = value(mid);
            // A sign change where |f| stays large, as across a pole, is not taken as a root, and
            // the scan moves on.
            if (fm && std::fabs(*fm) < 1e-6)
                return mid;
        }
        a = b;
        fa = fb;
    }
    return std::nullopt;
}

void collectVariables(const CalcNode& n, QStringList& names)
{
    // Names are gathered in order of first appearance, once each. Ans and PreAns are left out, so
    // they are never solved for.
    if (n.kind == CalcNode::Kind::Variable && n.text != QLatin1String("Ans") && n.text != QLatin1String("PreAns")
        && !names.contains(n.text))
        names << n.text;
    for (const CalcNode& k : n.kids)
        collectVariables(k, names);
}

void renameVariable(CalcNode& n, const QString& from, const QString& to)
{
    if (n.kind == CalcNode::Kind::Variable && n.text == from)
        n.text = to;
    for (CalcNode& k : n.kids)
        renameVariable(k, from, to);
}

} // namespace

EquationRoot solveEquation(const CalcNode& tree, const CalcEnvironment& env, double start)
{
    QStringList names;
    collectVariables(tree, names);
    // No variable, or X present, means solving for X. "A+Y=5" solves for A and keeps Y's stored
    // value.
    const QString target = names.isEmpty() || names.contains(QStringLiteral("X")) ? QStringLiteral("X") : names.first();
    CalcNode f = tree;
    if (target != QLatin1String("X"))
        renameVariable(f, target, QStringLiteral("X")); // X is absent, so the names cannot clash
    CalcEvaluator ev(env);
    std::optional<double> root = newton(ev, f, start);
    if (!root)
        root = scan(ev, f, start);
    if (!root)
        failWith(CalcError::CantSolve);
    // The reported residual is the real part of f at the root, with values below 1e-13 shown as 0.
    const double lr = ev.scalarAt(f, *root).real();
    return {target, *root, std::fabs(lr) < 1e-13 ? 0.0 : lr};
}

} // namespace brivo::mathtools
