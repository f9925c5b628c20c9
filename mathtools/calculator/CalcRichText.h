// The rich rendering of a display text, as Qt rich text: fractions as a raised numerator over a
// lowered denominator, radicals with their bar, powers of ten as superscripts.
#pragma once

#include <QString>

namespace brivo::mathtools {

// plain: a text made by formatValue (e.g. "2√3/3", "-1/2 + (√3/2)i", "1.5×10^-7").
QString richDisplayText(const QString& plain);

} // namespace brivo::mathtools
