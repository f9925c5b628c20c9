// Names of points as written in figure code: safe names that the figure language cannot read
// as one of its words, and the rule that decides which names are internal (hidden).
#pragma once

#include <QSet>
#include <QString>

namespace brivo::figures::construction {

class PointNames {
public:
    /// NFC; primes of every kind become "'", subscript digits become digits, other characters
    /// that are not letters, digits, "_" or "'" are dropped; a word of the figure language gets
    /// "_p"; a name already in `taken` gets "_2", "_3", ….
    static QString safe(const QString& name, const QSet<QString>& taken);
    /// Whether the name looks like a helper rather than a point of the problem.
    static bool looksInternal(const QString& name);
    static bool isLanguageWord(const QString& name);
};

} // namespace brivo::figures::construction
