#include "common/EcmaNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace brivo {

void appendEcmaNumber(QByteArray& out, double d)
{
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    if (d == 0) {
        out.append('0');        // also -0
        return;
    }
    if (d < 0) {
        out.append('-');
        d = -d;
    }
    // Shortest round-trip digits in scientific form: "d.ddde±XX".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    *res.ptr = '\0';
    char* e = std::strchr(buf, 'e');
    const int exp10 = std::atoi(e + 1);
    char digits[32];
    int k = 0;
    for (char* c = buf; c < e; ++c)
        if (*c != '.')
            digits[k++] = *c;
    const int n = exp10 + 1;    // the decimal point sits after n digits

    if (k <= n && n <= 21) {
        out.append(digits, k);
        out.append(QByteArray(n - k, '0'));
    } else if (0 < n && n <= 21) {
        out.append(digits, n);
        out.append('.');
        out.append(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        out.append("0.");
        out.append(QByteArray(-n, '0'));
        out.append(digits, k);
    } else {
        out.append(digits[0]);
        if (k > 1) {
            out.append('.');
            out.append(digits + 1, k - 1);
        }
        out.append('e');
        out.append(n - 1 >= 0 ? '+' : '-');
        out.append(QByteArray::number(std::abs(n - 1)));
    }
}

QString ecmaNumberText(double d)
{
    QByteArray out;
    appendEcmaNumber(out, d);
    return QString::fromLatin1(out);
}

} // namespace brivo
