// The features a textbook marks on a graph: local extrema and vertical, horizontal and
// oblique asymptotes, found numerically over a graph window.
#pragma once

#include "mathtools/expr/CompiledFunction.h"

#include <optional>
#include <vector>

namespace brivo::mathtools {

inline constexpr int kMaxReportedFeatures = 8;

struct Extremum {
    enum class Type { Max, Min };
    double x = 0;
    double y = 0;
    Type type = Type::Max;
};

struct ObliqueAsymptote {
    double a = 0; // y = a·x + b
    double b = 0;
};

struct FunctionFeatures {
    std::vector<Extremum> extrema;          // at most 8, left to right
    std::vector<double> verticalAsymptotes; // at most 8
    std::optional<double> horizontalAsymptote;
    std::optional<ObliqueAsymptote> obliqueAsymptote;
};

// Coordinates are rounded to 2 decimals, asymptote coefficients to 3; the behaviour at infinity
// is estimated from x = 500, 1000 and 2000 only.
FunctionFeatures analyzeFunctionFeatures(const CompiledFunction& f, double xMin, double xMax, double yMin, double yMax);

} // namespace brivo::mathtools
