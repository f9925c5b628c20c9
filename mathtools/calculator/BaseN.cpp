// Arithmetic runs on 64-bit integers: decimal results must fit in 32 bits (else a math
// failure), the other bases wrap to 32-bit two's complement as the display does.
#include "mathtools/calculator/BaseN.h"

namespace brivo::mathtools {
namespace {

// Caps how deep unary() may recurse; parenthesised groups reach unary again through primary, so
// they count too, and exceeding the cap is a Syntax error.
constexpr int kMaxBaseNDepth = 100;

// Recursive descent with one method per precedence level. It keeps a reference to the token list,
// which evaluateBaseN holds alive for the parser's lifetime.
class BaseNParser {
public:
    BaseNParser(const QStringList& t, NumberBase base) : m_t(t), m_base(base) {}

    std::int64_t run()
    {
        const std::int64_t v = logic();
        // Leftover tokens, such as a stray ")" at the top level, leave m_i short of the end and
        // give a Syntax error.
        if (m_i != m_t.size())
            failWith(CalcError::Syntax);
        return v;
    }

private:
    // At the end of input this returns an empty string, which matches no operator and ends every
    // loop.
    QString peek() const { return m_i < m_t.size() ? m_t[m_i] : QString(); }

    // Decimal values must fit in int32 or fail with Math; other bases keep the low 32 bits,
    // sign-extended. For example, in Hex 7FFFFFFF + 1 becomes -2147483648, while in Dec the same
    // sum fails.
    std::int64_t fit(std::int64_t v) const
    {
        if (m_base == NumberBase::Dec) {
            if (v < INT32_MIN || v > INT32_MAX)
                failWith(CalcError::Math);
            return v;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFFLL));
    }

    std::int64_t logic()
    {
        std::int64_t l = conjunction();
        while (peek() == QLatin1String("or") || peek() == QLatin1String("xor") || peek() == QLatin1String("xnor")) {
            const QString op = m_t[m_i++];
            const std::int64_t r = conjunction();
            // xnor is the complement of xor; both operands are already fitted, so ~ on the 64-bit
            // value stays inside the int32 range before fit.
            l = op == QLatin1String("or") ? (l | r) : op == QLatin1String("xor") ? (l ^ r) : ~(l ^ r);
            l = fit(l);
        }
        return l;
    }

    std::int64_t conjunction()
    {
        std::int64_t l = sum();
        while (peek() == QLatin1String("and")) {
            ++m_i;
            l = fit(l & sum());
        }
        return l;
    }

    std::int64_t sum()
    {
        std::int64_t l = product();
        while (peek() == QLatin1String("+") || peek() == QLatin1String("-")) {
            const bool plus = m_t[m_i++] == QLatin1String("+");
            const std::int64_t r = product();
            l = fit(plus ? l + r : l - r);
        }
        return l;
    }

    std::int64_t product()
    {
        std::int64_t l = unary();
        while (peek() == QStringLiteral("×") || peek() == QStringLiteral("÷")) {
            const bool times = m_t[m_i++] == QStringLiteral("×");
            const std::int64_t r = unary();
            // Division by zero is rejected before the divide.
            if (!times && r == 0)
                failWith(CalcError::Math);
            // In Dec, -2147483648 ÷ -1 gives 2147483648, which fit rejects with Math; in other
            // bases it wraps back to -2147483648.
            l = fit(times ? l * r : l / r); // ÷ truncates towards zero
        }
        return l;
    }

    std::int64_t unary()
    {
        // failWith raises CalcFailure, so a failing path never reaches the decrement; the counter
        // matters only within a single run.
        if (++m_depth > kMaxBaseNDepth)
            failWith(CalcError::Syntax);
        std::int64_t v;
        if (peek() == QLatin1String("-")) {
            ++m_i;
            v = fit(-unary());
        } else {
            v = primary();
        }
        --m_depth;
        return v;
    }

    std::int64_t group()
    {
        const std::int64_t v = logic();
        if (peek() == QLatin1String(")"))
            ++m_i;
        else if (m_i != m_t.size())
            failWith(CalcError::Syntax);
        return v;
    }

    std::int64_t primary()
    {
        const QString t = peek();
        if (t.isEmpty())
            failWith(CalcError::Syntax);
        if (t == QLatin1String("(")) {
            ++m_i;
            return group();
        }
        if (t == QLatin1String("Not(") || t == QLatin1String("Neg(")) {
            ++m_i;
            const std::int64_t v = group();
            return fit(t == QLatin1String("Not(") ? ~v : -v);
        }
        // The enum values are the radices themselves (Dec = 10 and so on), so the cast gives the
        // digit base.
        int radix = static_cast<int>(m_base);
        // A prefix token overrides the radix for the next literal only; in Dec mode, "h", "F", "F"
        // reads as 255.
        if (t == QLatin1String("d") || t == QLatin1String("h") || t == QLatin1String("b") || t == QLatin1String("o")) {
            radix = t == QLatin1String("d") ? 10 : t == QLatin1String("h") ? 16 : t == QLatin1String("b") ? 2 : 8;
            ++m_i;
        }
        std::int64_t v = 0;
        int digits = 0;
        // Digits arrive one per token; the literal ends at the first token that is not a single
        // 0–9 or A–F, and lower-case letters are not digits.
        while (m_i < m_t.size() && m_t[m_i].size() == 1) {
            const QChar c = m_t[m_i][0];
            int d = -1;
            if (c >= u'0' && c <= u'9')
                d = c.unicode() - '0';
            else if (c >= u'A' && c <= u'F')
                d = c.unicode() - 'A' + 10;
            else
                break;
            // A digit outside the radix, such as "2" in Bin, is a Syntax error, not the end of the
            // literal.
            if (d >= radix)
                failWith(CalcError::Syntax);
            v = v * radix + d;
            // Checked after every digit, so the value never passes 32 unsigned bits; FFFFFFFF is
            // allowed but a ninth hex digit 1 is not.
            if (v > 0xFFFFFFFFLL)
                failWith(CalcError::Math);
            ++m_i;
            ++digits;
        }
        if (digits == 0)
            failWith(CalcError::Syntax);
        // A literal of another base is read as its 32-bit pattern; decimal literals as numbers.
        return radix == 10 ? fit(v) : fit(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }

    const QStringList& m_t;
    NumberBase m_base;
    qsizetype m_i = 0;
    int m_depth = 0;
};

} // namespace

std::int32_t evaluateBaseN(const QStringList& tokens, NumberBase base)
{
    if (tokens.isEmpty())
        failWith(CalcError::Syntax);
    // Every path through the parser returns a fitted value, so the cast to int32 keeps it
    // unchanged.
    return static_cast<std::int32_t>(BaseNParser(tokens, base).run());
}

QString formatBaseN(std::int32_t value, NumberBase base)
{
    // Reading the bits as unsigned shows negative values in two's complement: -1 is FFFFFFFF in
    // Hex.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (base) {
    case NumberBase::Dec:
        return QString::number(value);
    case NumberBase::Hex:
        return QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
    case NumberBase::Oct:
        // Eleven octal digits cover 32 bits, so -1 shows as 37777777777.
        return QStringLiteral("%1").arg(bits, 11, 8, QLatin1Char('0'));
    case NumberBase::Bin: {
        const QString all = QStringLiteral("%1").arg(bits, 32, 2, QLatin1Char('0'));
        // For example, 5 shows as 00000000 00000000 00000000 00000101.
        return all.mid(0, 8) + u' ' + all.mid(8, 8) + u' ' + all.mid(16, 8) + u' ' + all.mid(24, 8);
    }
    }
    // Reached only for a NumberBase value outside the four listed cases.
    return QString::number(value);
}

} // namespace brivo::mathtools
