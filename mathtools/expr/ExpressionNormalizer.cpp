// The rewrites run in a fixed order; each is a small scanner over the text, since several of
// them need word boundaries, look-ahead and "until nothing changes" loops.
#include "mathtools/expr/ExpressionNormalizer.h"

#include "mathtools/expr/ExpressionSymbols.h"

namespace brivo::mathtools {
namespace {

// These caps bound the bar and sign rewrites, so a pathological input stops after a fixed amount
// of work.
constexpr int kMaxBarRounds = 12;
constexpr int kMaxNegativePowerRewrites = 64;

bool isAsciiLetter(QChar c)
{
    // Only ASCII letters count, so π, superscripts and accented letters never start a word here.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isWordChar(QChar c)
{
    return isAsciiLetter(c) || isDigit(c) || c == u'_';
}

bool isSpace(QChar c)
{
    return c.isSpace();
}

qsizetype skipSpaces(const QString& s, qsizetype i)
{
    while (i < s.size() && isSpace(s[i]))
        ++i;
    return i;
}

// "y =", "f(x) =", "g(x)=" at the very start.
void removeDefinitionPrefix(QString& s)
{
    // Only one leading letter, an optional "(x)" with any spaces, and then '=' form a prefix.
    // "sin(x)=…" is left alone because its second character is not '(' or '='. "y =" leaves an
    // empty string.
    qsizetype i = 0;
    if (s.isEmpty() || !isAsciiLetter(s[0]))
        return;
    i = skipSpaces(s, 1);
    if (i < s.size() && s[i] == u'(') {
        qsizetype j = skipSpaces(s, i + 1);
        if (j < s.size() && s[j] == u'x') {
            j = skipSpaces(s, j + 1);
            if (j < s.size() && s[j] == u')')
                i = skipSpaces(s, j + 1);
        }
    }
    if (i < s.size() && s[i] == u'=')
        s = s.mid(i + 1).trimmed();
}

void replaceTypographicSigns(QString& s)
{
    // π becomes the letters "pi" so that the word pass marks it later. Superscripts become ^2 and
    // ^3 before '^' is turned into "**".
    s.replace(QChar(0x2212), u'-').replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    s.replace(QChar(0x00D7), u'*').replace(QChar(0x00F7), u'/');
    s.replace(QChar(0x03C0), QStringLiteral("pi"));
    // Squares and cubes typed with superscript digits (x², x³), as on the board.
    s.replace(QChar(0x00B2), QStringLiteral("^2")).replace(QChar(0x00B3), QStringLiteral("^3"));
}

// Vietnamese writes 1,5 for 1.5; any other comma is left for the parser to reject.
void readDecimalCommas(QString& s)
{
    // The loop starts at 1 and stops one before the end, so both neighbours exist. "x,1" keeps its
    // comma because 'x' is not a digit.
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == u',' && isDigit(s[i - 1]) && isDigit(s[i + 1]))
            s[i] = u'.';
    }
}

// Innermost |…| pairs become abs(…), round by round.
void replaceAbsoluteBars(QString& s)
{
    // Each round pairs every '|' with the next '|' and rewrites only pairs with something between
    // them. "||x|-1|" becomes "|abs(x)-1|", then "abs(abs(x)-1)", and the third round sees no
    // change and returns. Bars still present after the last round are left for the parser.
    for (int round = 0; round < kMaxBarRounds; ++round) {
        QString out;
        out.reserve(s.size() + 16);
        bool changed = false;
        qsizetype i = 0;
        while (i < s.size()) {
            if (s[i] == u'|') {
                qsizetype j = i + 1;
                while (j < s.size() && s[j] != u'|')
                    ++j;
                // An empty pair "||" or a final unmatched bar is copied as a plain character.
                if (j < s.size() && j > i + 1) {
                    out += QStringLiteral("abs(");
                    out += QStringView(s).mid(i + 1, j - i - 1);
                    out += u')';
                    i = j + 1;
                    changed = true;
                    continue;
                }
            }
            out += s[i++];
        }
        s = out;
        if (!changed)
            return;
    }
}

// Length of the number (digits, optional fraction) starting at i, 0 when none.
qsizetype numberLength(const QString& s, qsizetype i)
{
    qsizetype j = i;
    while (j < s.size() && isDigit(s[j]))
        ++j;
    if (j == i)
        return 0;
    // A fraction needs a digit after the dot. In "1..2" the number is only "1", and "1." is also
    // just "1".
    if (j + 1 < s.size() && s[j] == u'.' && isDigit(s[j + 1])) {
        j += 1;
        while (j < s.size() && isDigit(s[j]))
            ++j;
    }
    return j - i;
}

bool startsExponentPart(const QString& s, qsizetype k)
{
    if (s[k] != u'e' && s[k] != u'E')
        return false;
    qsizetype j = k + 1;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
        ++j;
    // "2e3" and "2e-3" count as exponent parts and get no '*'. "2e" and "2e-x" do, giving 2*e and
    // 2*e-x.
    return j < s.size() && isDigit(s[j]);
}

// Inserts "*" after every number that is followed (after spaces) by a character accepted by next.
template <typename Accept> void starAfterNumbers(QString& s, Accept accept)
{
    QString out;
    out.reserve(s.size() + 16);
    qsizetype i = 0;
    while (i < s.size()) {
        // Numbers are found anywhere, even inside a word, so "sin2x" becomes "sin2*x" in the first
        // pass.
        const qsizetype len = numberLength(s, i);
        if (len == 0) {
            out += s[i++];
            continue;
        }
        out += QStringView(s).mid(i, len);
        const qsizetype k = skipSpaces(s, i + len);
        if (k < s.size() && accept(s, k))
            out += u'*';
        i += len;
    }
    s = out;
}

bool isListedFunctionName(QStringView word)
{
    for (const auto& f : kFunctionNames) {
        if (word == QLatin1String(f.name))
            return true;
    }
    return false;
}

// Applies rewrite to every maximal word (run of letters, digits and underscores).
template <typename Rewrite> void rewriteWords(QString& s, Rewrite rewrite)
{
    QString out;
    out.reserve(s.size() + 16);
    qsizetype i = 0;
    while (i < s.size()) {
        if (!isWordChar(s[i])) {
            out += s[i++];
            continue;
        }
        qsizetype j = i;
        while (j < s.size() && isWordChar(s[j]))
            ++j;
        out += rewrite(QStringView(s).mid(i, j - i));
        i = j;
    }
    s = out;
}

QString markNamesAndConstants(QStringView word)
{
    // Names of functions and pi are matched in any case, so "SIN" and "Pi" are recognised. Only
    // e/E and an upper-case X are handled case by case. Any other word passes through unchanged
    // for the parser to reject.
    const QString lower = word.toString().toLower();
    if (lower == QLatin1String("pi"))
        return QString(QChar(kPiMark));
    for (const auto& f : kFunctionNames) {
        if (lower == QLatin1String(f.name))
            return QString(markOfFunction(f.id));
    }
    if (word == QLatin1String("e") || word == QLatin1String("E"))
        return QString(QChar(kEulerMark));
    if (word == QLatin1String("X"))
        return QStringLiteral("x");
    return word.toString();
}

void starBetweenFactors(QString& s)
{
    // Digits and function marks do not end a factor. Digits are handled by starAfterNumbers, and a
    // mark must stay next to its '('. ")(" becomes ")*(", "x2" becomes "x*2", and "pi x" gets '*'
    // across the space.
    auto endsFactor = [](QChar c) { return c == u'x' || c == QChar(kPiMark) || c == QChar(kEulerMark) || c == u')'; };
    auto startsFactor = [](QChar c) {
        return c == u'x' || c == QChar(kPiMark) || c == QChar(kEulerMark) || c == u'(' || isFunctionMark(c) || isDigit(c);
    };
    QString out;
    out.reserve(s.size() + 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        out += s[i];
        if (!endsFactor(s[i]))
            continue;
        const qsizetype k = skipSpaces(s, i + 1);
        if (k < s.size() && startsFactor(s[k]))
            out += u'*';
    }
    s = out;
}

// End of an operand starting at i (see rewriteNegativePowers), or -1.
qsizetype operandEnd(const QString& s, qsizetype i)
{
    if (i >= s.size())
        return -1;
    // The scan stops at the first ')' and gives -1 when another '(' comes first. So nested groups
    // such as "-(x+abs(x))**2" are not rewritten, and the parser's precedence decides them.
    auto closeGroup = [&](qsizetype open) -> qsizetype {
        for (qsizetype j = open + 1; j < s.size(); ++j) {
            if (s[j] == u')')
                return j + 1;
            if (s[j] == u'(')
                return -1;
        }
        return -1;
    };
    if (isFunctionMark(s[i])) {
        const qsizetype k = skipSpaces(s, i + 1);
        return k < s.size() && s[k] == u'(' ? closeGroup(k) : -1;
    }
    if (s[i] == u'(')
        return closeGroup(i);
    // A plain operand is a run of word characters, dots and constant marks, such as "1.5" or "x".
    auto inRun = [](QChar c) { return isWordChar(c) || c == u'.' || c == QChar(kPiMark) || c == QChar(kEulerMark); };
    qsizetype j = i;
    while (j < s.size() && inRun(s[j]))
        ++j;
    return j > i ? j : -1;
}

// Position after "**" (with spaces) at i, or -1.
qsizetype powerEnd(const QString& s, qsizetype i)
{
    i = skipSpaces(s, i);
    if (i + 1 < s.size() && s[i] == u'*' && s[i + 1] == u'*')
        return skipSpaces(s, i + 2);
    return -1;
}

// One rewrite of "-a**b" into "-((a)**(b))" where the minus is a sign; false when none is left.
// A second "**" after b is left alone: the power chain a**b**c belongs under the sign as a whole,
// which the parser does by itself (the sign binds looser than the power).
bool rewriteOneNegativePower(QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'-')
            continue;
        qsizetype p = i - 1;
        while (p >= 0 && isSpace(s[p]))
            --p;
        // The minus is a sign only at the start or after + - * / ( or ,. Otherwise it is binary
        // and is skipped.
        if (p >= 0 && !QStringView(u"+-*/(,").contains(s[p]))
            continue;
        const qsizetype a = skipSpaces(s, i + 1);
        const qsizetype aEnd = operandEnd(s, a);
        if (aEnd < 0)
            continue;
        const qsizetype b = powerEnd(s, aEnd);
        if (b < 0)
            continue;
        const qsizetype bEnd = operandEnd(s, b);
        // A rewritten minus is followed by "((", which operandEnd refuses. The rescan from the
        // start therefore never rewrites the same sign twice.
        if (bEnd < 0 || powerEnd(s, bEnd) >= 0)
            continue;
        const QString rewritten = QStringLiteral("-((") + s.mid(a, aEnd - a).trimmed() + QStringLiteral(")**(")
                                  + s.mid(b, bEnd - b).trimmed() + QStringLiteral("))");
        s = s.left(i) + rewritten + s.mid(bEnd);
        return true;
    }
    return false;
}

QString spellOut(const QString& marked)
{
    QString out;
    out.reserve(marked.size() + 16);
    for (QChar c : marked) {
        if (isSpace(c))
            continue;
        if (c == QChar(kPiMark))
            out += QStringLiteral("PI");
        else if (c == QChar(kEulerMark))
            out += u'E';
        else if (isFunctionMark(c))
            out += QLatin1String(kFunctionNames[static_cast<size_t>(functionOfMark(c))].name);
        else
            out += c;
    }
    return out;
}

} // namespace

NormalizedExpression normalizeMarked(const QString& text)
{
    // The order matters. Bars become abs( before the stars are inserted, so "2|x|" becomes
    // "2*abs(x)". Commas become dots before numbers are measured, so "1,5x" gives "1.5*x".
    QString s = text.trimmed();
    removeDefinitionPrefix(s);
    replaceTypographicSigns(s);
    readDecimalCommas(s);
    replaceAbsoluteBars(s);
    starAfterNumbers(s, [](const QString& t, qsizetype k) { return isAsciiLetter(t[k]) && !startsExponentPart(t, k); });
    // Splits "xsin" into "x*sin" when the rest is a listed name. Other runs of x, such as "xx",
    // are split later by starBetweenFactors.
    rewriteWords(s, [](QStringView w) {
        return w.size() > 1 && w[0] == u'x' && isListedFunctionName(w.mid(1)) ? QStringLiteral("x*") + w.mid(1).toString()
                                                                              : w.toString();
    });
    rewriteWords(s, markNamesAndConstants);
    // This second pass adds '*' before '(' and before function marks, which the letter-only first
    // pass cannot see: "2(x+1)" becomes "2*(x+1)".
    starAfterNumbers(s, [](const QString& t, qsizetype k) { return t[k] == u'(' || isFunctionMark(t[k]); });
    starBetweenFactors(s);
    s.replace(u'^', QStringLiteral("**"));
    // Each call rewrites the leftmost remaining signed power and restarts the scan. The loop ends
    // when none is left or after the cap.
    for (int n = 0; n < kMaxNegativePowerRewrites && rewriteOneNegativePower(s); ++n) {}
    return {s, spellOut(s)};
}

QString normalizeExpression(const QString& text)
{
    return normalizeMarked(text).canonical;
}

} // namespace brivo::mathtools
