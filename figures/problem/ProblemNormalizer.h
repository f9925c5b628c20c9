// The repaired text of a plane problem statement: the form every reading rule works on.
#pragma once

#include <QString>

namespace brivo::figures::problem {

/// List-item full stops and degree words, accent restoration, NFC, LaTeX reduction, and the
/// symbol, misspelling and name repairs, in that order; runs of blanks become one blank.
QString normalizeProblemText(const QString& text);

} // namespace brivo::figures::problem
