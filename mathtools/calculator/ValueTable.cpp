/*
 * Builds the rows of a value table for f, and optionally g, from start, end and step token lines,
 * and solves simple proportions. The bounds are evaluated to reals first, and the row count is
 * derived and checked against its limit before f and g are parsed once. Each x is then rounded and
 * passed to cellText. cellText turns a failing or non-real cell into "LỖI", but lets a timeout
 * abort the whole table.
 */
#include "mathtools/calculator/ValueTable.h"

#include "mathtools/calculator/CalcFormat.h"

#include <cmath>

namespace brivo::mathtools {
namespace {

double evaluateReal(const QStringList& tokens, const CalcEnvironment& env)
{
    const CalcResult r = evaluateCalcLine(tokens, env);
    // Each failure is raised with the evaluator's own error. A value that is not a real Complex
    // becomes Math.
    if (!r.ok())
        failWith(r.error);
    const auto* z = std::get_if<Complex>(&*r.value);
    if (!z || !isReal(*z))
        failWith(CalcError::Math);
    return z->real();
}

QString cellText(const CalcNode* tree, double x, const CalcEnvironment& env)
{
    if (!tree)
        return QStringLiteral("LỖI");
    try {
        CalcEvaluator ev(env);
        const Complex v = ev.scalarAt(*tree, x);
        if (!isReal(v))
            return QStringLiteral("LỖI");
        return formatReal(v.real(), env.setup, false);
    } catch (const CalcFailure& f) {
        // A timeout is raised again rather than shown as "LỖI", so the whole build stops instead
        // of filling every later row.
        if (f.error == CalcError::TimeOut)
            throw;
        return QStringLiteral("LỖI");
    }
}

} // namespace

std::vector<ValueTableRow> buildValueTable(const QStringList& f, const QStringList& g, const QStringList& start,
                                           const QStringList& end, const QStringList& step, const CalcEnvironment& env)
{
    const double a = evaluateReal(start, env), b = evaluateReal(end, env), h = evaluateReal(step, env);
    // A zero step, or a step pointing away from end, fails. When start equals end, there is
    // exactly one row.
    if (h == 0 || (b - a) * h < 0)
        failWith(CalcError::Math);
    // The 1e-9 absorbs rounding in the division. For example, from 0 to 1 by 0.1 the quotient may
    // come out as 9.999999999999998; flooring after the nudge gives 10, so there are 11 rows.
    const double count = std::floor((b - a) / h + 1e-9) + 1;
    const bool withG = !g.isEmpty();
    if (count > (withG ? kMaxTableRowsFG : kMaxTableRowsF))
        failWith(CalcError::Range);
    const CalcParseResult pf = parseCalcLine(f);
    const CalcParseResult pg = withG ? parseCalcLine(g) : CalcParseResult{};
    if (!pf.tree || (withG && !pg.tree))
        failWith(CalcError::Syntax);
    std::vector<ValueTableRow> rows;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        // Round-tripping through 12 significant digits turns a + i·h values such as 3 × 0.1 into
        // exactly 0.3.
        const double x = QString::number(a + i * h, 'g', 12).toDouble(); // 12 significant digits
        rows.push_back({x, cellText(&*pf.tree, x, env), withG ? cellText(&*pg.tree, x, env) : QString()});
    }
    return rows;
}

double solveRatio(RatioUnknown which, double a, double b, double known)
{
    const double divisor = which == RatioUnknown::Third ? b : a;
    if (divisor == 0)
        failWith(CalcError::Math);
    // For A : B = X : D the unknown is A·D/B; for A : B = C : X it is B·C/A.
    const double x = which == RatioUnknown::Third ? a * known / b : b * known / a;
    if (!std::isfinite(x))
        failWith(CalcError::Math);
    return x;
}

} // namespace brivo::mathtools
