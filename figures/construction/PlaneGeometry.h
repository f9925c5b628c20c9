// Small plane geometry on QPointF shared by the evaluator, the verifier and the code writer.
// Every function that can fail returns nothing rather than a NaN.
#pragma once

#include <QPointF>

#include <array>
#include <cmath>
#include <optional>

namespace brivo::figures::construction::geo {

inline double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}
inline double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}
inline double length(QPointF a)
{
    return std::hypot(a.x(), a.y());
}
inline double dist(QPointF a, QPointF b)
{
    return length(b - a);
}
inline QPointF turn(QPointF d)
{
    return {-d.y(), d.x()};
} // by 90° counter-clockwise
inline bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

inline std::optional<QPointF> unit(QPointF d)
{
    const double l = length(d);
    if (!(l > 1e-12) || !std::isfinite(l))
        return std::nullopt;
    return d / l;
}

inline QPointF foot(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    return a + d * (dot(p - a, d) / dot(d, d));
}

/// Parameter of the projection of p on a→b (0 at a, 1 at b).
inline double parameter(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    return dot(p - a, d) / dot(d, d);
}

inline double lineDistance(QPointF p, QPointF a, QPointF b)
{
    return std::abs(cross(b - a, p - a)) / dist(a, b);
}

inline std::optional<QPointF> lineLine(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const QPointF u = b - a, v = d - c;
    const double den = cross(u, v);
    if (den * den <= 1e-9 * dot(u, u) * dot(v, v) || dot(u, u) < 1e-18 || dot(v, v) < 1e-18)
        return std::nullopt;
    return a + u * (cross(c - a, v) / den);
}

/// Both meetings of line a→b with circle (o, r), in order along a→b.
inline std::optional<std::array<QPointF, 2>> lineCircle(QPointF a, QPointF b, QPointF o, double r)
{
    const QPointF d = b - a, f = a - o;
    const double A = dot(d, d), B = 2 * dot(f, d), C = dot(f, f) - r * r;
    const double disc = B * B - 4 * A * C;
    if (A < 1e-18 || disc < -1e-5 || !(r > 0))
        return std::nullopt;
    const double s = std::sqrt(std::max(0.0, disc));
    return std::array<QPointF, 2>{a + d * ((-B - s) / (2 * A)), a + d * ((-B + s) / (2 * A))};
}

/// Both meetings of two circles; the first on the left of o1 → o2.
inline std::optional<std::array<QPointF, 2>> circleCircle(QPointF o1, double r1, QPointF o2, double r2)
{
    const double d = dist(o1, o2);
    if (d < 1e-9 || d > r1 + r2 + 1e-4 || d < std::abs(r1 - r2) - 1e-4)
        return std::nullopt;
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const QPointF u = (o2 - o1) / d;
    const QPointF m = o1 + u * a;
    return std::array<QPointF, 2>{m + turn(u) * h, m - turn(u) * h};
}

inline std::optional<QPointF> circumcentre(QPointF a, QPointF b, QPointF c)
{
    const double d = 2 * cross(b - a, c - a);
    if (std::abs(d) <= 1e-12 * std::max(1.0, dot(b - a, b - a) * dot(c - a, c - a)))
        return std::nullopt;
    const QPointF ab = b - a, ac = c - a;
    const double ab2 = dot(ab, ab), ac2 = dot(ac, ac);
    return a + QPointF(ac.y() * ab2 - ab.y() * ac2, ab.x() * ac2 - ac.x() * ab2) / d;
}

inline bool collinear(QPointF a, QPointF b, QPointF c)
{
    return std::abs(cross(b - a, c - a)) <= 1e-9 * std::max(1.0, dist(a, b) * dist(a, c));
}

} // namespace brivo::figures::construction::geo
