// The stylus pressure response chosen in the pen settings.
#pragma once

#include <QString>

namespace brivo::board {

// p = clamp(raw, 0.04, 1) (0.55 when raw is not a number); result clamp(p^e, 0.12, 1) with
// e = 0.72 for "soft", 1 for "normal", 1.45 for "firm".
double applyPressureCurve(double raw, const QString& curve);

} // namespace brivo::board
