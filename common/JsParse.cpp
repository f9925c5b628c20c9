/*
 * Gives loosely typed values their JavaScript meaning: jsParseInt reads the text a value would
 * print as, jsNumber reads a whole settings string, and both answer nullopt where JavaScript gives
 * NaN.
 */
#include "common/JsParse.h"

#include "common/EcmaNumber.h"

#include <limits>

namespace brivo {

std::optional<double> jsParseInt(const JsonValue& v)
{
    QString text;
    // A number is first turned into its JavaScript text, so 7.9 reads as 7 and 1e21, written
    // "1e+21", reads as 1.
    switch (v.type()) {
    case JsonValue::Type::Number:
        text = ecmaNumberText(v.toDouble());
        break;
    case JsonValue::Type::String:
        text = v.toString();
        break;
    case JsonValue::Type::Bool:
        return std::nullopt; // "true" / "false"
    default:
        return std::nullopt; // "null", "[object Object]" or "" (empty arrays) all give NaN
    }
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    double value = 0;
    qsizetype start = i;
    // Digits stop at the first non-digit, so "12abc" gives 12, while "x" or a bare "-" read none
    // and give nullopt.
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        value = value * 10 + (t[i++].unicode() - u'0');
    if (i == start)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> jsNumber(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty())
        return 0.0;
    const char* b = t.constData();
    const char* e = b + t.size();
    const bool plus = *b == '+';
    if (plus)
        ++b;
    // Only one sign is allowed: "+-1" fails here, while "+1" and "-1" go on.
    if (plus && b < e && *b == '-')
        return std::nullopt;
    const QByteArrayView rest(b, e - b);
    if (rest == "Infinity" || rest == "-Infinity")
        return rest.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    double d = 0;
    if (!readDecimalNumber(b, e, d))
        return std::nullopt;
    return d;
}

} // namespace brivo
