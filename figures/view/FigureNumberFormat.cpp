// Coordinate and measure texts, independent of the system locale.
#include "figures/view/FigureNumberFormat.h"

#include <cmath>

namespace brivo::figures {
namespace {

// From here on a double has no fraction left to round or recognise, and scaling it by a power
// of ten or converting it to a 64-bit integer could overflow: it is written out whole.
constexpr double kWholeOnly = 1e15;

QString decimalText(double value, int places)
{
    if (!std::isfinite(value))
        return QStringLiteral("?");
    const double p = std::pow(10.0, places);
    double r = std::abs(value) < kWholeOnly ? std::round(value * p) / p : value;
    if (r == 0)
        r = 0;
    QString s = QString::number(r, 'f', places);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', u',');
}

QString fraction(double value)
{
    for (int d = 2; d <= 12; ++d) {
        const double n = std::round(value * d);
        if (std::abs(n / d - value) < 1e-9)
            return QStringLiteral("%1/%2").arg(qint64(n)).arg(d);
    }
    return {};
}

} // namespace

QString formatCoordinate(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("?");
    if (std::abs(value) >= kWholeOnly)
        return decimalText(value, 0);
    const double rounded = std::round(value * 1000) / 1000;
    if (rounded == std::round(rounded))
        return QString::number(qint64(rounded));
    // The exact value first, so that thirds read 1/3 rather than 0,333.
    QString f = fraction(value);
    if (f.isEmpty())
        f = fraction(rounded);
    return f.isEmpty() ? decimalText(value, 3) : f;
}

QString formatMeasure(double value)
{
    return decimalText(value, 2);
}

} // namespace brivo::figures
