// Tokenizer of figure expressions.
#include "figures/language/FigureLexer.h"

#include "figures/language/FigureFault.h"

#include <cmath>

namespace brivo::figures {

// A first character may be an ASCII letter, '_' or any code unit in U+00C0..U+1EF9, which is
// tested as one block. Digits and the apostrophe are left out here, so a name never starts with
// them.
bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || (u >= 0x00C0 && u <= 0x1EF9);
}

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    // Digits and '\'' are accepted after the first character, so "A'" and "B1" each become one
    // Name token.
    return isNameStart(c) || (u >= '0' && u <= '9') || u == '\'';
}

bool parsePlainNumber(QStringView text, double* value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // The output is written only on success. An overflow such as "1e400" fails either through ok
    // or through the finiteness test, and *value is left untouched.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Length of the number starting at i: digits, an optional decimal part, an optional exponent.
qsizetype numberLength(QStringView s, qsizetype i)
{
    qsizetype j = i;
    while (j < s.size() && isDigit(s[j]))
        ++j;
    // The dot is taken even when no digit follows it, so "12." is one number of length 3.
    if (j < s.size() && s[j] == u'.') {
        ++j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
    }
    // The exponent is kept only if a digit follows the optional sign. "2e5" has length 3, while in
    // "2e" the number has length 1 and "e" is then read as a name.
    if (j < s.size() && (s[j] == u'e' || s[j] == u'E')) {
        qsizetype k = j + 1;
        if (k < s.size() && (s[k] == u'+' || s[k] == u'-'))
            ++k;
        if (k < s.size() && isDigit(s[k])) {
            while (k < s.size() && isDigit(s[k]))
                ++k;
            j = k;
        }
    }
    return j - i;
}

Token::Kind punctuation(QChar c)
{
    switch (c.unicode()) {
    case '(':
        return Token::Kind::LParen;
    case ')':
        return Token::Kind::RParen;
    case '+':
        return Token::Kind::Plus;
    case '-':
        return Token::Kind::Minus;
    case '*':
        return Token::Kind::Star;
    case '/':
        return Token::Kind::Slash;
    case ',':
        return Token::Kind::Comma;
    default:
        // End is the "not punctuation" answer, and the caller never makes a token from it.
        return Token::Kind::End;
    }
}

} // namespace

std::vector<Token> tokenizeExpression(QStringView s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (isDigit(c)) {
            const qsizetype n = numberLength(s, i);
            Token t{Token::Kind::Number, s.mid(i, n).toString(), 0};
            if (!parsePlainNumber(s.mid(i, n), &t.value))
                throw FigureFault{QStringLiteral("Số quá lớn \"%1\"").arg(t.text)};
            out.push_back(t);
            i += n;
        } else if (isNameStart(c)) {
            qsizetype j = i + 1;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            out.push_back({Token::Kind::Name, s.mid(i, j - i).toString(), 0});
            i = j;
        } else if (punctuation(c) != Token::Kind::End) {
            out.push_back({punctuation(c), QString(c), 0});
            ++i;
        } else {
            throw FigureFault{QStringLiteral("Kí tự lạ \"%1\"").arg(c)};
        }
    }
    // The closing End token means the list is never empty; empty or all-space input yields only
    // this token.
    out.push_back({Token::Kind::End, QString(), 0});
    return out;
}

} // namespace brivo::figures
