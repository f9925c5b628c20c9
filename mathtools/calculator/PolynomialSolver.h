// Roots of polynomials of degree 2–4, with the extra lines the equation mode shows
// (vertex of a parabola, turning points of a cubic), and polynomial inequalities.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

#include <QString>

#include <vector>

namespace brivo::mathtools {

struct ResultLine {
    QString label; // "x1", "x-Value Minimum", "" for a message line
    QString text;  // the display text
    double value = 0;
};

struct PolynomialRoots {
    std::vector<Complex> roots;      // real roots first, by real then imaginary part (quadratics: as shown)
    std::vector<QString> exactRoots; // quadratics with fractional coefficients: "1+√2"; empty otherwise
    std::vector<ResultLine> extras;  // vertex or turning points (label and value)
};

// coefficients: highest degree first, 3 to 5 of them. Raises CalcFailure (Math) when the
// leading coefficient is 0 or a coefficient is not finite.
PolynomialRoots solvePolynomial(const std::vector<double>& coefficients);

// The display lines of the equation mode: x1, x2, … then the extras.
std::vector<ResultLine> polynomialResultLines(const std::vector<double>& coefficients, const CalcSetup& setup, bool decimal);

enum class InequalitySign { Greater, Less, GreaterEqual, LessEqual };

// "x < a", "a < x < b", "x = r", "All Real Numbers" or "No Solution", one line each.
std::vector<QString> solvePolynomialInequality(const std::vector<double>& coefficients, InequalitySign sign,
                                               const CalcSetup& setup);

} // namespace brivo::mathtools
