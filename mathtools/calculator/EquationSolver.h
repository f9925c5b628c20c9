// SOLVE: a root of a one-variable equation near a start value, by Newton's method with step
// halving, then a sign-change scan with bisection.
#pragma once

#include "mathtools/calculator/CalcEvaluator.h"

namespace brivo::mathtools {

struct EquationRoot {
    QString variable = QStringLiteral("X"); // the variable solved for
    double x = 0;
    double leftMinusRight = 0;
};

// tree: an equation (or an expression taken as "= 0"), solved for X when X appears, else for the
// first memory variable used (A–F, M, Y, Z); the others keep their values. Raises CalcFailure
// (CantSolve when no root is found; TimeOut past the work budget).
EquationRoot solveEquation(const CalcNode& tree, const CalcEnvironment& env, double start);

} // namespace brivo::mathtools
