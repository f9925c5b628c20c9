// Ordered tables of textual repairs: LaTeX reduction and symbol, misspelling, name and
// punctuation repairs. Each table is compiled once.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace brivo::figures::problem {

struct TextRepair {
    QRegularExpression pattern;
    QString replacement;    // with \\1-style back references
};

/// LaTeX commands reduced to the plain forms the rules read.
const std::vector<TextRepair>& latexRepairs();

/// Symbols, doubled words, common misspellings and name fixes, in the order they apply.
const std::vector<TextRepair>& symbolRepairs();

/// Applies a table in order.
QString applyRepairs(QString text, const std::vector<TextRepair>& table);

/// The regular expression options every engine pattern uses.
QRegularExpression engineRegex(const QString& pattern);

} // namespace brivo::figures::problem
