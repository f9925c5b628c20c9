// Tokens of the expressions on the right side of a point definition.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace brivo::figures {

struct Token {
    enum class Kind { Number, Name, LParen, RParen, Plus, Minus, Star, Slash, Comma, End };
    Kind kind = Kind::End;
    QString text;
    double value = 0;
};

// Point names: an ASCII letter, '_' or a letter of U+00C0..U+1EF9 first; then also digits and '\''.
bool isNameStart(QChar c);
bool isNameChar(QChar c);

// Throws FigureFault on a character that is not part of the language or a number too large.
std::vector<Token> tokenizeExpression(QStringView text);

// Numbers are read in the C locale: the decimal separator is always '.'.
bool parsePlainNumber(QStringView text, double* value);

} // namespace brivo::figures
