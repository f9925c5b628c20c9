/*
 * Decides whether the relations a plane figure states hold on the coordinates its code compiles
 * to, and grades a whole figure. checkHolds looks up each point the relation names, fails as soon
 * as one is absent, and then tests the relation. Lengths and dot products use x, y and z, while
 * the cross products use only x and y. verifyFigure compiles the code once and can hand the
 * compiled model back. It then stops at the first failing stage, in this order: compile errors,
 * failed relations, missing named points, dropped intents.
 */
#include "figures/problem/FigureVerifier.h"

#include "figures/language/FigureCompiler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brivo::figures::problem {
namespace {

// Absolute-plus-relative tolerance shared by most relations. Outside, Distinct and NonCollinear
// use their own fixed bounds instead.
constexpr double kTolerance = 1e-6;

double len(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// The z component of the cross product: the signed doubled area on a and b in the xy plane. Its
// sign tells which side of a the vector b lies on.
double cross2(const Vec3& a, const Vec3& b) { return a.x * b.y - a.y * b.x; }

// The allowance grows with the magnitudes. Comparing 100 with 100.00005 allows 1e-6*(1+200)≈2e-4,
// so the two count as equal, while near zero the allowance stays close to 1e-6.
bool near(double a, double b) { return std::abs(a - b) <= kTolerance * (1 + std::abs(a) + std::abs(b)); }

} // namespace

bool checkHolds(const GeometryCheck& c, const CompiledFigure& f)
{
    // Points are gathered in the order of c.p. Each case below indexes p by position, so c.p must
    // list at least as many points as its kind reads.
    std::vector<Vec3> p;
    for (const QString& n : c.p) {
        const auto v = f.point(n);
        if (!v)
            return false;
        p.push_back(*v);
    }
    using K = GeometryCheck::Kind;
    switch (c.kind) {
    case K::Midpoint: {
        // p[0] must lie near the average of p[1] and p[2]. The allowance scales with the segment,
        // so a segment of length 10 allows 1.1e-5.
        const Vec3 m{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, (p[1].z + p[2].z) / 2};
        return len(sub(p[0], m)) <= kTolerance * (1 + len(sub(p[1], p[2])));
    }
    case K::OnLine: {
        const Vec3 d = sub(p[2], p[1]);
        const double l = len(d);
        // |cross|/l is the distance of p[0] from the line p[1]p[2]. A base of nearly zero length
        // never holds.
        return l > kTolerance && std::abs(cross2(sub(p[0], p[1]), d)) / l <= kTolerance * (1 + l);
    }
    case K::Perpendicular:
    case K::Parallel: {
        const Vec3 u = sub(p[1], p[0]), v = sub(p[3], p[2]);
        const double lu = len(u), lv = len(v);
        // With a zero-length vector there is no direction to compare. Only Perpendicular holds
        // then, and only when the first pair coincides while the second is a real line: a foot
        // lying on the line itself.
        if (lu < kTolerance || lv < kTolerance)
            return c.kind == K::Perpendicular && lu < kTolerance && lv > kTolerance;   // a foot on the line itself
        // Dividing by both lengths turns the dot into a cosine and the cross into a sine. The test
        // therefore does not depend on how long the segments are.
        return c.kind == K::Perpendicular ? std::abs(dot(u, v)) / (lu * lv) <= kTolerance
                                          : std::abs(cross2(u, v)) / (lu * lv) <= kTolerance;
    }
    case K::EqualLength:
        return near(len(sub(p[1], p[0])), len(sub(p[3], p[2])));
    case K::Outside:
        // p[0] must be farther from p[1] than p[2] is, by more than 0.1%. With p[2] at distance 5,
        // p[0] needs a distance above 5.005.
        return len(sub(p[0], p[1])) > len(sub(p[2], p[1])) * (1 + 1e-3);
    case K::Distinct:
        return len(sub(p[0], p[1])) > 1e-6;
    case K::NonCollinear: {
        // The area divided by the product of the two sides is the sine of the angle at p[0], and
        // the relation holds only above 1e-6. If either side nearly vanishes, scale falls under
        // 1e-12 and the relation fails.
        const double area = std::abs(cross2(sub(p[1], p[0]), sub(p[2], p[0])));
        const double scale = len(sub(p[1], p[0])) * len(sub(p[2], p[0]));
        return scale > 1e-12 && area > 1e-6 * scale;
    }
    case K::BisectorRatio: {
        // Angle-bisector ratio: p[0]p[2]/p[0]p[3] must equal p[1]p[2]/p[1]p[3]. For example, sides
        // 3 and 6 from p[1] need distances in the ratio 0.5.
        const double b = len(sub(p[2], p[1])), a = len(sub(p[3], p[1]));
        const double d2 = len(sub(p[0], p[2])), d3 = len(sub(p[0], p[3]));
        return a > kTolerance && d3 > kTolerance && near(d2 / d3, b / a);
    }
    case K::Between:
    case K::OnRay: {
        const Vec3 d = sub(p[2], p[1]), q = sub(p[0], p[1]);
        const double l = len(d);
        // The same off-line test as OnLine. A degenerate base or a point off the line fails before
        // the parameter is read.
        if (l < kTolerance || std::abs(cross2(q, d)) / l > kTolerance * (1 + l))
            return false;
        // t places the projection of p[0] on p[1]→p[2]: 0 at p[1], 1 at p[2]. OnRay needs t>0 and
        // Between needs 0<t<1, with the endpoints themselves excluded by the tolerance.
        const double t = dot(q, d) / (l * l);
        return c.kind == K::OnRay ? t > kTolerance : t > kTolerance && t < 1 - kTolerance;
    }
    case K::OppositeSides: {
        const Vec3 d = sub(p[3], p[2]);
        // The two points lie on opposite sides of the line p[2]p[3] when their signed crosses
        // differ in sign. A point exactly on the line gives 0 and fails.
        return cross2(d, sub(p[0], p[2])) * cross2(d, sub(p[1], p[2])) < 0;
    }
    case K::Angle: {
        const Vec3 u = sub(p[0], p[1]), v = sub(p[2], p[1]);
        const double lu = len(u), lv = len(v);
        if (lu < kTolerance || lv < kTolerance)
            return false;
        // The clamp keeps rounding from pushing the cosine past ±1. The angle at p[1] is compared
        // by cosine with c.value in degrees, so 90 compares against 0.
        const double cosine = std::clamp(dot(u, v) / (lu * lv), -1.0, 1.0);
        return std::abs(cosine - std::cos(c.value * std::numbers::pi / 180)) <= kTolerance;
    }
    case K::EqualPower: {
        // Power of p[0] with respect to the circle centred at o through rim. Equal powers for
        // circle (p[1] through p[2]) and circle (p[3] through p[4]) put p[0] on their radical
        // axis. The allowance scales with the squared distances to both centres.
        auto power = [&](const Vec3& o, const Vec3& rim) {
            const double r = len(sub(rim, o)), d = len(sub(p[0], o));
            return d * d - r * r;
        };
        const double scale = 1 + len(sub(p[0], p[1])) * len(sub(p[0], p[1])) + len(sub(p[0], p[3])) * len(sub(p[0], p[3]));
        return std::abs(power(p[1], p[2]) - power(p[3], p[4])) <= kTolerance * scale;
    }
    }
    return false;
}

Verification verifyFigure(const PlaneFigure& figure, const QStringList& namedPoints, CompiledFigure* compiledOut)
{
    Verification v;
    // The model is copied out before any early return, so a caller sees it even when compilation
    // failed.
    const CompiledFigure compiled = compileFigureCode(figure.code());
    if (compiledOut)
        *compiledOut = compiled;
    if (!compiled.errs.empty()) {
        v.reason = QStringLiteral("transpile-fail");
        v.detail = compiled.errorTexts().join(u'\n');
        return v;
    }
    // Every check is evaluated, so failed lists all of them, while detail names only the first
    // one's subject.
    for (const GeometryCheck& c : figure.checks)
        if (!checkHolds(c, compiled))
            v.failed.push_back(c);
    if (!v.failed.empty()) {
        v.reason = QStringLiteral("verify-fail");
        v.detail = v.failed.front().subject;
        return v;
    }
    for (const QString& n : namedPoints)
        if (!compiled.pts.contains(n))
            v.missing << n;
    if (!v.missing.isEmpty()) {
        v.reason = QStringLiteral("named-missing");
        v.detail = v.missing.join(QStringLiteral(", "));
        return v;
    }
    // Names whose defining intent was dropped fail the figure only after the geometry and the
    // named points have passed.
    if (!figure.droppedNames.isEmpty()) {
        v.reason = QStringLiteral("intent-dropped");
        v.detail = figure.droppedNames.join(QStringLiteral(", "));
        return v;
    }
    v.ok = true;
    return v;
}

} // namespace brivo::figures::problem
