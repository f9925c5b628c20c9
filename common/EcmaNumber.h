// Numbers written as JavaScript writes them: the shortest text that reads back to the
// same double, 3 rather than 3.0, 1e+21 rather than 1e21, and independent of the locale.
#pragma once

#include <QByteArray>
#include <QString>

namespace brivo {

// Appends the ECMAScript text of d. NaN and infinities are written as "null", as JSON.stringify does.
void appendEcmaNumber(QByteArray& out, double d);
// Writes the text into buf (at least 32 bytes) and returns its length.
int formatEcmaNumber(char* buf, double d);
QString ecmaNumberText(double d);

// Reads the decimal number text [begin, end) (digits, an optional fraction and exponent, no
// spaces) as JavaScript does: correctly rounded, and a value beyond the range of doubles is
// ±Infinity when its magnitude is too large and ±0 when it is too small, never an error.
// False when the text is not entirely such a number.
bool readDecimalNumber(const char* begin, const char* end, double& out);

} // namespace brivo
