// Projection, edges and bounds of dynamic shapes.
#include "figures/dynamic/ShapeProjection.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Each stored vertex is turned by rotation about the mean of the stored, unturned vertices. Label
// offsets are copied unturned.
std::vector<ProjectedVertex> planeVertices(const ShapeModel& s)
{
    const QPointF c = get2DRawCenter(s);
    std::vector<ProjectedVertex> out;
    out.reserve(s.vertices.size());
    for (const Vertex2D& v : s.vertices) {
        ProjectedVertex p;
        p.key = v.key;
        p.label = v.label;
        const QPointF q = rotatePointAround({v.x, v.y}, c, s.rotation);
        p.x = q.x();
        p.y = q.y();
        p.ldx = v.ldx;
        p.ldy = v.ldy;
        out.push_back(p);
    }
    return out;
}

std::vector<ProjectedVertex> solidVertices(const ShapeModel& s)
{
    const QPointF c(s.cx, s.cy);
    std::vector<ProjectedVertex> out;
    out.reserve(s.verts3D.size());
    for (const Vertex3D& v : s.verts3D) {
        // Page y is s.cy − w.y × scaleY, so positive view y goes up on the page. The hand offset
        // for the key is added before the plane turn, and a key without an offset adds (0, 0).
        const ViewPoint w = viewTransform(v.x, v.y, v.z, s.yaw, s.pitch);
        const QPointF off = s.offsets.value(v.key);
        const QPointF q =
            rotatePointAround(QPointF(s.cx + w.x * s.scaleX + off.x(), s.cy - w.y * s.scaleY + off.y()), c, s.rotation);
        ProjectedVertex p;
        p.key = v.key;
        p.label = v.label;
        p.x = q.x();
        p.y = q.y();
        // View coordinates are kept in x3d, y3d and z3d, so face facing depends only on yaw and
        // pitch, not on offsets or rotation.
        p.has3d = true;
        p.x3d = w.x;
        p.y3d = w.y;
        p.z3d = w.z;
        p.isAux = v.isAux;
        // Auxiliary labels get a fixed offset. The others point 16 units from the centre through
        // the drawn vertex; a vertex exactly at the centre gets (0, 0).
        if (v.isAux) {
            p.ldx = 12;
            p.ldy = 13;
        } else {
            const QPointF d = q - c;
            const double len = std::hypot(d.x(), d.y());
            const double unit = len > 0 ? len : 1;
            p.ldx = 16 * d.x() / unit;
            p.ldy = 16 * d.y() / unit;
        }
        out.push_back(p);
    }
    return out;
}

// z of the outward normal from the first three vertices; a face whose first three are in
// one line uses the area form over all its vertices instead.
double faceNormalZ(const std::vector<int>& f, const std::vector<ProjectedVertex>& v)
{
    const ProjectedVertex &a = v[size_t(f[0])], &b = v[size_t(f[1])], &c = v[size_t(f[2])];
    const double ux = b.x3d - a.x3d, uy = b.y3d - a.y3d, uz = b.z3d - a.z3d;
    const double wx = c.x3d - a.x3d, wy = c.y3d - a.y3d, wz = c.z3d - a.z3d;
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    // Takes the cross-product z unless the first three vertices are collinear (squared length ≤
    // 1e-18) in a face of more than three. Then the shoelace sum over x and y, twice the signed
    // area, gives the same sign convention. A triangle always returns nz.
    if (nx * nx + ny * ny + nz * nz > 1e-18 || f.size() == 3)
        return nz;
    double area = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const ProjectedVertex &p = v[size_t(f[i])], &q = v[size_t(f[(i + 1) % f.size()])];
        area += p.x3d * q.y3d - q.x3d * p.y3d;
    }
    return area;
}

quint64 edgeKey(int a, int b)
{
    // The smaller index goes in the high 32 bits, so (5, 2) and (2, 5) both give (2 << 32) | 5 and
    // a shared edge is found once.
    return (quint64(quint32(std::min(a, b))) << 32) | quint32(std::max(a, b));
}

ComputedEdge makeEdge(const ProjectedVertex& a, const ProjectedVertex& b, bool dashed, bool aux)
{
    return ComputedEdge{a.pos(), b.pos(), a.key, b.key, dashed, aux};
}

std::vector<ComputedEdge> polyhedronEdges(const ShapeModel& s, const std::vector<ProjectedVertex>& v)
{
    // Each undirected edge is kept once, in the order first seen. It is solid if any face
    // containing it is front-facing, and dashed otherwise.
    const std::vector<bool> front = frontFaces(s, v);
    QHash<quint64, int> index;
    std::vector<std::pair<int, int>> order;
    std::vector<bool> visible;
    for (size_t fi = 0; fi < s.faces.size(); ++fi) {
        const std::vector<int>& f = s.faces[fi];
        for (size_t i = 0; i < f.size(); ++i) {
            const int a = f[i], b = f[(i + 1) % f.size()];
            const quint64 k = edgeKey(a, b);
            auto it = index.find(k);
            if (it == index.end()) {
                it = index.insert(k, int(order.size()));
                order.emplace_back(a, b);
                visible.push_back(false);
            }
            if (front[fi])
                visible[size_t(*it)] = true;
        }
    }
    std::vector<ComputedEdge> out;
    for (size_t i = 0; i < order.size(); ++i)
        out.push_back(makeEdge(v[size_t(order[i].first)], v[size_t(order[i].second)], !visible[i], false));
    // Auxiliary pairs are always dashed, whatever the faces say.
    for (const auto& [a, b] : s.auxDashed)
        out.push_back(makeEdge(v[size_t(a)], v[size_t(b)], true, true));
    return out;
}

// Solids of revolution report their axis and radius for snapping only.
std::vector<ComputedEdge> revolutionEdges(const ShapeModel& s, const std::vector<ProjectedVertex>& v)
{
    std::vector<ComputedEdge> out;
    // Looks up vertices by key, so an edge whose ends are missing is simply left out.
    auto find = [&](QStringView key) -> const ProjectedVertex* {
        for (const ProjectedVertex& p : v)
            if (p.key == key)
                return &p;
        return nullptr;
    };
    auto add = [&](QStringView k1, QStringView k2) {
        const ProjectedVertex *a = find(k1), *b = find(k2);
        if (a && b)
            out.push_back(makeEdge(*a, *b, true, true));
    };
    if (s.subtype == u"cone") {
        add(u"S", u"O");
        add(u"O", u"A");
    } else if (s.subtype == u"cylinder") {
        add(u"O'", u"O");
        add(u"O", u"A");
    } else {
        add(u"O", u"A");
    }
    return out;
}

} // namespace

QPointF rotatePointAround(QPointF p, QPointF c, double angle)
{
    // A zero angle returns p untouched. With page y pointing down, a positive angle turns
    // clockwise on screen. Rect A at (4, 6) about (50, 50) by π/2: dx = −46 and dy = −44 give (94,
    // 4).
    if (angle == 0)
        return p;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double dx = p.x() - c.x(), dy = p.y() - c.y();
    return QPointF(c.x() + dx * cs - dy * sn, c.y() + dx * sn + dy * cs);
}

QPointF get2DRawCenter(const ShapeModel& s)
{
    if (s.solid || s.isRound())
        return QPointF(s.cx, s.cy);
    // A plane shape with no vertices turns about the origin.
    if (s.vertices.empty())
        return QPointF(0, 0);
    double x = 0, y = 0;
    for (const Vertex2D& v : s.vertices) {
        x += v.x;
        y += v.y;
    }
    return QPointF(x / double(s.vertices.size()), y / double(s.vertices.size()));
}

ViewPoint viewTransform(double x, double y, double z, double yaw, double pitch)
{
    const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // Yaw turns x and z about the vertical y axis. Pitch then tilts y and z about the x axis.
    const double x1 = x * cy + z * sy, y1 = y, z1 = -x * sy + z * cy;
    return ViewPoint{x1, y1 * cp - z1 * sp, y1 * sp + z1 * cp};
}

std::vector<ProjectedVertex> getProjectedVertices(const ShapeModel& s)
{
    return s.solid ? solidVertices(s) : planeVertices(s);
}

std::vector<bool> frontFaces(const ShapeModel& s, const std::vector<ProjectedVertex>& v)
{
    std::vector<bool> out;
    out.reserve(s.faces.size());
    for (const std::vector<int>& f : s.faces)
        out.push_back(faceNormalZ(f, v) > 1e-5);
    return out;
}

std::vector<ComputedEdge> getComputedEdges(const ShapeModel& s, const std::vector<ProjectedVertex>& v)
{
    if (s.solid)
        return s.isRevolution() ? revolutionEdges(s, v) : polyhedronEdges(s, v);
    // Circles and ellipses get no edges, and neither does a plane shape with fewer than two
    // vertices. A polygon's last edge closes back to v[0].
    if (s.isRound() || v.size() < 2)
        return {};
    const bool dashed = s.dashStyle == u"dashed";
    if (s.isSegment())
        return {makeEdge(v[0], v[1], dashed, false)};
    std::vector<ComputedEdge> out;
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(makeEdge(v[i], v[(i + 1) % v.size()], dashed, false));
    return out;
}

std::vector<ComputedEdge> getComputedEdges(const ShapeModel& s)
{
    return getComputedEdges(s, getProjectedVertices(s));
}

QRectF getShapeBounds(const ShapeModel& s)
{
    // The bounds are a square about the drawn O. For a circle the radius is the drawn distance
    // from O to R, otherwise max(rx, ry). A circle from (100, 100) to (160, 130) gives r = 30 and
    // (100, 100, 60, 60).
    if (s.isRound()) {
        const std::vector<ProjectedVertex> v = getProjectedVertices(s);
        QPointF o(s.cx, s.cy);
        double r = std::max(s.rx, s.ry);
        if (s.subtype == u"circle" && v.size() >= 2)
            r = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
        if (!v.empty())
            o = v[0].pos();
        return QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r);
    }
    // Uses the scales about the centre and ignores rotation and offsets. A cone from (0, 0) to
    // (100, 100) gives (2, 4, 96, 92).
    if (s.isRevolution())
        return QRectF(s.cx - s.scaleX, s.cy - s.scaleY, 2 * s.scaleX, 2 * s.scaleY);
    const std::vector<ProjectedVertex> v = getProjectedVertices(s);
    if (v.empty())
        return QRectF(0, 0, 40, 40);
    double x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (const ProjectedVertex& p : v) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Each side is at least 16, so a horizontal line still gets a height of 16.
    return QRectF(x0, y0, std::max(16.0, x1 - x0), std::max(16.0, y1 - y0));
}

} // namespace brivo::figures
