// Simultaneous linear equations with 2–4 unknowns.
#pragma once

#include "mathtools/calculator/PolynomialSolver.h"

#include <vector>

namespace brivo::mathtools {

enum class LinearOutcome { Unique, NoSolution, Infinite };

struct LinearSolution {
    LinearOutcome outcome = LinearOutcome::Unique;
    std::vector<double> values; // x, y, z, t when Unique
};

// rows: n equations of n coefficients followed by the right-hand side.
LinearSolution solveLinearSystem(const std::vector<std::vector<double>>& rows);

// Rank of a matrix given as rows, with pivots below threshold counted as zero.
int matrixRank(std::vector<std::vector<double>> rows, double threshold);

// "x", "y", "z", "t" lines, or the one message line.
std::vector<ResultLine> linearResultLines(const std::vector<std::vector<double>>& rows, const CalcSetup& setup, bool decimal);

} // namespace brivo::mathtools
