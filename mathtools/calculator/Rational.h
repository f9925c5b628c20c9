// Exact fractions over 128-bit integers, for the exact roots of quadratics whose coefficients
// are small fractions (discriminants then stay far below the 128-bit range).
#pragma once

#include <cstdint>
#include <cstdlib>

namespace brivo::mathtools {

class Rational {
public:
    using Int = __int128;

    Rational(Int n = 0, Int d = 1) : m_num(n), m_den(d) { normalise(); }

    Int num() const { return m_num; }
    Int den() const { return m_den; }
    double toDouble() const { return static_cast<double>(m_num) / static_cast<double>(m_den); }
    bool isZero() const { return m_num == 0; }
    int sign() const { return m_num > 0 ? 1 : (m_num < 0 ? -1 : 0); }

    friend Rational operator+(const Rational& a, const Rational& b) { return {a.m_num * b.m_den + b.m_num * a.m_den, a.m_den * b.m_den}; }
    friend Rational operator-(const Rational& a, const Rational& b) { return {a.m_num * b.m_den - b.m_num * a.m_den, a.m_den * b.m_den}; }
    friend Rational operator*(const Rational& a, const Rational& b) { return {a.m_num * b.m_num, a.m_den * b.m_den}; }
    friend Rational operator/(const Rational& a, const Rational& b) { return {a.m_num * b.m_den, a.m_den * b.m_num}; }
    Rational operator-() const { return {-m_num, m_den}; }

    static Int gcd(Int a, Int b)
    {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const Int t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

private:
    void normalise()
    {
        if (m_den < 0) {
            m_den = -m_den;
            m_num = -m_num;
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
