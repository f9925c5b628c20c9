/*
 * Turns typed text into the same key tokens a keypad would send, so digits and points come out one
 * token per character. Spaces are skipped. Other text is matched against a spelling table tried
 * longest first, and a bare "√" or "^" not followed by "(" is expanded into an opening key, one
 * operand and ")". Any character that neither a spelling nor the short forms can take makes the
 * whole text fail.
 */
#include "mathtools/calculator/CalcTextTokenizer.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace brivo::mathtools {
namespace {

struct Spelling {
    QString text;
    QString token;
};

// Every key token spelled as itself, plus plain-text spellings; matched longest first.
const std::vector<Spelling>& spellings()
{
    // The table is built once on first use and reused for each later match.
    static const std::vector<Spelling> list = [] {
        std::vector<Spelling> s;
        const char* tokens[] = {
            "sin(",   "cos(",      "tan(",  "sin⁻¹(", "cos⁻¹(", "tan⁻¹(", "log(",   "ln(",  "√(",   "∛(",   "e^(",     "10^(",
            "Abs(",   "Int(",      "Intg(", "Arg(",   "Conjg(", "ReP(",   "ImP(",   "Rnd(", "det(", "Trn(", "Rref(",   "Ref(",
            "UnitV(", "Identity(", "Sum(",  "Mean(",  "Min(",   "Max(",   "logab(", "ⁿ√(",  "GCD(", "LCM(", "RanInt(", "d/dx(",
            "∫(",     "Σ(",        "Π(",    "Angle(", "Pol(",   "Rec(",   "F(",     "MF(",  "⌟",    "²",    "³",       "⁻¹",
            "!",      "%",         "°",     "ʳ",      "^(",     "+",      "-",      "×",    "÷R",   "÷",    "∠",       "•",
            "nPr",    "nCr",       "π",     "e",      "i",      "Ans",    "PreAns", "Ran#", "MatA", "MatB", "MatC",    "MatD",
            "MatAns", "VctA",      "VctB",  "VctC",   "VctD",   "VctAns", "E",      "=",    "(",    ")",    ",",       "A",
            "B",      "C",         "D",     "F",      "M",      "X",      "Y",      "Z",    ":"};
        for (const char* t : tokens)
            s.push_back({QString::fromUtf8(t), QString::fromUtf8(t)});
        const char* aliases[][2] = {{"sqrt(", "√("},
                                    {"cbrt(", "∛("},
                                    {"asin(", "sin⁻¹("},
                                    {"acos(", "cos⁻¹("},
                                    {"atan(", "tan⁻¹("},
                                    {"arcsin(", "sin⁻¹("},
                                    {"arccos(", "cos⁻¹("},
                                    {"arctan(", "tan⁻¹("},
                                    {"abs(", "Abs("},
                                    {"exp(", "e^("},
                                    {"gcd(", "GCD("},
                                    {"lcm(", "LCM("},
                                    {"pi", "π"},
                                    {"*", "×"},
                                    {"/", "÷"},
                                    {"\u2212", "-"},
                                    {"x", "X"},
                                    {"y", "Y"},
                                    {"z", "Z"},
                                    {"·", "×"},
                                    {":", ":"},
                                    {"integral(", "∫("},
                                    {"sigma(", "Σ("},
                                    {"prod(", "Π("},
                                    {"≥", "≥"},
                                    {"≤", "≤"},
                                    {">", ">"},
                                    {"<", "<"}};
        for (const auto& a : aliases)
            s.push_back({QString::fromUtf8(a[0]), QString::fromUtf8(a[1])});
        // Longest first keeps "sin⁻¹(" ahead of "sin(" and "exp(" ahead of "e". The stable sort
        // keeps key spellings ahead of aliases of the same length.
        std::stable_sort(s.begin(), s.end(), [](const Spelling& a, const Spelling& b) { return a.text.size() > b.text.size(); });
        return s;
    }();
    return list;
}

// Scans the whole table at each position and returns the first, and so the longest, spelling the
// text starts with. At the end of the text nothing matches.
const Spelling* matchAt(const QString& text, qsizetype i)
{
    for (const Spelling& s : spellings()) {
        if (QStringView(text).mid(i).startsWith(s.text))
            return &s;
    }
    return nullptr;
}

// Only ASCII digits; other Unicode digits fall through to the spelling table and fail there.
bool isDigitChar(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Tokens of one operand for the short forms "√2" and "x^2": an optional sign and a number,
// or one constant or variable.
qsizetype appendOperand(const QString& text, qsizetype i, QStringList& out)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    // The typed minus sign U+2212 is taken as a sign here, just like "-".
    if (i < text.size() && (text[i] == u'-' || text[i] == QChar(0x2212))) {
        out << QStringLiteral("-");
        ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && (isDigitChar(text[i]) || text[i] == u'.'))
        out << QString(text[i++]);
    // With no digits, the operand must be one spelling that does not open a bracket: "√x" gives
    // "X", but "√sin(30)" and a lone "√" at the end return -1.
    if (i > start)
        return i;
    const Spelling* s = matchAt(text, i);
    if (!s || s->token.endsWith(u'('))
        return -1;
    out << s->token;
    return i + s->text.size();
}

} // namespace

std::optional<QStringList> tokenizeCalcText(const QString& text)
{
    QStringList out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // "12.5" gives the four tokens "1", "2", ".", "5".
        if (isDigitChar(c) || c == u'.') {
            out << QString(c);
            ++i;
            continue;
        }
        // "√2" becomes "√(", "2", ")" and "x^2" becomes "X", "^(", "2", ")". "√(" and "^(" are
        // left to the spelling table.
        const bool shortRoot = c == QStringLiteral("√")[0] && (i + 1 >= text.size() || text[i + 1] != u'(');
        const bool shortPower = c == u'^' && (i + 1 >= text.size() || text[i + 1] != u'(');
        if (shortRoot || shortPower) {
            out << (shortRoot ? QStringLiteral("√(") : QStringLiteral("^("));
            i = appendOperand(text, i + 1, out);
            // A short form with no usable operand fails the whole text.
            if (i < 0)
                return std::nullopt;
            out << QStringLiteral(")");
            continue;
        }
        const Spelling* s = matchAt(text, i);
        if (!s)
            return std::nullopt;
        out << s->token;
        i += s->text.size();
    }
    return out;
}

} // namespace brivo::mathtools
