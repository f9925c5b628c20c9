// The calculator's display: exact forms (fractions, surds, multiples of π, mixed numbers)
// recognised from doubles, and decimal forms (Norm 1/2, Fix, scientific, engineering).
// All text is built without the system locale.
#pragma once

#include "mathtools/calculator/CalcTypes.h"

#include <QString>

namespace brivo::mathtools {

struct FormatOptions {
    bool surd = false;  // also try (a + b√c)/d, for equation roots and ratios
    bool mixed = false; // improper fractions as a whole part and a proper fraction
};

struct CalcDisplay {
    QString plain; // what goes into the notebook
    QString rich;  // Qt rich text for the screen (see CalcRichText.h)
};

CalcDisplay displayValue(const CalcValue& value, const CalcSetup& setup, bool wantDecimal, FormatOptions options = {});

// The plain text of a value, as it goes into the notebook.
QString formatValue(const CalcValue& value, const CalcSetup& setup, bool wantDecimal, FormatOptions options = {});
QString formatReal(double x, const CalcSetup& setup, bool wantDecimal, FormatOptions options = {});
QString formatComplex(Complex z, const CalcSetup& setup, bool wantDecimal, FormatOptions options = {});
QString formatDecimal(double x, const CalcSetup& setup);
// Engineering notation: the exponent a multiple of 3, moved by shift steps of 3.
QString formatEngineering(double x, int shift = 0);
// The exact form only, empty when none fits (the value then shows as a decimal).
QString exactForm(double x, FormatOptions options = {});

} // namespace brivo::mathtools
