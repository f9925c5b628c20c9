// The solid model table.
#include "figures/dynamic/SolidModels.h"

#include <QString>

namespace brivo::figures {
namespace {

// Builds the eight corners of an axis-aligned box centred on the origin. The top face A, B, C, D
// lies at y = +ry, and A', B', C', D' lie directly below each of them at y = -ry. Only the
// half-width rx varies: box_3d passes 0.85 and cube_3d passes 0.72. Every key equals its label,
// and no corner is auxiliary.
std::vector<SolidVertexSpec> boxVerts(double rx)
{
    const double ry = 0.74, rz = 0.68;
    return {{"A", "A", -rx, ry, -rz, false},  {"B", "B", -rx, ry, rz, false},     {"C", "C", rx, ry, rz, false},
            {"D", "D", rx, ry, -rz, false},   {"A'", "A'", -rx, -ry, -rz, false}, {"B'", "B'", -rx, -ry, rz, false},
            {"C'", "C'", rx, -ry, rz, false}, {"D'", "D'", rx, -ry, -rz, false}};
}

// Face lists hold indices into the verts of the solid that uses them. In both pyramid lists, index
// 0 is the apex and the rest are the base, and the base is the last face listed. In kBoxFaces, 0–3
// are the top corners and 4–7 the bottom ones, in boxVerts order.
const std::vector<std::vector<int>> kTriPyramidFaces{{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
const std::vector<std::vector<int>> kQuadPyramidFaces{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 4, 3, 2}};
const std::vector<std::vector<int>> kBoxFaces{{0, 1, 2, 3}, {4, 7, 6, 5}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}, {0, 4, 5, 1}};

// The table is a function-local static built on the first call and never modified afterwards, so
// pointers returned by findSolidSpec stay valid. Each entry follows SolidSpec field order:
// subtype, yaw, pitch, verts, faces, auxDashed, rightMarks. In rightMarks the first index is the
// corner of the right angle. For pyramid_tri_sa, {1, 0, 3} is A, S, C: SA is vertical (same x and
// z) and AC is horizontal, so the right angle is at A. Round solids list no faces. The sphere's
// rim vertex has key "A" but label "R".
const std::vector<SolidSpec>& solids()
{
    static const std::vector<SolidSpec> table{
        {"pyramid_tri",
         -0.22,
         0.28,
         {{"S", "S", -0.05, 1.05, 0, false},
          {"A", "A", -0.95, -0.72, -0.45, false},
          {"B", "B", -0.10, -0.72, 0.85, false},
          {"C", "C", 0.95, -0.72, -0.35, false}},
         kTriPyramidFaces,
         {},
         {}},
        {"pyramid_tri_sa",
         -0.18,
         0.26,
         {{"S", "S", -0.82, 1.05, -0.35, false},
          {"A", "A", -0.82, -0.72, -0.35, false},
          {"B", "B", -0.05, -0.72, 0.88, false},
          {"C", "C", 0.95, -0.72, -0.35, false}},
         kTriPyramidFaces,
         {},
         {{1, 0, 3}}},
        {"pyramid_quad_reg",
         -0.52,
         0.30,
         {{"S", "S", 0, 1.12, 0, false},
          {"A", "A", -0.75, -0.72, -0.75, false},
          {"B", "B", -0.75, -0.72, 0.75, false},
          {"C", "C", 0.75, -0.72, 0.75, false},
          {"D", "D", 0.75, -0.72, -0.75, false},
          {"O", "O", 0, -0.72, 0, true}},
         kQuadPyramidFaces,
         {{1, 3}, {2, 4}, {0, 5}},
         {{5, 0, 3}}},
        {"pyramid_quad_sa",
         -0.50,
         0.28,
         {{"S", "S", -0.75, 1.10, -0.72, false},
          {"A", "A", -0.75, -0.72, -0.72, false},
          {"B", "B", -0.75, -0.72, 0.75, false},
          {"C", "C", 0.75, -0.72, 0.75, false},
          {"D", "D", 0.75, -0.72, -0.72, false}},
         kQuadPyramidFaces,
         {{1, 3}},
         {{1, 0, 4}}},
        {"box_3d", -0.52, 0.30, boxVerts(0.85), kBoxFaces, {}, {}},
        {"cube_3d", -0.52, 0.30, boxVerts(0.72), kBoxFaces, {}, {}},
        {"prism_tri",
         -0.20,
         0.28,
         {{"A", "A", -0.88, 0.78, -0.42, false},
          {"B", "B", -0.05, 0.78, 0.78, false},
          {"C", "C", 0.88, 0.78, -0.42, false},
          {"A'", "A'", -0.88, -0.78, -0.42, false},
          {"B'", "B'", -0.05, -0.78, 0.78, false},
          {"C'", "C'", 0.88, -0.78, -0.42, false}},
         {{0, 1, 2}, {3, 5, 4}, {0, 3, 4, 1}, {1, 4, 5, 2}, {2, 5, 3, 0}},
         {},
         {}},
        {"cylinder",
         -0.42,
         0.30,
         {{"O'", "O'", 0, 0.82, 0, false}, {"O", "O", 0, -0.82, 0, false}, {"A", "A", 0.86, -0.82, 0, false}},
         {},
         {},
         {}},
        {"cone",
         -0.42,
         0.28,
         {{"S", "S", 0, 0.92, 0, false}, {"O", "O", 0, -0.80, 0, false}, {"A", "A", 0.88, -0.80, 0, false}},
         {},
         {},
         {}},
        {"sphere", -0.42, 0.30, {{"O", "O", 0, 0, 0, false}, {"A", "R", 0.92, 0, 0, false}}, {}, {}, {}},
    };
    return table;
}

} // namespace

// Returns nullptr when no subtype matches, for example for a plane figure id.
const SolidSpec* findSolidSpec(QStringView id)
{
    // Linear scan over the static table; the returned pointer aims into it.
    for (const SolidSpec& s : solids()) {
        // The match is exact and case-sensitive, with subtype read as Latin-1.
        if (id == QLatin1String(s.subtype))
            return &s;
    }
    return nullptr;
}

} // namespace brivo::figures
