// Number texts shown on figures: coordinates (fractions where exact) and measures.
#pragma once

#include <QString>

namespace brivo::figures {

// An integer plainly, a fraction n/d (d up to 12) when the value is one, else a decimal with a
// comma rounded to 3 places: 0.5 -> "1/2", -3 -> "-3", 1/3 -> "1/3", 0.05 -> "0,05". From 1e15
// on every digit of the whole number is written; NaN and infinities read "?".
QString formatCoordinate(double value);

// Rounded to 2 places with a decimal comma, trailing zeros dropped: 1.4142 -> "1,41", 6 -> "6";
// NaN and infinities read "?".
QString formatMeasure(double value);

} // namespace brivo::figures
