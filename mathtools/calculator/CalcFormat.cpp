/*
 * Turns calculator values into display text. formatValue dispatches on the variant: a complex
 * value goes to formatComplex, and vectors and matrices are formatted element by element through
 * formatReal. formatReal tries exactForm when the setup asks for exact results and no decimal is
 * wanted, and otherwise falls back to formatDecimal. exactForm tries, in order, zero, large
 * integers, fractions, a single surd, multiples of π and, if requested, (a + b√c)/d. An empty
 * string means no match and lets the next form take over.
 */
#include "mathtools/calculator/CalcFormat.h"

#include "mathtools/calculator/CalcRichText.h"
#include "mathtools/calculator/Fractions.h"

#include <QStringList>

#include <cmath>

namespace brivo::mathtools {
namespace {

// Any magnitude below this shows as "0", in exact and decimal forms alike.
constexpr double kZeroDisplay = 1e-99;
constexpr std::int64_t kMaxFractionDen = 10000;
// Above 1e12 only whole values below 1e15 get exact text. Every other value falls through to the
// decimal forms.
constexpr double kIntegerOnlyAbove = 1e12;
constexpr double kLargestShownInteger = 1e15;
// Radicands tried by quadraticSurdText, in this order. The first match wins, so smaller radicands
// take precedence.
constexpr int kSquareFree[] = {2,  3,  5,  6,  7,  10, 11, 13, 14, 15, 17, 19, 21, 22, 23,
                               26, 29, 30, 31, 33, 34, 35, 37, 38, 39, 41, 42, 43, 46, 47};

QString integerText(double v)
{
    return QString::number(v, 'f', 0);
}

QString stripZeros(QString s)
{
    // Without a decimal point, trailing zeros are significant: "100" must not become "1".
    if (!s.contains(u'.'))
        return s;
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// The mantissa and exponent are split at 'e'. toInt drops the '+' sign and leading zeros, so
// 1.5e-07 becomes 1.5×10^-7.
QString scientific(double x, int decimals, bool strip)
{
    const QString e = QString::number(x, 'e', decimals);
    const qsizetype at = e.indexOf(u'e');
    QString mantissa = e.left(at);
    if (strip)
        mantissa = stripZeros(mantissa);
    return mantissa + QStringLiteral("×10^") + QString::number(e.mid(at + 1).toInt());
}

// The exponent is read from 9-decimal scientific form, which has already rounded to ten digits,
// and then 9 − exponent fixed decimals are printed. For 2/3 the exponent is −1, giving
// 0.6666666667. For 9.99999999999 the rounding gives exponent 1, so "10.00000000" is printed and
// stripped to "10".
QString tenSignificant(double x)
{
    const QString e = QString::number(x, 'e', 9);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    return stripZeros(QString::number(x, 'f', std::max(0, 9 - exponent)));
}

QString fractionText(Fraction f, bool mixed)
{
    if (f.den == 1)
        return QString::number(f.num);
    // The whole part and remainder are computed from |num| and the sign is written once, so −7/3
    // becomes "-2 1/3".
    if (mixed && std::abs(f.num) > f.den) {
        const std::int64_t whole = std::abs(f.num) / f.den, rest = std::abs(f.num) % f.den;
        return (f.num < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + u' ' + QString::number(rest) + u'/'
               + QString::number(f.den);
    }
    return QString::number(f.num) + u'/' + QString::number(f.den);
}

// x² is read as num/den, so √(num/den) = √(num·den)/den = k√m/den once the square factors k² are
// pulled out of num·den. For √8÷√6: x² = 4/3, num·den = 12 = 2²·3, giving k = 2, m = 3 and the
// result 2√3/3.
QString surdText(double x)
{
    const auto sq = recogniseFraction(x * x, 1000, 1e-11);
    if (!sq || sq->num <= 0 || sq->num > 1000000)
        return {};
    std::int64_t rest = sq->num * sq->den, k = 1;
    // Trial division by p². rest is at most 10⁶·1000, so p stays below about 31623.
    for (std::int64_t p = 2; p * p <= rest; ++p) {
        while (rest % (p * p) == 0) {
            rest /= p * p;
            k *= p;
        }
    }
    const std::int64_t m = rest;
    // m = 1 means x is rational, which the fraction step already covers.
    if (m <= 1 || m > 10000)
        return {};
    const std::int64_t g = gcd64(k, sq->den);
    const std::int64_t kk = k / g, dd = sq->den / g;
    const double value = static_cast<double>(kk) * std::sqrt(static_cast<double>(m)) / static_cast<double>(dd);
    // The reconstructed value must match |x| to a relative 1e-9, or a loose fraction match could
    // pass as a surd.
    if (std::fabs(value - std::fabs(x)) > 1e-9 * std::fabs(x))
        return {};
    QString s = x < 0 ? QStringLiteral("-") : QString();
    if (kk != 1)
        s += QString::number(kk);
    s += QStringLiteral("√") + QString::number(m);
    if (dd != 1)
        s += u'/' + QString::number(dd);
    return s;
}

QString piText(double x)
{
    // The denominator is at most 100 and the numerator at most 1000 in size. A coefficient of 1 is
    // left out, as in −3π/4.
    const auto f = recogniseFraction(x / M_PI, 100, 1e-12);
    if (!f || f->num == 0 || std::abs(f->num) > 1000)
        return {};
    QString s = f->num < 0 ? QStringLiteral("-") : QString();
    if (std::abs(f->num) != 1)
        s += QString::number(std::abs(f->num));
    s += QStringLiteral("π");
    if (f->den != 1)
        s += u'/' + QString::number(f->den);
    return s;
}

// (a + b√c)/d with small integers, reduced by their common divisor.
QString quadraticSurdText(double x)
{
    // Searches d = 1..12, then c over kSquareFree, then b = −24..24 (b ≠ 0), and needs a = x·d −
    // b√c to be an integer. For (1+√5)/2 this finds d = 2, c = 5, b = 1, a = 1.
    for (int d = 1; d <= 12; ++d) {
        for (int c : kSquareFree) {
            const double root = std::sqrt(static_cast<double>(c));
            for (int b = -24; b <= 24; ++b) {
                if (b == 0)
                    continue;
                const double a = x * d - b * root;
                const double ai = std::round(a);
                if (std::fabs(a - ai) > 1e-9 * std::max(1.0, std::fabs(a)))
                    continue;
                std::int64_t A = static_cast<std::int64_t>(ai), B = b, D = d;
                const std::int64_t g = gcd64(gcd64(A, B), D);
                A /= g;
                B /= g;
                D /= g;
                QString s = A != 0 ? QString::number(A) : QString();
                const QString coef = std::abs(B) == 1 ? QString() : QString::number(std::abs(B));
                s += (B < 0 ? QStringLiteral("-") : (A != 0 ? QStringLiteral("+") : QString())) + coef + QStringLiteral("√")
                     + QString::number(c);
                // Parentheses appear only when there is an integer part, so √5/2 gets none and
                // (1+√5)/2 does.
                return D == 1 ? s : (A != 0 ? u'(' + s + QStringLiteral(")/") : s + u'/') + QString::number(D);
            }
        }
    }
    return {};
}

} // namespace

// Fractions are tried before surds and π, so rational values never reach the surd searches.
QString exactForm(double x, FormatOptions options)
{
    if (!std::isfinite(x))
        return {};
    if (std::fabs(x) < kZeroDisplay)
        return QStringLiteral("0");
    if (std::fabs(x) > kIntegerOnlyAbove)
        return std::floor(x) == x && std::fabs(x) < kLargestShownInteger ? integerText(x) : QString();
    if (const auto f = recogniseFraction(x, kMaxFractionDen))
        return fractionText(*f, options.mixed);
    if (QString s = surdText(x); !s.isEmpty())
        return s;
    if (QString s = piText(x); !s.isEmpty())
        return s;
    if (options.surd)
        return quadraticSurdText(x);
    return {};
}

QString formatDecimal(double x, const CalcSetup& setup)
{
    const double a = std::fabs(x);
    if (a < kZeroDisplay)
        return QStringLiteral("0");
    // In Fix mode the setting holds for every value below 1e10. At 1e10 and above the output
    // switches to scientific form with the same number of decimals.
    if (setup.fixDecimals >= 0) {
        if (a >= 1e10)
            return scientific(x, setup.fixDecimals, false);
        return QString::number(x, 'f', setup.fixDecimals);
    }
    // Without Fix, values of 1e10 or more, or below 1e-9, use scientific form, and Norm 1 also
    // uses it below 0.01. So 0.005 shows as 5×10^-3 in Norm 1 and as 0.005 otherwise.
    if (a >= 1e10 || a < 1e-9 || (setup.norm == 1 && a < 0.01))
        return scientific(x, 9, true);
    return tenSignificant(x);
}

QString formatEngineering(double x, int shift)
{
    if (std::fabs(x) < kZeroDisplay)
        return QStringLiteral("0");
    // The exponent is rounded down to a multiple of 3 and then moved by 3·shift. For 12345:
    // floor(4.09/3)·3 = 3.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x)) / 3)) * 3 + 3 * shift;
    const double mantissa = x / std::pow(10.0, exponent);
    return tenSignificant(mantissa) + QStringLiteral("×10^") + QString::number(exponent);
}

QString formatReal(double x, const CalcSetup& setup, bool wantDecimal, FormatOptions options)
{
    if (setup.exactResult && !wantDecimal) {
        const QString exact = exactForm(x, options);
        if (!exact.isEmpty())
            return exact;
    }
    return formatDecimal(x, setup);
}

QString formatComplex(Complex z, const CalcSetup& setup, bool wantDecimal, FormatOptions options)
{
    if (isReal(z))
        return formatReal(z.real(), setup, wantDecimal, options);
    const double magnitude = std::abs(z);
    // The real part is left out when it is negligible next to |z|, so round-off in the real part
    // of a pure imaginary value never shows.
    const bool showReal = std::fabs(z.real()) >= 1e-12 * magnitude;
    const double im = std::fabs(z.imag());
    QString coef = formatReal(im, setup, wantDecimal, options);
    if (coef == QLatin1String("1"))
        coef.clear();
    else if (coef.contains(u'/') || coef.contains(u'+') || coef.contains(u'-'))
        coef = u'(' + coef + u')';
    else if (coef.contains(QStringLiteral("√")))
        coef += u' '; // "√3 i", not "√3i", which reads as √(3i)
    const QString imaginary = coef + u'i';
    if (!showReal)
        return (z.imag() < 0 ? QStringLiteral("-") : QString()) + imaginary;
    return formatReal(z.real(), setup, wantDecimal, options) + (z.imag() < 0 ? QStringLiteral(" - ") : QStringLiteral(" + "))
           + imaginary;
}

CalcDisplay displayValue(const CalcValue& value, const CalcSetup& setup, bool wantDecimal, FormatOptions options)
{
    const QString plain = formatValue(value, setup, wantDecimal, options);
    return {plain, richDisplayText(plain)};
}

// Vector and matrix entries go through formatReal, so they are shown as real numbers only.
QString formatValue(const CalcValue& value, const CalcSetup& setup, bool wantDecimal, FormatOptions options)
{
    if (const auto* z = std::get_if<Complex>(&value))
        return formatComplex(*z, setup, wantDecimal, options);
    if (const auto* v = std::get_if<CalcVector>(&value)) {
        QStringList items;
        for (int i = 0; i < v->size; ++i)
            items << formatReal(v->at[i], setup, wantDecimal, options);
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    const Matrix& m = std::get<Matrix>(value);
    QStringList rows;
    for (int i = 0; i < m.rows; ++i) {
        QStringList items;
        for (int j = 0; j < m.cols; ++j)
            items << formatReal(m.at[i][j], setup, wantDecimal, options);
        rows << u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    return u'[' + rows.join(QStringLiteral(", ")) + u']';
}

} // namespace brivo::mathtools
