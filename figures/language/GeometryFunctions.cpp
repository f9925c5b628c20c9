// The construction functions. Each checks its inputs so that no result is ever NaN or infinite.
#include "figures/language/GeometryFunctions.h"

#include "figures/language/FigureFault.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brivo::figures {
namespace {

using Args = std::vector<FigureValue>;

// This is compared against norm2, so two points closer than 1e-6 count as one.
constexpr double kCoincident2 = 1e-12; // squared length under which two points are one
constexpr double kMinGeometryRadius = 1e-9;

[[noreturn]] void failGeometry(const char* message)
{
    throw FigureFault{QString::fromUtf8(message)};
}

Vec3 pt(const Args& a, size_t i)
{
    if (!a[i].isPoint)
        failGeometry("Sai loại đối số");
    return a[i].pt;
}

double num(const Args& a, size_t i)
{
    if (a[i].isPoint)
        failGeometry("Sai loại đối số");
    return a[i].num;
}

// A radius written as a number, or as a point whose distance from the centre is the radius.
double radius(const Args& a, size_t i, Vec3 centre)
{
    const double r = a[i].isPoint ? distance(a[i].pt, centre) : a[i].num;
    // Written as !(r > min) so that a NaN radius fails as well. A rim point placed at the centre
    // gives 0 and fails.
    if (!(r > kMinGeometryRadius))
        failGeometry("Bán kính phải dương");
    return r;
}

Vec3 direction(Vec3 from, Vec3 to)
{
    const Vec3 d = to - from;
    // The difference is returned unnormalized; callers that need a unit vector normalize it
    // themselves.
    if (d.norm2() < kCoincident2)
        failGeometry("Hai điểm trùng nhau");
    return d;
}

FigureValue P(Vec3 v)
{
    return FigureValue::point(v);
}

Vec3 circumcentre(Vec3 A, Vec3 B, Vec3 C)
{
    const Vec3 a = A - C, b = B - C;
    const Vec3 axb = a.cross(b);
    const double n2 = axb.norm2();
    // Collinearity is judged relative to the side lengths, so large and small triangles get the
    // same relative tolerance.
    if (n2 <= 1e-20 * std::max(1.0, a.norm2() * b.norm2()) || n2 == 0)
        failGeometry("Ba điểm thẳng hàng");
    // The centre is computed relative to C. Example: A=(2,0,0), B=(0,2,0), C at the origin. Then
    // axb=(0,0,4) and n2=16, b·4 − a·4 = (-8,8,0), crossing with axb gives (32,32,0), and dividing
    // by 32 gives (1,1,0), the midpoint of hypotenuse AB.
    return C + (b * a.norm2() - a * b.norm2()).cross(axb) / (2 * n2);
}

Vec3 foot(Vec3 A, Vec3 B, Vec3 C)
{
    const Vec3 d = direction(B, C);
    // A is projected onto line BC; B and C must differ.
    return B + d * ((A - B).dot(d) / d.norm2());
}

Vec3 planeNormal(Vec3 P0, Vec3 Q, Vec3 R)
{
    const Vec3 n = (Q - P0).cross(R - P0);
    if (n.norm() <= 1e-12 * std::max(1.0, (Q - P0).norm() * (R - P0).norm()))
        failGeometry("Ba điểm thẳng hàng");
    return n.normalized();
}

// Both intersections of two circles in the plane: the first on the left of O1 -> O2.
std::array<Vec3, 2> twoCircles(Vec3 o1, double r1, Vec3 o2, double r2)
{
    // This works in the xy plane only, and both results take o1's z.
    const double dx = o2.x - o1.x, dy = o2.y - o1.y;
    const double d = std::hypot(dx, dy);
    if (d < 1e-9)
        failGeometry("Hai đường tròn đồng tâm");
    // The 1e-4 slack lets nearly tangent circles through. In that case h is clamped to 0, so the
    // two results coincide.
    if (d > r1 + r2 + 1e-4)
        failGeometry("Hai đường tròn không cắt nhau (nằm ngoài nhau)");
    if (d < std::abs(r1 - r2) - 1e-4)
        failGeometry("Hai đường tròn không cắt nhau (chứa nhau)");
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a)); // tangency within tolerance
    const double ux = dx / d, uy = dy / d;
    const double mx = o1.x + a * ux, my = o1.y + a * uy;
    // Example: o1=(0,0) with r1=5 and o2=(6,0) with r2=5. Then d=6, a=3, h=4 and m=(3,0), giving
    // (3,4) first, then (3,-4).
    return {Vec3{mx - h * uy, my + h * ux, o1.z}, Vec3{mx + h * uy, my - h * ux, o1.z}};
}

// Both intersections of line AB with a circle, in order along A -> B.
std::array<Vec3, 2> lineCircle(Vec3 A, Vec3 B, Vec3 O, double r)
{
    const double dx = B.x - A.x, dy = B.y - A.y;
    if (dx * dx + dy * dy < kCoincident2)
        failGeometry("Hai điểm trùng nhau");
    const double fx = A.x - O.x, fy = A.y - O.y;
    // This solves |A + t(B−A) − O|² = r² in the xy plane. Since a > 0, t1 ≤ t2, so the first
    // result comes first along A→B; both results take O's z.
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * a * c;
    // The -1e-5 slack accepts a line that just misses; the square root is then clamped to 0.
    if (disc < -1e-5)
        failGeometry("Đường thẳng không cắt đường tròn");
    const double s = std::sqrt(std::max(0.0, disc));
    const double t1 = (-b - s) / (2 * a), t2 = (-b + s) / (2 * a);
    return {Vec3{A.x + t1 * dx, A.y + t1 * dy, O.z}, Vec3{A.x + t2 * dx, A.y + t2 * dy, O.z}};
}

Vec3 fartherFrom(const std::array<Vec3, 2>& c, Vec3 q)
{
    // A tie returns c[0].
    return distance(c[1], q) > distance(c[0], q) ? c[1] : c[0];
}

int pick(double i)
{
    // The index is rounded to the nearest integer: 0.4 gives 0, while 0.6, 2 and -1 all give 1.
    return std::round(i) == 0 ? 0 : 1;
}

FigureValue fnMid(const Args& a)
{
    return P((pt(a, 0) + pt(a, 1)) / 2);
}
FigureValue fnDivide(const Args& a)
{
    // This gives the point at fraction t from A to B. 0 is A and 0.5 is the midpoint; values
    // outside 0..1 land beyond the ends.
    return P(pt(a, 0) + (pt(a, 1) - pt(a, 0)) * num(a, 2));
}
FigureValue fnCentroid(const Args& a)
{
    return P((pt(a, 0) + pt(a, 1) + pt(a, 2)) / 3);
}
FigureValue fnCircumcentre(const Args& a)
{
    return P(circumcentre(pt(a, 0), pt(a, 1), pt(a, 2)));
}

FigureValue weighted(Vec3 A, Vec3 B, Vec3 C, double wa, double wb, double wc)
{
    // This is a barycentric combination. The incentre weights are the opposite side lengths. The
    // excentre negates A's weight, which can bring the sum near zero.
    const double s = wa + wb + wc;
    if (std::abs(s) < 1e-12)
        failGeometry("Tam giác suy biến");
    return P((A * wa + B * wb + C * wc) / s);
}

FigureValue fnIncentre(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2);
    return weighted(A, B, C, distance(B, C), distance(C, A), distance(A, B));
}

FigureValue fnExcentre(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2);
    return weighted(A, B, C, -distance(B, C), distance(C, A), distance(A, B));
}

FigureValue fnOrthocentre(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2);
    // Uses H = A + B + C − 2O with O the circumcentre, so collinear input fails inside
    // circumcentre.
    return P(A + B + C - circumcentre(A, B, C) * 2);
}

FigureValue fnFoot(const Args& a)
{
    return P(foot(pt(a, 0), pt(a, 1), pt(a, 2)));
}

FigureValue fnIntersect(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2), D = pt(a, 3);
    const Vec3 u = direction(A, B), v = direction(C, D), w = C - A;
    const double uu = u.norm2(), vv = v.norm2(), uv = u.dot(v);
    // t and s locate the closest points of the two lines. A determinant that is small relative to
    // uu·vv means the lines are parallel.
    const double den = uu * vv - uv * uv;
    if (std::abs(den) < 1e-10 * uu * vv)
        failGeometry("Hai đường song song");
    const double t = (w.dot(u) * vv - w.dot(v) * uv) / den;
    const double s = (w.dot(u) * uv - w.dot(v) * uu) / den;
    const Vec3 p = A + u * t, q = C + v * s;
    // The closest points p and q must nearly coincide. If they are farther apart than the scaled
    // 1e-4, the lines are skew and the call fails.
    if (distance(p, q) > 1e-4 * (1 + u.norm() + v.norm()))
        failGeometry("Hai đường chéo nhau trong không gian");
    return P(p);
}

FigureValue fnLinePlane(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1);
    const Vec3 n = planeNormal(pt(a, 2), pt(a, 3), pt(a, 4));
    const double nu = n.dot(B - A);
    if (std::abs(nu) < 1e-10)
        failGeometry("Đường song song mặt phẳng");
    // The plane passes through the third argument and has unit normal n. The scalar
    // n·(P−A)/n·(B−A) puts the result on the plane, possibly outside segment AB.
    return P(A + (B - A) * (n.dot(pt(a, 2) - A) / nu));
}

FigureValue fnPlaneProjection(const Args& a)
{
    const Vec3 A = pt(a, 0);
    const Vec3 n = planeNormal(pt(a, 1), pt(a, 2), pt(a, 3));
    // This subtracts the signed distance along the unit normal, measured from the plane's first
    // point.
    return P(A - n * n.dot(A - pt(a, 1)));
}

FigureValue fnDistance(const Args& a)
{
    return FigureValue::number(distance(pt(a, 0), pt(a, 1)));
}
FigureValue fnReflectPoint(const Args& a)
{
    // Reflects the first point through the second: 2·O − A.
    return P(pt(a, 1) * 2 - pt(a, 0));
}
FigureValue fnReflectLine(const Args& a)
{
    return P(foot(pt(a, 0), pt(a, 1), pt(a, 2)) * 2 - pt(a, 0));
}
FigureValue fnParallel(const Args& a)
{
    // Returns a second point of the line through the first argument parallel to BC, a full |BC|
    // away.
    return P(pt(a, 0) + direction(pt(a, 1), pt(a, 2)));
}

FigureValue fnPerpendicular(const Args& a)
{
    const Vec3 p = pt(a, 0), d = direction(pt(a, 1), pt(a, 2));
    // The direction is rotated by +90° in the xy plane and p's z is kept; d.z is ignored.
    return P({p.x - d.y, p.y + d.x, p.z});
}

FigureValue fnBeyond(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1);
    // A negative distance walks back toward A. cach_tu below measures from A instead of B.
    return P(B + direction(A, B).normalized() * num(a, 2));
}

FigureValue fnFrom(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1);
    return P(A + direction(A, B).normalized() * num(a, 2));
}

FigureValue fnOnCircleRad(const Args& a)
{
    const Vec3 O = pt(a, 0);
    const double r = radius(a, 1, O), t = num(a, 2);
    return P(O + Vec3{r * std::cos(t), r * std::sin(t), 0});
}

FigureValue fnOnCircleDeg(const Args& a)
{
    // This checks the types itself so a wrong call shows the usage text. The angle is in degrees,
    // so 90 becomes π/2, whereas tren_tron takes radians.
    if (!a[0].isPoint || a[2].isPoint)
        failGeometry("diemtron(O, A hoặc r, góc°)");
    const Vec3 O = a[0].pt;
    const double r = radius(a, 1, O), t = a[2].num * std::numbers::pi / 180;
    return P(O + Vec3{r * std::cos(t), r * std::sin(t), 0});
}

FigureValue fnLineCircle(const Args& a)
{
    const Vec3 O = pt(a, 2);
    const auto both = lineCircle(pt(a, 0), pt(a, 1), O, radius(a, 3, O));
    return P(both[pick(num(a, 4))]);
}

FigureValue fnLineCircleFar(const Args& a)
{
    const Vec3 O = pt(a, 2);
    return P(fartherFrom(lineCircle(pt(a, 0), pt(a, 1), O, radius(a, 3, O)), pt(a, 4)));
}

FigureValue fnTwoCircles(const Args& a)
{
    const Vec3 o1 = pt(a, 0), o2 = pt(a, 2);
    return P(twoCircles(o1, radius(a, 1, o1), o2, radius(a, 3, o2))[pick(num(a, 4))]);
}

FigureValue fnTwoCirclesFar(const Args& a)
{
    const Vec3 o1 = pt(a, 0), o2 = pt(a, 2);
    return P(fartherFrom(twoCircles(o1, radius(a, 1, o1), o2, radius(a, 3, o2)), pt(a, 4)));
}

// The circle on diameter PO is the first circle, (O, r) the second; i chooses as for two circles.
FigureValue fnTangentPoint(const Args& a)
{
    const Vec3 p = pt(a, 0), o = pt(a, 1);
    const double r = radius(a, 2, o);
    const double po = std::hypot(p.x - o.x, p.y - o.y);
    // po is measured in xy. A point at the centre, or inside the circle beyond the 1e-5 slack,
    // fails.
    if (po <= 1e-9 || po < r - 1e-5)
        failGeometry("Điểm nằm trong đường tròn");
    const Vec3 m{(p.x + o.x) / 2, (p.y + o.y) / 2, o.z};
    // Points on the circle with diameter PO see PO at a right angle, so where it meets (O, r) are
    // the tangency points; the fourth argument chooses one through pick.
    Vec3 t = twoCircles(m, po / 2, o, r)[pick(num(a, 3))];
    t.z = o.z;
    return P(t);
}

FigureValue fnArcMidpoint(const Args& a)
{
    // This checks the count again, so a call with 4 arguments, which passes the range check in
    // callGeometryFunction, is refused here.
    if (a.size() != 3 && a.size() != 5)
        failGeometry("Hàm cần 3 hoặc 5 đối số");
    const Vec3 O = pt(a, 0), A = pt(a, 1), B = pt(a, 2);
    // The radius is taken from A only, and B is assumed to lie on the same circle.
    const double r = std::hypot(A.x - O.x, A.y - O.y);
    const Vec3 m = (A + B) / 2;
    Vec3 u{m.x - O.x, m.y - O.y, 0};
    // When A and B are ends of a diameter, the midpoint is O, so the direction falls back to the
    // perpendicular of AB.
    if (u.norm() < 1e-9)
        u = Vec3{-(B.y - A.y), B.x - A.x, 0};
    if (u.norm() < 1e-9)
        failGeometry("Hai điểm trùng nhau");
    u = u.normalized();
    const Vec3 c1 = O + u * r, c2 = O - u * r;
    // With three arguments the candidate with the larger y wins, and a tie gives c1.
    if (a.size() == 3)
        return P(c2.y > c1.y ? c2 : c1);
    const Vec3 R = pt(a, 3);
    const bool same = num(a, 4) != 0;
    auto side = [&](Vec3 q) { return (B.x - A.x) * (q.y - A.y) - (B.y - A.y) * (q.x - A.x); };
    // side gives R's sign relative to line AB. A nonzero fifth argument asks for the candidate on
    // R's side, and zero asks for the other one.
    const double sr = side(R);
    if (std::abs(sr) < 1e-9) {
        // When R lies on line AB, nearness to R decides instead of side.
        const bool firstNearer = distance(c1, R) <= distance(c2, R);
        return P(firstNearer == same ? c1 : c2);
    }
    const bool firstSameSide = (side(c1) > 0) == (sr > 0);
    return P(firstSameSide == same ? c1 : c2);
}

FigureValue fnBisectorFoot(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2);
    const double c = distance(A, B), b = distance(A, C);
    if (b + c < 1e-12)
        failGeometry("Hai điểm trùng nhau");
    // This divides BC in the ratio c : b. Example: A=(0,0,0), B=(3,0,0), C=(0,4,0) gives c=3, b=4
    // and the result (12/7, 12/7, 0), which lies on BC.
    return P((C * c + B * b) / (b + c));
}

FigureValue fnOuterBisectorFoot(const Args& a)
{
    const Vec3 A = pt(a, 0), B = pt(a, 1), C = pt(a, 2);
    const double c = distance(A, B), b = distance(A, C);
    if (std::abs(c - b) < 1e-12)
        failGeometry("Phân giác ngoài song song với cạnh đối");
    // This is external division in the same ratio; equal sides AB and AC make c − b zero.
    return P((C * c - B * b) / (c - b));
}

// A touching point of a common tangent of circles (O1, r1) and (O2, r2). k picks it: bit 0 the
// circle (0 the first), bit 1 which of the two tangents, bit 2 inner (crossing between the
// circles) rather than outer.
FigureValue fnCommonTangentPoint(const Args& a)
{
    const Vec3 o1 = pt(a, 0), o2 = pt(a, 2);
    const double r1 = radius(a, 1, o1), r2 = radius(a, 3, o2);
    const int k = int(std::round(num(a, 4)));
    if (k < 0 || k > 7)
        failGeometry("Chỉ số tiếp tuyến chung phải từ 0 đến 7");
    const bool second = k & 1, otherSide = k & 2, inner = k & 4;
    const double dx = o2.x - o1.x, dy = o2.y - o1.y, d = std::hypot(dx, dy);
    if (d < 1e-9)
        failGeometry("Hai đường tròn đồng tâm");
    // g is the cosine of the angle between O1→O2 and the radius to the touching point. |g| above 1
    // means that tangent does not exist.
    const double g = (inner ? r1 + r2 : r1 - r2) / d;
    if (std::abs(g) > 1 + 1e-9)
        failGeometry("Hai đường tròn không có tiếp tuyến chung này");
    const double p = std::atan2(dy, dx) + (otherSide ? -1 : 1) * std::acos(std::clamp(g, -1.0, 1.0));
    const Vec3 n{std::cos(p), std::sin(p), 0};
    if (!second)
        return P(o1 + n * r1);
    // Example: o1=(0,0) with r1=1 and o2=(4,0) with r2=1. k=0 gives g=0, angle π/2 and point
    // (0,1); k=1 gives (4,1) on the same outer tangent. Inner tangents touch circle 2 along −n.
    return P(inner ? o2 - n * r2 : o2 + n * r2);
}

// Each entry holds the name, the minimum and maximum argument counts, and the function. Several
// functions appear under two names, such as trungdiem and mid.
constexpr GeometryFunction kFunctions[] = {
    {"trungdiem", 2, 2, fnMid},
    {"mid", 2, 2, fnMid},
    {"chia", 3, 3, fnDivide},
    {"trongtam", 3, 3, fnCentroid},
    {"tamngoai", 3, 3, fnCircumcentre},
    {"tamnoi", 3, 3, fnIncentre},
    {"tructam", 3, 3, fnOrthocentre},
    {"tambangtiep", 3, 3, fnExcentre},
    {"hinhchieu", 3, 3, fnFoot},
    {"giaodiem", 4, 4, fnIntersect},
    {"giao", 4, 4, fnIntersect},
    {"giaomp", 5, 5, fnLinePlane},
    {"chieump", 4, 4, fnPlaneProjection},
    {"khoangcach", 2, 2, fnDistance},
    {"doixung", 2, 2, fnReflectPoint},
    {"doixung_duong", 3, 3, fnReflectLine},
    {"songsong", 3, 3, fnParallel},
    {"vuonggoc", 3, 3, fnPerpendicular},
    {"cach", 3, 3, fnBeyond},
    {"cach_tu", 3, 3, fnFrom},
    {"tren_tron", 3, 3, fnOnCircleRad},
    {"diemtron", 3, 3, fnOnCircleDeg},
    {"giao_dt_tron", 5, 5, fnLineCircle},
    {"giao_dt_tron2", 5, 5, fnLineCircleFar},
    {"giao_2_tron", 5, 5, fnTwoCircles},
    {"giao_2_tron2", 5, 5, fnTwoCirclesFar},
    {"tieptuyen", 4, 4, fnTangentPoint},
    {"tiepdiem_chung", 5, 5, fnCommonTangentPoint},
    {"trungdiem_cung", 3, 5, fnArcMidpoint},
    {"chan_phangiac", 3, 3, fnBisectorFoot},
    {"chan_phangiac_ngoai", 3, 3, fnOuterBisectorFoot},
};

} // namespace

const GeometryFunction* findGeometryFunction(const QString& lowerName)
{
    // The table is built once, on the first call. The keys are the all-lower-case table names, so
    // the caller must pass a lower-cased name; an unknown name returns nullptr.
    static const QHash<QString, const GeometryFunction*> table = [] {
        QHash<QString, const GeometryFunction*> t;
        for (const GeometryFunction& f : kFunctions)
            t.insert(QString::fromLatin1(f.name), &f);
        return t;
    }();
    return table.value(lowerName, nullptr);
}

FigureValue callGeometryFunction(const GeometryFunction& fn, const std::vector<FigureValue>& args)
{
    const int n = int(args.size());
    // Only trungdiem_cung has a range (3 to 5), so this message names those counts.
    if (fn.minArgs != fn.maxArgs && (n < fn.minArgs || n > fn.maxArgs))
        failGeometry("Hàm cần 3 hoặc 5 đối số");
    // Functions with a fixed count must get exactly that many, so each fn reads its arguments by
    // index without further bounds checks.
    if (n != fn.minArgs && fn.minArgs == fn.maxArgs)
        throw FigureFault{QStringLiteral("Hàm cần %1 đối số").arg(fn.minArgs)};
    const FigureValue v = fn.apply(args);
    // This is the last guard: any non-finite result, for example from huge inputs, becomes a fault
    // instead of a value.
    if (!v.isFinite())
        failGeometry("Giá trị không xác định (số quá lớn)");
    return v;
}

} // namespace brivo::figures
