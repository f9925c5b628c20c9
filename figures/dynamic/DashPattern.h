// Dash arrays of the dynamic shapes (also borrowed by function graphs), in page units.
#pragma once

#include <QString>
#include <QVector>

#include <cmath>

namespace brivo::figures {

// "dashed", "dotted", "dashdot"; anything else is solid (empty). A missing or unusable width
// reads as 2.4; the width is at least 1.5.
QVector<double> getDashPattern(const QString& style, double lineWidth = NAN);

} // namespace brivo::figures
