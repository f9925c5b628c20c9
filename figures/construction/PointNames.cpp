/*
 * The code turns free-form names into names that figure code can use, and tells helper names apart
 * from names of the problem. safe normalises to NFC, maps the many prime and subscript characters
 * to ASCII, drops everything else outside letters, digits and "_", then adds "_p" when the result
 * is a language word and "_2", "_3", … when the name is already taken. isLanguageWord matches
 * case-insensitively against a fixed word set, and looksInternal decides using three regular
 * expressions.
 */
#include "figures/construction/PointNames.h"

#include <QRegularExpression>
#include <QStringList>

namespace brivo::figures::construction {

bool PointNames::isLanguageWord(const QString& name)
{
    // The name is lowercased before lookup, so "Red" and "DO" count as words too.
    static const QSet<QString> words = {"do",    "xanh",     "xanhla", "cam",    "tim",   "vang",    "hong",   "den",  "red",
                                        "blue",  "green",    "orange", "purple", "dut",   "net_dut", "dashed", "lien", "net_lien",
                                        "solid", "dam",      "thick",  "doan",   "seg",   "dagiac",  "poly",   "to",   "fill",
                                        "khoi",  "tron",     "circle", "vuong",  "right", "goc",     "angle",  "non",  "cone",
                                        "tru",   "cylinder", "cau",    "sphere", "an",    "hide",    "truc",   "axes", "giong",
                                        "guide", "toado",    "coord",  "duong",  "line",  "tia",     "ray"};
    return words.contains(name.toLower());
}

QString PointNames::safe(const QString& name, const QSet<QString>& taken)
{
    QString out;
    // Each character is handled separately after NFC. For example, "A₁′" becomes "A1'", and a
    // space or "-" is dropped.
    for (const QChar c : name.normalized(QString::NormalizationForm_C)) {
        const char16_t u = c.unicode();
        if (u == u'\'' || u == 0x2032 || u == 0x2019 || u == 0x2018 || u == 0x02B9 || u == 0x00B4 || u == u'`')
            out += u'\'';
        else if (u == 0x2033)
            out += QStringLiteral("''");
        else if (u == 0x2034)
            out += QStringLiteral("'''");
        else if (u >= 0x2080 && u <= 0x2089)
            out += QChar(u'0' + (u - 0x2080));
        else if (c.isLetterOrNumber() || u == u'_')
            out += c;
    }
    // A name that loses every character falls back to "P", which then passes through the same word
    // and taken checks.
    if (out.isEmpty())
        out = QStringLiteral("P");
    // "do" becomes "do_p", and "Do" becomes "Do_p". This suffix is added before the taken check,
    // so "do_p" can itself receive a number.
    if (isLanguageWord(out))
        out += QStringLiteral("_p");
    if (!taken.contains(out))
        return out;
    // The first free suffix from 2 upward is used. With {"A", "A_2"} taken, "A" becomes "A_3".
    for (int k = 2;; ++k)
        if (!taken.contains(out + QStringLiteral("_%1").arg(k)))
            return out + QStringLiteral("_%1").arg(k);
}

bool PointNames::looksInternal(const QString& name)
{
    // Plain point names match this pattern and are never internal: A, A', A'', A1, A12 and A1' for
    // capitals, and a, a' and a''' for lowercase letters.
    static const QRegularExpression plain(QStringLiteral("^(?:[A-Z](?:'{0,2}|[0-9]{1,2}|[0-9]')|[a-z]'*)$"));
    static const QRegularExpression mixed(QStringLiteral("[a-z][A-Z0-9]"));
    static const QRegularExpression helper(QStringLiteral("^(?:hlp|aux|tmp|helper|mid|rad|tan|arc|dir|pt)"));
    if (plain.match(name).hasMatch())
        return false;
    // Otherwise a name is internal when it has an underscore, a lowercase letter followed by a
    // capital or digit (as in "midAB"), or a helper prefix, but only for names of at least three
    // characters. So "pt" alone is not internal, while "tmp1" is.
    return name.contains(u'_') || mixed.match(name).hasMatch() || (name.size() >= 3 && helper.match(name).hasMatch());
}

} // namespace brivo::figures::construction
