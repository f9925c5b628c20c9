#include "common/EcmaNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace brivo {
namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether out-of-range decimal text lies above the doubles (rather than below them): the
// power of ten of its first significant digit is positive. Exponents of any length saturate.
bool magnitudeAboveOne(const char* p, const char* end)
{
    long long place = -1; // power of ten of the first significant digit, before the exponent
    bool seen = false;
    long long digitsBefore = 0;
    for (; p < end && isAsciiDigit(*p); ++p) {
        if (seen || *p != '0') {
            seen = true;
            ++digitsBefore;
        }
    }
    if (seen) {
        place = digitsBefore - 1;
    } else if (p < end && *p == '.') {
        long long zeros = 0;
        for (++p; p < end && *p == '0'; ++p)
            ++zeros;
        place = -(zeros + 1);
    }
    while (p < end && *p != 'e' && *p != 'E')
        ++p;
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        for (; p < end && isAsciiDigit(*p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1LL << 40);
        if (negative)
            exponent = -exponent;
    }
    place = std::clamp(place, -(1LL << 40), 1LL << 40);
    return place + exponent > 0;
}

} // namespace

bool readDecimalNumber(const char* begin, const char* end, double& out)
{
    const bool negative = begin < end && *begin == '-';
    const auto res = std::from_chars(begin, end, out);
    if (res.ptr != end)
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        out = magnitudeAboveOne(begin + (negative ? 1 : 0), end) ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            out = -out;
        return true;
    }
    return res.ec == std::errc() && std::isfinite(out); // "inf" and "nan" are not numbers here
}

int formatEcmaNumber(char* buf, double d)
{
    char* w = buf;
    if (!std::isfinite(d)) {
        std::memcpy(w, "null", 4);
        return 4;
    }
    if (d == 0) {
        *w = '0'; // also -0
        return 1;
    }
    if (d < 0) {
        *w++ = '-';
        d = -d;
    }
    // Whole numbers below 2^53 are common (times, counts, most coordinates): print them directly.
    if (d < 9007199254740992.0 && d == std::floor(d)) {
        auto r = std::to_chars(w, buf + 32, static_cast<long long>(d));
        return int(r.ptr - buf);
    }
    // Shortest round-trip digits in scientific form: "d.ddde±XX".
    char sci[40];
    auto res = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific);
    char* e = std::find(sci, res.ptr, 'e');
    int exp10 = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exp10);
    char digits[24];
    int k = 0;
    for (char* c = sci; c < e; ++c)
        if (*c != '.')
            digits[k++] = *c;
    const int n = exp10 + 1; // the decimal point sits after n digits

    if (k <= n && n <= 21) {
        std::memcpy(w, digits, size_t(k));
        w += k;
        std::memset(w, '0', size_t(n - k));
        w += n - k;
    } else if (0 < n && n <= 21) {
        std::memcpy(w, digits, size_t(n));
        w += n;
        *w++ = '.';
        std::memcpy(w, digits + n, size_t(k - n));
        w += k - n;
    } else if (-6 < n && n <= 0) {
        *w++ = '0';
        *w++ = '.';
        std::memset(w, '0', size_t(-n));
        w += -n;
        std::memcpy(w, digits, size_t(k));
        w += k;
    } else {
        *w++ = digits[0];
        if (k > 1) {
            *w++ = '.';
            std::memcpy(w, digits + 1, size_t(k - 1));
            w += k - 1;
        }
        *w++ = 'e';
        *w++ = n - 1 >= 0 ? '+' : '-';
        auto r = std::to_chars(w, buf + 32, std::abs(n - 1));
        w = r.ptr;
    }
    return int(w - buf);
}

void appendEcmaNumber(QByteArray& out, double d)
{
    char buf[32];
    out.append(buf, formatEcmaNumber(buf, d));
}

QString ecmaNumberText(double d)
{
    QByteArray out;
    appendEcmaNumber(out, d);
    return QString::fromLatin1(out);
}

} // namespace brivo
