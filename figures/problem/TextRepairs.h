// Ordered tables of textual repairs: LaTeX reduction and symbol, misspelling, name and
// punctuation repairs. Each table is compiled once.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <vector>

namespace brivo::figures::problem {

struct TextRepair {
    QRegularExpression pattern;
    QString replacement; // with \\1-style back references
    // When set, each match is replaced by what this returns instead of `replacement`.
    std::function<QString(const QRegularExpressionMatch&)> rewrite;
};

/// LaTeX commands reduced to the plain forms the rules read.
const std::vector<TextRepair>& latexRepairs();

/// Symbols, doubled words, common misspellings and name fixes, in the order they apply.
const std::vector<TextRepair>& symbolRepairs();

/// Subscript digits ("A₁") written as plain digits.
QString plainSubscriptDigits(QString text);

/// Semicolons between the names of a list ("M; N lần lượt là trung điểm của AB; AC") become
/// commas; semicolons inside parentheses and before a relation stay.
QString commaListSemicolons(const QString& text);

/// Bare circle names written in parentheses once the text has named them as circles: "cắt O
/// tại", "nằm ngoài O", "tiếp xúc với O" become "cắt (O) tại"…; a point O is left alone.
QString bracketKnownCircles(const QString& text);

/// Applies a table in order.
QString applyRepairs(QString text, const std::vector<TextRepair>& table);

/// The regular expression options every engine pattern uses.
QRegularExpression engineRegex(const QString& pattern);

} // namespace brivo::figures::problem
