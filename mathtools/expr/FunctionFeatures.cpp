/*
 * Finds local extrema and vertical, horizontal and oblique asymptotes of a compiled function by
 * scanning the x window on a grid of 503 equal intervals. For each interval, run samples both ends
 * and the midpoint. It hands these to a pole test, which refines a suspected pole by bisection or
 * ternary search. It also watches the central-difference derivative for a sign change, which it
 * bisects to an extremum. After the scan, the behaviour at x = 500, 1000 and 2000 gives a
 * horizontal or oblique asymptote. Everything accumulates in one FunctionFeatures held by
 * Analysis, and the asymptote step reads the vertical asymptotes found during the scan.
 */
#include "mathtools/expr/FunctionFeatures.h"

#include <algorithm>
#include <cmath>

namespace brivo::mathtools {
namespace {

constexpr int kIntervals = 503; // prime: grid points rarely land on the simple fractions where poles lie
constexpr double kPoleProbe = 1e-5;
// A refined pole counts only if f beside it exceeds this many window heights; with y in [-5, 5]
// that is |f| > 150.
constexpr double kPoleHeightSpans = 15.0;

double roundTo(double v, double scale)
{
    // Rounds half up to steps of 1/scale, e.g. roundTo(2.3456, 100) = floor(235.06) / 100 = 2.35.
    return std::floor(v * scale + 0.5) / scale;
}

double reportCoordinate(double v)
{
    // Values within 1e-4 of zero are reported as exactly 0; all others are rounded to two
    // decimals.
    return std::fabs(v) < 1e-4 ? 0.0 : roundTo(v, 100);
}

class Analysis {
public:
    // For x in [-5, 5] the grid step is 10/503 ≈ 0.0199, and the derivative step is 4% of that, ≈
    // 0.0008, but never below 1e-6. The y span is floored at 1 so that the thresholds scaled by it
    // stay positive.
    Analysis(const ExpressionProgram& f, double xMin, double xMax, double yMin, double yMax)
        : m_f(f), m_xMin(xMin), m_xMax(xMax), m_yMin(yMin), m_yMax(yMax), m_dx((xMax - xMin) / kIntervals),
          m_h(std::max(1e-6, 0.04 * m_dx)), m_ySpan(std::max(1.0, yMax - yMin))
    {
    }

    FunctionFeatures run()
    {
        // Seeds the sign comparison, so each interval compares the derivative at its left end with
        // the one at its right end.
        double prevD = derivative(m_xMin);
        for (int i = 1; i <= kIntervals; ++i) {
            // Computing x from i, rather than adding m_dx repeatedly, keeps rounding from drifting
            // and lands the last point on xMax.
            const double x = m_xMin + i * m_dx;
            const double xl = x - m_dx;
            const double d = derivative(x);
            const double yl = f(xl), yr = f(x), ym = f((xl + x) / 2);
            checkPole(xl, x, yl, yr, ym);
            // Only a strict sign at the left end counts, so a zero previous derivative starts
            // nothing. An undefined midpoint skips the interval, leaving it to the pole test.
            if (std::isfinite(prevD) && std::isfinite(d) && std::isfinite(ym) && ((prevD > 0 && d <= 0) || (prevD < 0 && d >= 0)))
                checkExtremum(xl, x, prevD);
            prevD = d;
        }
        // Must follow the scan, because it suppresses a line-shaped result only when no vertical
        // asymptote was found.
        findAsymptoteAtInfinity();
        // Extrema were appended in grid order, so truncation keeps the leftmost eight.
        if (m_out.extrema.size() > static_cast<size_t>(kMaxReportedFeatures))
            m_out.extrema.resize(kMaxReportedFeatures);
        return m_out;
    }

private:
    double f(double x) const { return m_f.evaluate(x); }

    double derivative(double x) const
    {
        const double a = f(x + m_h), b = f(x - m_h);
        // NaN whenever either side is undefined, which makes the sign test in run skip that
        // interval.
        return std::isfinite(a) && std::isfinite(b) ? (a - b) / (2 * m_h) : NAN;
    }

    void checkPole(double xl, double x, double yl, double yr, double ym)
    {
        const bool finiteEnds = std::isfinite(yl) && std::isfinite(yr);
        // Odd pole: finite ends of opposite sign that differ by more than 1.2 spans, i.e. more
        // than 12 for y in [-5, 5]. Even pole: an undefined midpoint, or a midpoint beyond 2.5
        // spans and 1.6 times the larger end.
        const bool odd = finiteEnds && yl * yr < 0 && std::fabs(yl - yr) > 1.2 * m_ySpan;
        const bool even =
            !std::isfinite(ym)
            || (finiteEnds && std::fabs(ym) > 2.5 * m_ySpan && std::fabs(ym) > 1.6 * std::max(std::fabs(yl), std::fabs(yr)));
        if (!odd && !even)
            return;
        const double xr = odd ? bisectOddPole(xl, x) : searchEvenPole(xl, x);
        // The evaluator reports infinities as undefined, so only the probes beside xr decide;
        // a point where f is merely undefined (√x left of 0) is no pole.
        const double l = std::fabs(f(xr - kPoleProbe)), r = std::fabs(f(xr + kPoleProbe));
        const bool pole =
            (std::isfinite(l) && l > kPoleHeightSpans * m_ySpan) || (std::isfinite(r) && r > kPoleHeightSpans * m_ySpan);
        // Poles within 0.4 grid steps of the window edges are dropped.
        if (!pole || xr <= m_xMin + 0.4 * m_dx || xr >= m_xMax - 0.4 * m_dx)
            return;
        auto& list = m_out.verticalAsymptotes;
        if (list.size() >= static_cast<size_t>(kMaxReportedFeatures))
            return;
        // Duplicates are judged on rounded positions within 2.5% of the window width, 0.25 for a
        // width of 10.
        const double gap = 0.025 * (m_xMax - m_xMin);
        const double reported = reportCoordinate(xr);
        if (std::any_of(list.begin(), list.end(), [&](double v) { return std::fabs(v - reported) < gap; }))
            return;
        list.push_back(reported);
    }

    // Halves 26 times, keeping the half where f changes sign relative to f(a), so a 0.0199
    // interval shrinks to about 3e-10. An undefined midpoint is taken as the pole at once.
    double bisectOddPole(double a, double b) const
    {
        for (int i = 0; i < 26; ++i) {
            const double m = (a + b) / 2;
            const double fm = f(m);
            if (!std::isfinite(fm)) {
                a = b = m;
                break;
            }
            const double fa = f(a);
            if (std::isfinite(fa) && fa * fm <= 0)
                b = m;
            else
                a = m;
        }
        return (a + b) / 2;
    }

    // Ternary search for the peak of |f|, discarding the third on the smaller side. 24 rounds
    // shrink the interval by (2/3)^24 ≈ 6e-5; an undefined probe ends the search there.
    double searchEvenPole(double a, double b) const
    {
        for (int i = 0; i < 24; ++i) {
            const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            const double f1 = std::fabs(f(m1));
            if (!std::isfinite(f1)) {
                a = b = m1;
                break;
            }
            const double f2 = std::fabs(f(m2));
            if (!std::isfinite(f2)) {
                a = b = m2;
                break;
            }
            if (f1 < f2)
                a = m1;
            else
                b = m2;
        }
        return (a + b) / 2;
    }

    void checkExtremum(double a, double b, double da)
    {
        for (int i = 0; i < 22; ++i) {
            const double m = (a + b) / 2;
            const double dm = derivative(m);
            if (!std::isfinite(dm))
                break;
            // Keeps the half whose derivative sign differs from da, and moves da along with a so
            // the test always compares against the current left end.
            if (da * dm <= 0) {
                b = m;
            } else {
                a = m;
                da = dm;
            }
        }
        const double xm = (a + b) / 2;
        // Neighbours half a grid step away classify the point and reject unsuitable ones.
        const double v = f(xm), vl = f(xm - m_dx / 2), vr = f(xm + m_dx / 2);
        if (!std::isfinite(v) || !std::isfinite(vl) || !std::isfinite(vr) || v < m_yMin || v > m_yMax)
            return;
        // Rejects a jump of a quarter span or more beside the point, as near a pole, and also
        // rejects a point with both neighbours within 1e-6, as flat.
        if (std::fabs(v - vl) >= 0.25 * m_ySpan || (std::fabs(v - vl) <= 1e-6 && std::fabs(v - vr) <= 1e-6))
            return;
        Extremum e;
        // A maximum must be strictly above its left neighbour and at least its right; a minimum
        // mirrors this; any other shape is dropped.
        if (v > vl && v >= vr)
            e.type = Extremum::Type::Max;
        else if (v < vl && v <= vr)
            e.type = Extremum::Type::Min;
        else
            return;
        e.x = reportCoordinate(xm);
        e.y = reportCoordinate(v);
        // Duplicates are judged on rounded x within 2% of the window width.
        const double gap = 0.02 * (m_xMax - m_xMin);
        if (std::any_of(m_out.extrema.begin(), m_out.extrema.end(),
                        [&](const Extremum& o) { return std::fabs(o.x - e.x) < gap; }))
            return;
        m_out.extrema.push_back(e);
    }

    // Solves a·x + b + c/x = f at x = 500, 1000, 2000 for (a, b).
    static std::pair<double, double> fitLineWithTail(double f500, double f1000, double f2000)
    {
        const double xs[3] = {500, 1000, 2000};
        const double fs[3] = {f500, f1000, f2000};
        auto det3 = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                   + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        double m[3][3], ma[3][3], mb[3][3];
        for (int i = 0; i < 3; ++i) {
            const double row[3] = {xs[i], 1.0, 1.0 / xs[i]};
            for (int j = 0; j < 3; ++j)
                m[i][j] = ma[i][j] = mb[i][j] = row[j];
            // Cramer's rule: ma and mb are m with column 0 (for a) or column 1 (for b) replaced by
            // the samples, and each determinant is divided by det(m).
            ma[i][0] = fs[i];
            mb[i][1] = fs[i];
        }
        const double d = det3(m);
        return {det3(ma) / d, det3(mb) / d};
    }

    void findAsymptoteAtInfinity()
    {
        const double f500 = f(500), f1000 = f(1000), f2000 = f(2000);
        if (!std::isfinite(f500) || !std::isfinite(f1000) || !std::isfinite(f2000))
            return;
        // Secant slopes over [500, 1000] and [1000, 2000] must agree within 1e-3 and stay below
        // 20; x² gives 1500 and 3000 and is rejected.
        const double a1 = (f1000 - f500) / 500, a2 = (f2000 - f1000) / 1000;
        if (!(std::fabs(a1 - a2) < 1e-3 && std::fabs(a2) < 20))
            return;
        // Both intercepts use the later slope and must agree within 0.02.
        const double b1 = f1000 - 1000 * a2, b2 = f2000 - 2000 * a2;
        if (!(std::fabs(b1 - b2) < 2e-2))
            return;
        // The samples say there is a line; fit f(x) = a·x + b + c/x through the three of them,
        // so the 1/x tail of a rational function does not leak into the line (1/x would
        // otherwise report y = 0.002, and (2x − 1)/(x − 1) y = 2.002).
        const auto [a, b] = fitLineWithTail(f500, f1000, f2000);
        // Coefficients below 1e-3 become 0; others are rounded to three decimals.
        const double slope = std::fabs(a) < 1e-3 ? 0.0 : roundTo(a, 1000);
        const double intercept = std::fabs(b) < 1e-3 ? 0.0 : roundTo(b, 1000);
        // Samples f at one fixed point off the far range; (x² − 4)/(x − 2) matches x + 2 there and
        // has no pole, so nothing is reported.
        const double probe = f(0.37);
        if (std::fabs(probe - (slope * 0.37 + intercept)) < 1e-4 && m_out.verticalAsymptotes.empty())
            return; // the function is that line itself
        // A horizontal asymptote is kept only inside the y window; an oblique one is always kept.
        if (slope == 0.0) {
            if (m_yMin <= intercept && intercept <= m_yMax)
                m_out.horizontalAsymptote = intercept;
        } else {
            m_out.obliqueAsymptote = ObliqueAsymptote{slope, intercept};
        }
    }

    const ExpressionProgram& m_f;
    double m_xMin, m_xMax, m_yMin, m_yMax;
    double m_dx, m_h, m_ySpan;
    FunctionFeatures m_out;
};

} // namespace

FunctionFeatures analyzeFunctionFeatures(const CompiledFunction& fn, double xMin, double xMax, double yMin, double yMax)
{
    // Returns no features for an invalid function or a window that is empty, reversed or not
    // finite; the y bounds are not checked.
    if (!fn.isValid() || !(xMax > xMin) || !std::isfinite(xMin) || !std::isfinite(xMax))
        return {};
    return Analysis(*fn.fn, xMin, xMax, yMin, yMax).run();
}

} // namespace brivo::mathtools
