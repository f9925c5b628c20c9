// Builds the plane figure of a problem from its intents: free points from shape templates,
// every derived point as a construction of the figure language, so that the figure stays true
// when a free point is dragged.
#pragma once

#include "figures/problem/PlaneFigure.h"
#include "figures/problem/ProblemTypes.h"

namespace brivo::figures::problem {

/// Orders the intents so that each comes after the intents defining what it uses, keeps one
/// definition per point and circle (a construction wins over a free placement) and builds the
/// figure. Intents that cannot be built are reported in `errors` and `droppedNames`.
PlaneFigure buildPlaneFigure(const std::vector<Intent>& intents);

/// Number text as written in generated figure code: at most 4 decimals, no trailing zeros, no "-0".
QString codeNumber(double value);

} // namespace brivo::figures::problem
