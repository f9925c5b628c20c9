// Points placed on sides, rays and segments by a length, a ratio or a note, and the lines
// drawn through them.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {

std::vector<PlaneRuleSource> placementRuleSources()
{
    return {};
}

} // namespace brivo::figures::problem
