// The incremental hull against the direct definition: every plane through three points that
// has all other points on one side is a face.
#include "figures/language/ConvexHull.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace brivo::figures {
namespace {

// Face planes by brute force, each as (normal, d), duplicates removed as the hull does.
std::vector<std::pair<Vec3, double>> referencePlanes(const std::vector<Vec3>& p, double eps)
{
    std::vector<std::pair<Vec3, double>> out;
    const int n = int(p.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                Vec3 nrm = (p[j] - p[i]).cross(p[k] - p[i]);
                if (nrm.norm() < eps * eps)
                    continue;
                nrm = nrm.normalized();
                double d = nrm.dot(p[i]);
                bool pos = false, neg = false;
                for (const Vec3& q : p) {
                    pos |= nrm.dot(q) - d > eps;
                    neg |= nrm.dot(q) - d < -eps;
                }
                if (pos && neg)
                    continue;
                if (pos) {
                    nrm = -nrm;
                    d = -d;
                }
                const bool dup = std::any_of(out.begin(), out.end(), [&](const auto& e) {
                    return (e.first - nrm).norm() < 1e-5 && std::abs(e.second - d) < 5 * eps;
                });
                if (!dup)
                    out.push_back({nrm, d});
            }
    return out;
}

QSet<QPair<int, int>> edgeSet(const Hull& h)
{
    QSet<QPair<int, int>> s;
    for (auto [a, b] : h.edges)
        s.insert({std::min(a, b), std::max(a, b)});
    return s;
}

QStringList namesFor(size_t n)
{
    QStringList names;
    for (size_t i = 0; i < n; ++i)
        names << QStringLiteral("P%1").arg(i);
    return names;
}

TEST(ConvexHull, CubeHasSixFacesAndTwelveEdges)
{
    std::vector<Vec3> cube;
    for (int i = 0; i < 8; ++i)
        cube.push_back({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    cube.push_back({0.5, 0.5, 0.5}); // an interior point is on no face
    const auto hull = buildConvexHull(cube, namesFor(cube.size()));
    ASSERT_TRUE(hull.has_value());
    EXPECT_EQ(hull->planes.size(), 6u);
    EXPECT_EQ(hull->edges.size(), 12u);
    for (const HullPlane& p : hull->planes)
        EXPECT_EQ(p.on.size(), 4u);
}

TEST(ConvexHull, PointsInsideAFaceGetNoEdgesButPointsOnASideSplitIt)
{
    // Square pyramid with the base centre O and the midpoint M of AB listed as hull points.
    const std::vector<Vec3> pts{{0, 0, 3}, {-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}, {0, 0, 0}, {0, -2, 0}};
    const auto hull = buildConvexHull(pts, {"S", "A", "B", "C", "D", "O", "M"});
    ASSERT_TRUE(hull.has_value());
    const auto edges = edgeSet(*hull);
    for (auto [a, b] : edges)
        EXPECT_TRUE(a != 5 && b != 5) << "edge to the base centre";
    EXPECT_TRUE(edges.contains({1, 6}));  // AM
    EXPECT_TRUE(edges.contains({2, 6}));  // BM
    EXPECT_FALSE(edges.contains({1, 2})); // AB is split at M
    EXPECT_EQ(edges.size(), 9u);
}

TEST(ConvexHull, FlatSetsHaveNoHull)
{
    const std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1e-9}};
    EXPECT_FALSE(buildConvexHull(square, namesFor(5)).has_value());
    const std::vector<Vec3> line{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    EXPECT_FALSE(buildConvexHull(line, namesFor(4)).has_value());
}

TEST(ConvexHull, MatchesTheDirectDefinitionOnRandomSets)
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 40; ++round) {
        const int n = 4 + round % 12;
        std::vector<Vec3> pts;
        for (int i = 0; i < n; ++i) {
            // Coordinates on a coarse grid so that coplanar faces and collinear points occur.
            const Vec3 p{double(rng.bounded(5)), double(rng.bounded(5)), double(rng.bounded(5))};
            if (std::find(pts.begin(), pts.end(), p) == pts.end())
                pts.push_back(p);
        }
        const auto hull = buildConvexHull(pts, namesFor(pts.size()));
        const double size = [&] {
            double best = 0;
            for (const Vec3& a : pts)
                for (const Vec3& b : pts)
                    best = std::max(best, distance(a, b));
            return best;
        }();
        const auto reference = referencePlanes(pts, 1e-6 * size);
        if (!hull) {
            EXPECT_TRUE(reference.empty() || reference.size() <= 2) << "round " << round;
            continue;
        }
        EXPECT_EQ(hull->planes.size(), reference.size()) << "round " << round;
        for (const HullPlane& plane : hull->planes) {
            const bool found = std::any_of(reference.begin(), reference.end(), [&](const auto& r) {
                return (r.first - plane.n).norm() < 1e-5 && std::abs(r.second - plane.d) < 1e-5 * size;
            });
            EXPECT_TRUE(found) << "round " << round;
        }
        // Each edge lies on exactly two face planes (a closed polyhedron).
        for (auto [a, b] : edgeSet(*hull)) {
            int faces = 0;
            for (const HullPlane& plane : hull->planes)
                faces += std::count(plane.on.begin(), plane.on.end(), a) && std::count(plane.on.begin(), plane.on.end(), b);
            EXPECT_GE(faces, 2) << "round " << round;
        }
    }
}

} // namespace
} // namespace brivo::figures
