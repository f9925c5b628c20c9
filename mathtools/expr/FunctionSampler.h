// Samples a compiled function over a graph window into continuous branches for drawing.
#pragma once

#include "mathtools/expr/CompiledFunction.h"

#include <QPointF>

#include <vector>

namespace brivo::mathtools {

using FunctionBranch = std::vector<QPointF>; // mathematical coordinates, at least two points

inline constexpr double kDefaultSamplePixelWidth = 800.0;

// Branches break where f is undefined, where it runs more than six window heights from the
// window's centre, and at jumps that a midpoint test shows are not steep continuous rises.
std::vector<FunctionBranch> sampleFunctionSegments(const CompiledFunction& f, double xMin, double xMax, double yMin, double yMax,
                                                   double pixelWidth = kDefaultSamplePixelWidth);

} // namespace brivo::mathtools
