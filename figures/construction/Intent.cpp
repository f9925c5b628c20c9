/*
 * Turns an intent into a stable text key and splits run-together point names with a regular
 * expression.
 */
#include "figures/construction/Intent.h"

#include <QRegularExpression>

#include <algorithm>

namespace brivo::figures::construction {

QString Intent::serialise() const
{
    QStringList coords;
    for (auto it = explicitCoords.begin(); it != explicitCoords.end(); ++it)
        coords << QStringLiteral("%1:%2,%3").arg(it.key()).arg(it->x(), 0, 'f', 4).arg(it->y(), 0, 'f', 4);
    // Sorted because QHash iteration order is unspecified, so equal intents give equal strings.
    std::sort(coords.begin(), coords.end());
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(int(op))
        .arg(kind, name, refs.join(u','), variant)
        .arg(which)
        .arg(number, 0, 'f', 4)
        .arg(coords.join(u';'));
}

QStringList splitPointNames(const QString& joined)
{
    // A capital letter, an optional digit, then any number of primes; any other character is
    // skipped.
    static const QRegularExpression name(QStringLiteral("[A-Z][0-9]?'*"));
    QStringList out;
    for (auto it = name.globalMatch(joined); it.hasNext();)
        out << it.next().captured();
    return out;
}

} // namespace brivo::figures::construction
