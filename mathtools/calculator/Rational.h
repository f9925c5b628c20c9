// Exact fractions over 128-bit integers, for the exact roots of quadratics whose coefficients
// are small fractions (discriminants then stay far below the 128-bit range). Every step is
// checked: a result that would leave the range throws RationalOverflow, and the caller falls
// back to floating point.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace brivo::mathtools {

struct RationalOverflow {};

class Rational {
public:
    using Int = __int128;

    Rational(Int n = 0, Int d = 1) : m_num(n), m_den(d) { normalise(); }

    Int num() const { return m_num; }
    Int den() const { return m_den; }
    double toDouble() const { return static_cast<double>(m_num) / static_cast<double>(m_den); }
    bool isZero() const { return m_num == 0; }
    int sign() const { return m_num > 0 ? 1 : (m_num < 0 ? -1 : 0); }

    friend Rational operator+(const Rational& a, const Rational& b)
    {
        return {add(mul(a.m_num, b.m_den), mul(b.m_num, a.m_den)), mul(a.m_den, b.m_den)};
    }
    friend Rational operator-(const Rational& a, const Rational& b)
    {
        return {add(mul(a.m_num, b.m_den), negate(mul(b.m_num, a.m_den))), mul(a.m_den, b.m_den)};
    }
    friend Rational operator*(const Rational& a, const Rational& b) { return {mul(a.m_num, b.m_num), mul(a.m_den, b.m_den)}; }
    friend Rational operator/(const Rational& a, const Rational& b) { return {mul(a.m_num, b.m_den), mul(a.m_den, b.m_num)}; }
    Rational operator-() const { return {negate(m_num), m_den}; }

    static Int gcd(Int a, Int b)
    {
        a = a < 0 ? negate(a) : a;
        b = b < 0 ? negate(b) : b;
        while (b != 0) {
            const Int t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

    // Checked 128-bit steps.
    static Int mul(Int a, Int b)
    {
        Int r;
        if (__builtin_mul_overflow(a, b, &r))
            throw RationalOverflow{};
        return r;
    }
    static Int add(Int a, Int b)
    {
        Int r;
        if (__builtin_add_overflow(a, b, &r))
            throw RationalOverflow{};
        return r;
    }
    static Int negate(Int a)
    {
        Int r;
        if (__builtin_sub_overflow(Int(0), a, &r))
            throw RationalOverflow{};
        return r;
    }

    // v as a 64-bit integer, for printing.
    static long long toInt64(Int v)
    {
        if (v < std::numeric_limits<long long>::min() || v > std::numeric_limits<long long>::max())
            throw RationalOverflow{};
        return static_cast<long long>(v);
    }

private:
    void normalise()
    {
        if (m_den < 0) {
            m_den = negate(m_den);
            m_num = negate(m_num);
        }
        const Int g = gcd(m_num, m_den);
        if (g > 1) {
            m_num /= g;
            m_den /= g;
        }
    }

    Int m_num;
    Int m_den;
};

} // namespace brivo::mathtools
