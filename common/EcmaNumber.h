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

} // namespace brivo
