// Clean-up of the intents the rules read, before the figure is built: conflicting point
// definitions, second intersections, shape variants, triangles already defined by other
// intents, and circles named like their centre.
#pragma once

#include "figures/problem/ProblemTypes.h"

namespace brivo::figures::problem {

/// Rewrites `intents` in place; `problem` is the normalised text the rules read.
void postProcessIntents(std::vector<Intent>& intents, const QString& problem);

} // namespace brivo::figures::problem
