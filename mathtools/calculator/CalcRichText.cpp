/*
 * Renders a plain display text as Qt rich text in one left-to-right pass. Runs of operand
 * characters are cut out whole: a run of exactly "10" followed by "^" becomes a power, a run
 * followed by "/" and another run becomes a fraction, and any other run only gets its radical
 * bars. Every other character is HTML-escaped on its own.
 */
#include "mathtools/calculator/CalcRichText.h"

namespace brivo::mathtools {
namespace {

bool isOperandChar(QChar c)
{
    return c.isDigit() || c == u'.' || c == QChar(0x221A) || c == QChar(0x03C0);
}

// "√12" → √ with a bar over 12.
QString radicals(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QChar(0x221A)) {
            out += s[i];
            continue;
        }
        // The bar covers only the digits and points right after the sign, so "√12.5" bars "12.5",
        // and a lone "√" gets an empty bar.
        qsizetype j = i + 1;
        while (j < s.size() && (s[j].isDigit() || s[j] == u'.'))
            ++j;
        out +=
            QStringLiteral("√<span style=\"text-decoration: overline\">") + s.mid(i + 1, j - i - 1) + QStringLiteral("</span>");
        i = j - 1;
    }
    return out;
}

} // namespace

QString richDisplayText(const QString& s)
{
    QString out;
    qsizetype i = 0;
    auto runEnd = [&](qsizetype from) {
        while (from < s.size() && isOperandChar(s[from]))
            ++from;
        return from;
    };
    while (i < s.size()) {
        if (!isOperandChar(s[i])) {
            out += QString(s[i++]).toHtmlEscaped();
            continue;
        }
        const qsizetype j = runEnd(i);
        const QString atom = s.mid(i, j - i);
        // "1.5×10^-7": "×" ends the run "1.5", so the run "10" meets "^" and the exponent "-7"
        // becomes "10<sup>-7</sup>".
        if (atom == QLatin1String("10") && j < s.size() && s[j] == u'^') {
            qsizetype k = j + 1;
            if (k < s.size() && s[k] == u'-')
                ++k;
            while (k < s.size() && s[k].isDigit())
                ++k;
            out += QStringLiteral("10<sup>") + s.mid(j + 1, k - j - 1) + QStringLiteral("</sup>");
            i = k;
        } else if (j + 1 < s.size() && s[j] == u'/' && isOperandChar(s[j + 1])) {
            const qsizetype k = runEnd(j + 1);
            out += QStringLiteral("<sup>") + radicals(atom) + QStringLiteral("</sup>⁄<sub>") + radicals(s.mid(j + 1, k - j - 1))
                   + QStringLiteral("</sub>");
            i = k;
        } else {
            out += radicals(atom);
            i = j;
        }
    }
    return out;
}

} // namespace brivo::mathtools
