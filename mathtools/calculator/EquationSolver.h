// SOLVE: a root of a one-variable equation near a start value, by Newton's method with step
// halving, then a sign-change scan with bisection.
#pragma once

#include "mathtools/calculator/CalcEvaluator.h"

namespace brivo::mathtools {

struct EquationRoot {
    double x = 0;
    double leftMinusRight = 0;
};

// tree: an equation (or an expression taken as "= 0") in the variable X. Raises CalcFailure
// (CantSolve when no root is found; TimeOut past the work budget).
EquationRoot solveEquation(const CalcNode& tree, const CalcEnvironment& env, double start);

} // namespace brivo::mathtools
