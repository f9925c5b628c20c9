// One-variable statistics with frequencies, and the seven regression kinds.
#pragma once

#include "mathtools/calculator/PolynomialSolver.h"

#include <vector>

namespace brivo::mathtools {

struct StatRow {
    double x = 0;
    double y = 0; // paired data only
    double freq = 1;
};

// x̄, Σx, Σx², σ²x, σx, s²x, sx (n > 1), n, then min(x), Q₁, Med, Q₃, max(x) when every frequency
// is an integer and n ≤ 5000. Raises Data (no rows) or Math (negative frequency, n ≤ 0, a
// result out of the double range).
std::vector<ResultLine> oneVariableStatistics(const std::vector<StatRow>& rows, const CalcSetup& setup, bool decimal);

enum class RegressionKind { Linear, Quadratic, Logarithmic, ExponentialE, ExponentialAB, Power, Inverse };

// x̄, ȳ, σx, σy, a, b (c), r, n, Σx, Σy, Σxy, Σx²; Math when one of them is out of the double range.
std::vector<ResultLine> regression(const std::vector<StatRow>& rows, RegressionKind kind, const CalcSetup& setup, bool decimal);

} // namespace brivo::mathtools
