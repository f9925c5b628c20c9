// Puts the accents back on geometry words typed without them ("tam giac" → "tam giác").
#pragma once

#include <QString>

namespace brivo::figures::problem {

struct AccentOptions {
    // Also mend a word of four or more letters that is one edit away from exactly one
    // vocabulary word ("duogn" → "đường"). Off: it can turn a rare word into a wrong one.
    bool correctMisspellings = false;
};

/// Restores the accents of the geometry vocabulary in words written with no marks at all.
/// Point names (one to four capitals) and words that already carry marks are left alone; a
/// capital first letter is kept. Ambiguous words are decided by their neighbours.
QString restoreAccents(const QString& text, AccentOptions options = {});

} // namespace brivo::figures::problem
