// Values, failure kinds and setup shared by the calculator engine's parts.
#pragma once

#include <QString>

#include <array>
#include <complex>
#include <variant>

namespace brivo::mathtools {

using Complex = std::complex<double>;

// A real matrix of 1–4 rows and 1–4 columns.
struct Matrix {
    int rows = 0;
    int cols = 0;
    std::array<std::array<double, 4>, 4> at{};
};

// A real vector of 2 or 3 entries.
struct CalcVector {
    int size = 0;
    std::array<double, 3> at{};
};

using CalcValue = std::variant<Complex, Matrix, CalcVector>;

enum class CalcError {
    Syntax,
    Math,
    Dimension,
    Variable,
    Circular,
    Range,
    Data,
    CantSolve,
    TimeOut, // the line could not finish within the work budget
};

// The text the calculator's screen shows for a failure.
QString calcErrorText(CalcError error);

// Raised inside the engine and turned into a result at its public functions.
struct CalcFailure {
    CalcError error;
};

[[noreturn]] inline void failWith(CalcError e)
{
    throw CalcFailure{e};
}

struct CalcSetup {
    bool degrees = true;      // angle unit
    bool complexMode = false; // non-real results allowed
    int fixDecimals = -1;     // Fix 0–9, or -1 for Norm
    int norm = 2;             // Norm 1 or Norm 2
    bool exactResult = true;  // fractions, surds and π multiples where they fit
};

// A value counts as real when its imaginary part is negligible against its real part.
inline bool isReal(const Complex& z)
{
    return std::abs(z.imag()) <= 1e-12 * std::max(1.0, std::abs(z.real()));
}

} // namespace brivo::mathtools
