// Puts intents in an order in which each can be built, keeping one definition per name.
#pragma once

#include "figures/construction/Intent.h"

#include <vector>

namespace brivo::figures::construction {

/// Circles read as "O_c" are known again by their centre's name "O" (the builder's
/// convention); then one definition per point and per circle (a construction wins over a
/// placement on a line or circle, which wins over a free point; among equals the first), then a
/// stable order in which every intent follows the intents that define the names it uses.
std::vector<Intent> orderIntents(const std::vector<Intent>& intents);

} // namespace brivo::figures::construction
