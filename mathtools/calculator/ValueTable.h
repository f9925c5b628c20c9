// The value table of f (and g) over start, step, end; and the ratio mode.
#pragma once

#include "mathtools/calculator/CalcEvaluator.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::mathtools {

inline constexpr int kMaxTableRowsF = 45;
inline constexpr int kMaxTableRowsFG = 30;

struct ValueTableRow {
    double x = 0;
    QString f; // display text, "LỖI" where f fails or is not real
    QString g; // empty without g
};

// f, g: token lines in X (g may be empty for f only); start, end, step: token lines.
// Raises CalcFailure: Math for a zero or wrongly signed step, Range for too many rows.
std::vector<ValueTableRow> buildValueTable(const QStringList& f, const QStringList& g, const QStringList& start,
                                           const QStringList& end, const QStringList& step, const CalcEnvironment& env);

enum class RatioUnknown { Third, Fourth }; // A : B = X : D, or A : B = C : X

// The unknown of a proportion; raises Math when the divisor is 0.
double solveRatio(RatioUnknown which, double a, double b, double known);

} // namespace brivo::mathtools
