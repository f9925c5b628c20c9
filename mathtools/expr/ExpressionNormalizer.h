// Rewrites a function as teachers type it ("y = 2x^2 - |x|") into the canonical language.
#pragma once

#include <QString>

namespace brivo::mathtools {

struct NormalizedExpression {
    // The rewritten text with white space kept and names held as private-use marks
    // (see ExpressionSymbols.h); this is what the parser reads.
    QString marked;
    // The canonical text shown to the user: white space removed, names spelled out,
    // constants as PI and E, powers as **.
    QString canonical;
};

NormalizedExpression normalizeMarked(const QString& text);

// The canonical text of text, "" for empty input.
QString normalizeExpression(const QString& text);

} // namespace brivo::mathtools
