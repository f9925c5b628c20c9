/*
 * Maps raw stylus pressure through the chosen curve; for a raw 0.5, soft gives about 0.61, normal
 * gives 0.5 and firm about 0.37, and any other curve name behaves like normal.
 */
#include "board/tools/PressureCurve.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

double applyPressureCurve(double raw, const QString& curve)
{
    const double p = std::isnan(raw) ? 0.55 : std::clamp(raw, 0.04, 1.0);
    const double e = curve == u"soft" ? 0.72 : curve == u"firm" ? 1.45 : 1.0;
    return std::clamp(std::pow(p, e), 0.12, 1.0);
}

} // namespace brivo::board
