// A double-precision 3D vector in model units (z up). Figures need the full double range:
// the construction thresholds go down to 1e-12.
#pragma once

#include <cmath>

namespace brivo::figures {

// A plain value type with no tolerance anywhere. Every near-zero test belongs to the caller.
struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
    friend Vec3 operator*(double k, Vec3 a) { return a * k; }
    friend Vec3 operator/(Vec3 a, double k) { return {a.x / k, a.y / k, a.z / k}; }
    // Defaulted comparison is exact componentwise equality, so (0.1 + 0.2, 0, 0) differs from
    // (0.3, 0, 0).
    friend bool operator==(Vec3 a, Vec3 b) = default;

    double dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // Right-handed: x cross y gives z.
    Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double norm2() const { return dot(*this); }
    double norm() const { return std::sqrt(norm2()); }
    Vec3 normalized() const
    {
        const double n = norm();
        // A zero vector normalises to zero instead of dividing by zero, so callers must check for
        // it themselves.
        return n > 0 ? *this / n : Vec3{};
    }
    // Fails on any NaN or infinity in any component.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

inline double distance(Vec3 a, Vec3 b)
{
    return (a - b).norm();
}

} // namespace brivo::figures
