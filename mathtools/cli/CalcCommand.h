// Reading --solve and --stats texts into what the solvers take.
#pragma once

#include "mathtools/calculator/CalcEvaluator.h"
#include "mathtools/calculator/PolynomialSolver.h"

#include <QString>

#include <optional>
#include <vector>

namespace brivo::mathtools {

// Coefficients (highest first, leading one non-zero) of f, a tree in X, when f is a polynomial
// of degree at most 4; nullopt otherwise. Found by interpolation and checked at other points.
std::optional<std::vector<double>> polynomialCoefficients(const CalcNode& f, const CalcEnvironment& env);

// Rows of n coefficients and the right-hand side, for equations in X, Y, Z, M (x, y, z, t).
// nullopt when an equation is not linear.
std::optional<std::vector<std::vector<double>>> linearRows(const std::vector<CalcNode>& equations, const CalcEnvironment& env);

} // namespace brivo::mathtools
