// Incremental convex hull with a tolerance, then merged face planes and their edge loops.
#include "figures/language/ConvexHull.h"

#include <QHash>
#include <QSet>

#include <array>

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// A hull triangle with outward unit normal n and offset d, so that n·x = d on its plane. alive
// marks triangles dropped during one insertion step, until they are compacted.
struct Triangle {
    int a, b, c;
    Vec3 n;
    double d;
    bool alive = true;
};

// The normal follows the right-hand rule for a→b→c, so swapping b and c flips it.
Triangle makeTriangle(const std::vector<Vec3>& p, int a, int b, int c)
{
    const Vec3 n = (p[b] - p[a]).cross(p[c] - p[a]).normalized();
    return {a, b, c, n, n.dot(p[a])};
}

// Largest pairwise distance, found by comparing squared distances and taking one root at the end;
// 0 for fewer than two points.
double diameter(const std::vector<Vec3>& p)
{
    double best = 0;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            best = std::max(best, (p[i] - p[j]).norm2());
    return std::sqrt(best);
}

// Four points spanning space, or nothing when the set is flat within eps.
std::optional<std::array<int, 4>> initialSimplex(const std::vector<Vec3>& p, double eps)
{
    // Uses p[0], then the point farthest from it, then the point farthest from that line, then the
    // point farthest from that plane. Each must stand more than eps away, otherwise the set is
    // collinear or flat and nothing is returned. An empty set fails at the first step.
    const int n = int(p.size());
    int i1 = -1;
    double best = eps;
    for (int i = 1; i < n; ++i)
        if (distance(p[0], p[i]) > best) {
            best = distance(p[0], p[i]);
            i1 = i;
        }
    if (i1 < 0)
        return std::nullopt;
    const Vec3 dir = (p[i1] - p[0]).normalized();
    int i2 = -1;
    best = eps;
    for (int i = 0; i < n; ++i) {
        // Distance from the line through p[0] is |(p - p0) × dir| because dir has unit length.
        const double off = (p[i] - p[0]).cross(dir).norm();
        if (off > best) {
            best = off;
            i2 = i;
        }
    }
    if (i2 < 0)
        return std::nullopt;
    const Vec3 normal = (p[i1] - p[0]).cross(p[i2] - p[0]).normalized();
    int i3 = -1;
    best = eps;
    for (int i = 0; i < n; ++i) {
        const double off = std::abs(normal.dot(p[i] - p[0]));
        if (off > best) {
            best = off;
            i3 = i;
        }
    }
    if (i3 < 0)
        return std::nullopt;
    return std::array<int, 4>{0, i1, i2, i3};
}

// Starts from the tetrahedron and inserts the remaining points one at a time. The faces a point
// sees by more than eps are removed, and each edge of the removed region's boundary is joined to
// the point. Points inside, or within eps of, the current hull are skipped.
std::vector<Triangle> triangulateHull(const std::vector<Vec3>& p, std::array<int, 4> s, double eps)
{
    const Vec3 inside = (p[s[0]] + p[s[1]] + p[s[2]] + p[s[3]]) / 4.0;
    std::vector<Triangle> faces;
    const int tri[4][3] = {{s[0], s[1], s[2]}, {s[0], s[1], s[3]}, {s[0], s[2], s[3]}, {s[1], s[2], s[3]}};
    for (const auto& t : tri) {
        Triangle f = makeTriangle(p, t[0], t[1], t[2]);
        // The tetrahedron's centroid must be on the negative side of every face; if it is not, the
        // winding is reversed so the normal points outward.
        if (f.n.dot(inside) - f.d > 0)
            f = makeTriangle(p, t[0], t[2], t[1]);
        faces.push_back(f);
    }
    for (int i = 0; i < int(p.size()); ++i) {
        if (i == s[0] || i == s[1] || i == s[2] || i == s[3])
            continue;
        QSet<quint64> directed;
        std::vector<int> visible;
        for (int f = 0; f < int(faces.size()); ++f) {
            if (faces[f].alive && faces[f].n.dot(p[i]) - faces[f].d > eps)
                visible.push_back(f);
        }
        if (visible.empty())
            continue;
        // Packs a directed edge (a, b) into one 64-bit key so the reverse edge (b, a) gets a
        // different key.
        auto key = [](int a, int b) { return (quint64(quint32(a)) << 32) | quint32(b); };
        for (int f : visible) {
            const Triangle& t = faces[f];
            directed << key(t.a, t.b) << key(t.b, t.c) << key(t.c, t.a);
        }
        std::vector<Triangle> added;
        for (int f : visible) {
            faces[f].alive = false;
            const Triangle t = faces[f];
            const int e[3][2] = {{t.a, t.b}, {t.b, t.c}, {t.c, t.a}};
            // An edge is interior to the visible region when its reverse belongs to another
            // visible face. For example, visible faces (1, 2, 3) and (3, 2, 4) share 2→3 and 3→2,
            // so neither produces a triangle. Boundary edges keep their direction, so the new
            // triangle keeps the outward winding.
            for (const auto& edge : e)
                if (!directed.contains(key(edge[1], edge[0])))
                    added.push_back(makeTriangle(p, edge[0], edge[1], i));
        }
        // Compaction waits until this point because `visible` holds indices that erasing would
        // shift.
        faces.erase(std::remove_if(faces.begin(), faces.end(), [](const Triangle& t) { return !t.alive; }), faces.end());
        faces.insert(faces.end(), added.begin(), added.end());
    }
    return faces;
}

// Orders the points of a face plane into its boundary loop. Points inside the face (a base
// centre listed in `khoi`, say) are left out so that no edge zigzags through them; points on a
// side stay, splitting that side.
void orderLoop(const std::vector<Vec3>& p, HullPlane& plane, double eps)
{
    // With fewer than three points the order is left as it is.
    if (plane.on.size() < 3)
        return;
    // Projects the points onto a 2D basis in the plane: u points toward the point farthest from
    // the first one, and v = n × u.
    const Vec3 origin = p[plane.on.front()];
    Vec3 u;
    for (int i : plane.on)
        if ((p[i] - origin).norm() > (u.norm()))
            u = p[i] - origin;
    u = u.normalized();
    const Vec3 v = plane.n.cross(u);
    struct Flat {
        double x, y;
        int index;
    };
    std::vector<Flat> flat;
    for (int i : plane.on)
        flat.push_back({(p[i] - origin).dot(u), (p[i] - origin).dot(v), i});
    // Monotone chain: the points are sorted by x then y, and one chain runs forward while the
    // other runs backward. A point is popped only when the turn goes right by more than eps.
    // Collinear points on a side therefore stay, while points strictly inside the loop are
    // dropped.
    std::sort(flat.begin(), flat.end(), [](const Flat& a, const Flat& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Signed distance of c from the line o -> a, or 0 for a degenerate line.
    auto side = [](const Flat& o, const Flat& a, const Flat& c) {
        const double len = std::hypot(a.x - o.x, a.y - o.y);
        return len > 0 ? ((a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x)) / len : 0.0;
    };
    std::vector<Flat> loop;
    auto chain = [&](auto begin, auto end) {
        const size_t base = loop.size();
        for (auto it = begin; it != end; ++it) {
            while (loop.size() >= base + 2 && side(loop[loop.size() - 2], loop.back(), *it) < -eps)
                loop.pop_back();
            loop.push_back(*it);
        }
        loop.pop_back(); // the chain's last point starts the other chain
    };
    chain(flat.begin(), flat.end());
    chain(flat.rbegin(), flat.rend());
    plane.on.clear();
    for (const Flat& f : loop)
        plane.on.push_back(f.index);
}

} // namespace

std::optional<Hull> buildConvexHull(const std::vector<Vec3>& points, const QStringList& names)
{
    // The tolerance scales with the set's size. A zero diameter falls back to an absolute 1e-6,
    // and the simplex search then fails anyway.
    const double size = diameter(points);
    const double eps = size > 0 ? 1e-6 * size : 1e-6;
    const auto simplex = initialSimplex(points, eps);
    if (!simplex)
        return std::nullopt;

    Hull hull;
    hull.eps = eps;
    hull.names = names;
    hull.points = points;
    for (const Triangle& t : triangulateHull(points, *simplex, eps)) {
        // Triangles from the triangulation that share a plane merge into one HullPlane: their
        // normals must differ by less than 1e-5 and their offsets by less than 5 eps. For example,
        // a cube's twelve triangles become six planes.
        const bool known = std::any_of(hull.planes.begin(), hull.planes.end(), [&](const HullPlane& pl) {
            return (pl.n - t.n).norm() < 1e-5 && std::abs(pl.d - t.d) < 5 * eps;
        });
        if (!known)
            hull.planes.push_back({t.n, t.d, {}});
    }
    QSet<quint64> seen;
    for (HullPlane& plane : hull.planes) {
        // Every input point within 5 eps of the plane is collected, including points never
        // inserted into the triangulation, such as one on an edge or inside a face.
        for (int i = 0; i < int(points.size()); ++i)
            if (std::abs(plane.n.dot(points[i]) - plane.d) <= 5 * eps)
                plane.on.push_back(i);
        orderLoop(points, plane, eps);
        const int k = int(plane.on.size());
        // Consecutive loop points, with wraparound, form the edges. Putting the smaller index
        // first lets an edge shared by two faces be stored once; for example, each cube edge
        // appears in two loops but once in edges.
        for (int j = 0; j < k && k >= 2; ++j) {
            int a = plane.on[j], b = plane.on[(j + 1) % k];
            if (a == b)
                continue;
            if (a > b)
                std::swap(a, b);
            const quint64 key = (quint64(quint32(a)) << 32) | quint32(b);
            if (!seen.contains(key)) {
                seen.insert(key);
                hull.edges.push_back({a, b});
            }
        }
    }
    return hull;
}

} // namespace brivo::figures
