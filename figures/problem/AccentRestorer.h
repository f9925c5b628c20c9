// Puts the accents back on geometry words typed without them ("tam giac" → "tam giác").
#pragma once

#include <QString>

namespace brivo::figures::problem {

/// Restores the accents of the geometry vocabulary in words written with no marks at all.
/// Point names (one to four capitals) and words that already carry marks are left alone; a
/// capital first letter is kept. Ambiguous words are decided by their neighbours.
QString restoreAccents(const QString& text);

} // namespace brivo::figures::problem
