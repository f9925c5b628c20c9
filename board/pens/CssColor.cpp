/*
 * Turns CSS-style colour text into QColor: #rgb, #rgba, #rrggbb, #rrggbbaa, and the
 * rgb/rgba/hsl/hsla functions. parseCssColor trims the text and dispatches on a leading '#';
 * function forms split their arguments in parseArgs, then convert them with channel and alphaOf,
 * clamping out-of-range values rather than rejecting them.
 */
#include "board/pens/CssColor.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// Returns −1 for anything that is not a hex digit, so callers test for a negative result.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// n counts the digits after '#'. In the short forms each digit is multiplied by 17 to widen it to
// two digits, so 'f' becomes 255.
std::optional<QColor> parseHex(QStringView s)
{
    const qsizetype n = s.size() - 1;
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    int d[8] = {};
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = hexDigit(s[i + 1]);
        if (d[i] < 0)
            return std::nullopt;
    }
    if (n == 3 || n == 4)
        return QColor(d[0] * 17, d[1] * 17, d[2] * 17, n == 4 ? d[3] * 17 : 255);
    return QColor(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], n == 8 ? d[6] * 16 + d[7] : 255);
}

// One argument of rgb()/hsl(): a number, optionally with "%"; percent tells which.
struct Arg {
    double value = 0;
    bool percent = false;
};

// A '/' is treated as a comma. If any comma is present the text splits on commas, otherwise on
// runs of whitespace. There must be three or four parts; '%' sets the percent flag and a trailing
// "deg" is dropped.
std::optional<QList<Arg>> parseArgs(QStringView inner)
{
    QString body = inner.toString();
    body.replace(u'/', u',');
    const QStringList parts = body.contains(u',') ? body.split(u',') : body.simplified().split(u' ');
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    QList<Arg> args;
    for (QString p : parts) {
        p = p.trimmed();
        Arg a;
        if (p.endsWith(u'%')) {
            a.percent = true;
            p.chop(1);
        } else if (p.endsWith(QStringLiteral("deg"))) {
            p.chop(3);
        }
        bool ok = false;
        a.value = p.toDouble(&ok); // QString::toDouble is locale independent (C locale)
        if (!ok || !std::isfinite(a.value))
            return std::nullopt;
        args.push_back(a);
    }
    return args;
}

// Percentages map onto 0..255: 50% → 127.5 → 128. Out-of-range values are clamped, so 300 becomes
// 255.
int channel(const Arg& a)
{
    const double v = a.percent ? a.value * 2.55 : a.value;
    return int(std::lround(std::clamp(v, 0.0, 255.0)));
}

// A missing fourth argument means fully opaque. A percentage alpha is divided by 100.
double alphaOf(const QList<Arg>& args)
{
    if (args.size() < 4)
        return 1.0;
    const double a = args[3].percent ? args[3].value / 100 : args[3].value;
    return std::clamp(a, 0.0, 1.0);
}

std::optional<QColor> parseFunction(QStringView name, QStringView inner)
{
    const auto args = parseArgs(inner);
    if (!args)
        return std::nullopt;
    if (name == u"rgb" || name == u"rgba") {
        QColor c(channel((*args)[0]), channel((*args)[1]), channel((*args)[2]));
        c.setAlphaF(float(alphaOf(*args)));
        return c;
    }
    if (name == u"hsl" || name == u"hsla") {
        // fmod keeps the sign, so −30 becomes 330 after adding 360, and 480 wraps to 120.
        double h = std::fmod((*args)[0].value, 360.0);
        if (h < 0)
            h += 360;
        // Saturation and lightness are divided by 100 whether or not '%' was written.
        const double s = std::clamp((*args)[1].value / 100, 0.0, 1.0);
        const double l = std::clamp((*args)[2].value / 100, 0.0, 1.0);
        QColor c = QColor::fromHslF(float(h / 360), float(s), float(l));
        c.setAlphaF(float(alphaOf(*args)));
        return c;
    }
    return std::nullopt;
}

} // namespace

// Text longer than 64 characters is refused. open ≤ 0 rejects a missing function name. For
// "rgb(1,2,3)", open is 3 and mid yields "1,2,3".
std::optional<QColor> parseCssColor(QStringView text)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty() || s.size() > 64)
        return std::nullopt;
    if (s.startsWith(u'#'))
        return parseHex(s);
    const qsizetype open = s.indexOf(u'(');
    if (open <= 0 || !s.endsWith(u')'))
        return std::nullopt;
    const QString name = s.left(open).trimmed().toString().toLower();
    return parseFunction(name, s.mid(open + 1, s.size() - open - 2));
}

QColor cssColorOr(QStringView text, const QColor& fallback)
{
    return parseCssColor(text).value_or(fallback);
}

// k = 0 leaves the colour unchanged and k = 1 gives white. Alpha is copied unchanged.
QColor lighten(const QColor& c, double k)
{
    auto ch = [k](int v) { return int(std::lround(v + (255 - v) * k)); };
    QColor out(ch(c.red()), ch(c.green()), ch(c.blue()));
    out.setAlpha(c.alpha());
    return out;
}

// Accepts exactly '#' followed by six hex digits, in either case; shorter hex forms and function
// forms fail.
bool isHexColor6(QStringView text)
{
    if (text.size() != 7 || text[0] != u'#')
        return false;
    for (qsizetype i = 1; i < 7; ++i)
        if (hexDigit(text[i]) < 0)
            return false;
    return true;
}

} // namespace brivo::board
