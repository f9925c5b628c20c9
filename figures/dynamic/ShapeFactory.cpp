// Creation geometry: the drag box, plane vertex layouts and solid models.
#include "figures/dynamic/ShapeFactory.h"

#include "figures/dynamic/ShapeCatalog.h"
#include "figures/dynamic/SolidModels.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// One vertex of a layout: u and v are fractions of the drag box's width and height, and ldx, ldy
// are the label offset copied into the record. For example, triangle A has u = 0.36, so in a box
// with left 280 and width 240 it lands at x = 280 + 0.36 × 240 = 366.4.
struct LayoutVertex {
    const char* key;
    double u, v, ldx, ldy;
};

struct PlaneLayout {
    const char* subtype;
    std::vector<LayoutVertex> verts;
};

const std::vector<PlaneLayout>& planeLayouts()
{
    // A function-local static, so the table is built once, on the first call.
    static const std::vector<PlaneLayout> table{
        {"triangle", {{"A", 0.36, 0.05, 0, -15}, {"B", 0.05, 0.95, -15, 10}, {"C", 0.95, 0.95, 15, 10}}},
        {"isosceles_triangle", {{"A", 0.50, 0.05, 0, -15}, {"B", 0.06, 0.95, -15, 10}, {"C", 0.94, 0.95, 15, 10}}},
        {"right_triangle", {{"B", 0.08, 0.06, -15, -8}, {"A", 0.08, 0.94, -15, 12}, {"C", 0.94, 0.94, 15, 12}}},
        {"parallelogram",
         {{"A", 0.24, 0.08, -10, -13}, {"B", 0.96, 0.08, 13, -13}, {"C", 0.76, 0.92, 13, 13}, {"D", 0.04, 0.92, -13, 13}}},
        {"trapezoid",
         {{"A", 0.22, 0.08, -10, -13}, {"B", 0.78, 0.08, 10, -13}, {"C", 0.96, 0.92, 13, 13}, {"D", 0.04, 0.92, -13, 13}}},
        {"rhombus", {{"A", 0.50, 0.04, 0, -15}, {"B", 0.96, 0.50, 16, 0}, {"C", 0.50, 0.96, 0, 16}, {"D", 0.04, 0.50, -16, 0}}},
    };
    return table;
}

// The layout for every subtype missing from the table, so a subtype such as rect or square gets a
// box corner at each of A to D.
const std::vector<LayoutVertex> kRectLayout{
    {"A", 0.04, 0.06, -13, -12}, {"B", 0.96, 0.06, 13, -12}, {"C", 0.96, 0.94, 13, 13}, {"D", 0.04, 0.94, -13, 13}};

// Matches by linear search and returns a reference into static storage, so the result stays valid
// after the call.
const std::vector<LayoutVertex>& layoutFor(const QString& subtype)
{
    for (const PlaneLayout& l : planeLayouts()) {
        if (subtype == QLatin1String(l.subtype))
            return l.verts;
    }
    return kRectLayout;
}

JsonObject vertex(const QString& key, const QString& label, double x, double y, double ldx, double ldy)
{
    return JsonObject{{"key", key}, {"label", label}, {"x", x}, {"y", y}, {"ldx", ldx}, {"ldy", ldy}};
}

// These subtypes get equal sides in createDynamicShape; circle depends on this, because addPlane
// gives it a single radius taken from the width.
bool forcesSquare(const QString& s)
{
    return s == u"square" || s == u"circle" || s == u"sphere" || s == u"cube_3d";
}

// Segments keep the raw drag ends a and b. Round shapes store their centre and radii and get a
// centre vertex O and a radius vertex R. All other shapes place their layout inside the box.
void addPlane(JsonObject& o, const QString& subtype, QRectF box, QPointF a, QPointF b)
{
    JsonArray verts;
    if (isSegmentShape(subtype)) {
        verts.emplace_back(vertex(QStringLiteral("A"), QStringLiteral("A"), a.x(), a.y(), -12, -10));
        verts.emplace_back(vertex(QStringLiteral("B"), QStringLiteral("B"), b.x(), b.y(), 12, -10));
    } else if (isRoundShape(subtype)) {
        const QPointF c = box.center();
        const double rx = box.width() / 2, ry = subtype == u"circle" ? rx : box.height() / 2;
        o.set(QStringLiteral("cx"), c.x());
        o.set(QStringLiteral("cy"), c.y());
        o.set(QStringLiteral("rx"), rx);
        o.set(QStringLiteral("ry"), ry);
        verts.emplace_back(vertex(QStringLiteral("O"), QStringLiteral("O"), c.x(), c.y(), -12, 14));
        // R sits on the box's right edge at the centre's height. Only a circle labels it A; an
        // ellipse gets an empty label. Circle dragged from (100, 100) to (160, 130): the box is
        // (100, 100, 60, 60), so O = (130, 130) and R = (160, 130).
        verts.emplace_back(vertex(QStringLiteral("R"), subtype == u"circle" ? QStringLiteral("A") : QString(),
                                  c.x() + box.width() / 2, c.y(), 13, 0));
    } else {
        for (const LayoutVertex& v : layoutFor(subtype)) {
            const QString key = QString::fromLatin1(v.key);
            verts.emplace_back(vertex(key, key, box.left() + v.u * box.width(), box.top() + v.v * box.height(), v.ldx, v.ldy));
        }
    }
    o.set(QStringLiteral("vertices"), JsonValue(std::move(verts)));
    // Angle marks start on only for a right triangle, and only that case also writes
    // showAllDegrees as false.
    const bool right = subtype == u"right_triangle";
    o.set(QStringLiteral("showAngles"), right);
    if (right)
        o.set(QStringLiteral("showAllDegrees"), false);
}

// A face's vertex list reversed when its normal points into the solid.
std::vector<int> outwardFace(const std::vector<int>& face, const std::vector<SolidVertexSpec>& v, const double g[3])
{
    // Needs at least three indices. The normal (p1 − p0) × (p2 − p0) is dotted with p0 − g. A
    // negative result means the normal points towards the centroid g, and reversing the order
    // flips the normal's sign.
    const SolidVertexSpec &p0 = v[size_t(face[0])], &p1 = v[size_t(face[1])], &p2 = v[size_t(face[2])];
    const double ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
    const double bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    if (nx * (p0.x - g[0]) + ny * (p0.y - g[1]) + nz * (p0.z - g[2]) < 0)
        return std::vector<int>(face.rbegin(), face.rend());
    return face;
}

JsonArray intLists(const std::vector<std::vector<int>>& lists)
{
    JsonArray out;
    for (const auto& l : lists) {
        JsonArray a;
        for (int i : l)
            a.emplace_back(i);
        out.emplace_back(JsonValue(std::move(a)));
    }
    return out;
}

// The solid is centred on the box with scales of 0.48 × width and 0.46 × height. A cube dragged
// from (500, 500) to (440, 470) is squared to the box (440, 440, 60, 60), giving centre (470,
// 470), scaleX 28.8 and scaleY 27.6.
void addSolid(JsonObject& o, const SolidSpec& solid, QRectF box)
{
    o.set(QStringLiteral("cx"), box.center().x());
    o.set(QStringLiteral("cy"), box.center().y());
    o.set(QStringLiteral("scaleX"), 0.48 * box.width());
    o.set(QStringLiteral("scaleY"), 0.46 * box.height());
    o.set(QStringLiteral("yaw"), solid.yaw);
    o.set(QStringLiteral("pitch"), solid.pitch);
    JsonArray verts;
    double g[3] = {0, 0, 0};
    // g becomes the mean of the non-auxiliary vertices. With max(1, n), a solid made only of
    // auxiliary vertices keeps g at the origin instead of dividing by zero.
    int n = 0;
    for (const SolidVertexSpec& v : solid.verts) {
        JsonObject r{{"key", v.key}, {"label", v.label}, {"x", v.x}, {"y", v.y}, {"z", v.z}, {"isAux", v.isAux}};
        verts.emplace_back(JsonValue(std::move(r)));
        if (!v.isAux) {
            g[0] += v.x, g[1] += v.y, g[2] += v.z;
            ++n;
        }
    }
    for (double& c : g)
        c /= std::max(1, n);
    std::vector<std::vector<int>> faces;
    // Each face is reoriented against that centroid, so its right-hand normal points outwards.
    for (const auto& f : solid.faces)
        faces.push_back(outwardFace(f, solid.verts, g));
    std::vector<std::vector<int>> aux;
    for (const auto& [a, b] : solid.auxDashed)
        aux.push_back({a, b});
    o.set(QStringLiteral("verts3D"), JsonValue(std::move(verts)));
    o.set(QStringLiteral("faces"), JsonValue(intLists(faces)));
    o.set(QStringLiteral("auxDashed"), JsonValue(intLists(aux)));
    o.set(QStringLiteral("rightMarks"), JsonValue(intLists(solid.rightMarks)));
    // Starts every new solid with an empty hand-offset map.
    o.set(QStringLiteral("vertexOffsets2D"), JsonValue(JsonObject{}));
}

} // namespace

// A drag shorter than kMinShapeDrag gives the standard box centred on the press: (400, 300) to
// (405, 304) is about 6.4 long, so the box is (280, 190, 240, 220). Otherwise the box runs from
// start to end.
QRectF shapeDragBox(QPointF start, QPointF end, bool square, bool* standard)
{
    const QPointF d = end - start;
    const bool isShort = std::hypot(d.x(), d.y()) < kMinShapeDrag;
    if (standard)
        *standard = isShort;
    if (isShort)
        return QRectF(start.x() - kStandardBoxW / 2, start.y() - kStandardBoxH / 2, kStandardBoxW, kStandardBoxH);
    if (!square)
        return QRectF(start, end);
    // Square mode uses the longer side on both axes and keeps the drag's direction. From (0, 0) to
    // (−30, 80) the side is 80, so the rect spans (0, 0) to (−80, 80) and its width is negative.
    const double side = std::max(std::abs(d.x()), std::abs(d.y()));
    return QRectF(start, start + QPointF(d.x() < 0 ? -side : side, d.y() < 0 ? -side : side));
}

JsonObject createDynamicShape(const QString& id, const QString& subtype, double x1, double y1, double x2, double y2,
                              const ShapeOptions& opts)
{
    const SolidSpec* solid = findSolidSpec(subtype);
    // The box is normalised here to its top-left corner and its positive size.
    double w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    double minX = std::min(x1, x2), minY = std::min(y1, y2);
    // Squaring grows from the press point in the drag's direction. Square from (300, 300) to (250,
    // 280): the side is 50, so the box is (250, 250, 50, 50).
    if (forcesSquare(subtype)) {
        const double side = std::max(w, h);
        minX = x2 >= x1 ? x1 : x1 - side;
        minY = y2 >= y1 ? y1 : y1 - side;
        w = h = side;
    }
    // Each side is raised to at least 40 and grows right and down from the min corner. Rect from
    // (100, 100) to (130, 110) becomes a 40 × 40 box.
    w = std::max(w, 40.0);
    h = std::max(h, 40.0);
    const QRectF box(minX, minY, w, h);

    JsonObject o{{"id", id},
                 {"type", "shape"},
                 {"category", solid ? "3d" : "2d"},
                 {"subtype", subtype},
                 {"color", opts.color},
                 {"lineWidth", opts.lineWidth},
                 {"dashStyle", opts.dashStyle},
                 {"showLabels", opts.showLabels},
                 {"rotation", 0}};
    // Only plane shapes are handed the raw drag ends, which a segment uses as its exact ends.
    if (solid)
        addSolid(o, *solid, box);
    else
        addPlane(o, subtype, box, QPointF(x1, y1), QPointF(x2, y2));
    return o;
}

} // namespace brivo::figures
