// Circles given with their figure: circles on the sides or vertices of a shape, named and
// concentric circles, and shapes inscribed in a circle.
#include "figures/problem/PlaneRule.h"

namespace brivo::figures::problem {

std::vector<PlaneRuleSource> circleSetRuleSources()
{
    return {};
}

} // namespace brivo::figures::problem
