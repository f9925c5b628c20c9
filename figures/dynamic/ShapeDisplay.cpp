// Drawing plane shapes and polyhedra as display items.
#include "figures/dynamic/ShapeDisplay.h"

#include "figures/dynamic/AngleMarks.h"
#include "figures/dynamic/DashPattern.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Segment count for circle and ellipse rings. The loop below emits kEllipseSteps + 1 points, so
// the last point (angle 2π) repeats the first and closes the ring.
constexpr int kEllipseSteps = 72;

void addRound(DisplayList& out, const ShapeModel& s, const std::vector<ProjectedVertex>& v, const QColor& color)
{
    // v[0] is the centre, so nothing at all is drawn when projection gives no vertices.
    if (v.empty())
        return;
    const QPointF o = v[0].pos();
    // The radii are floored at 4 so that a degenerate shape still shows a visible ring.
    double rx = std::max(4.0, s.rx), ry = std::max(4.0, s.ry);
    // For a circle, the radius is the on-page distance from v[0] to v[1]. For example, (0,0) and
    // (3,4) give a radius of 5, which overrides the stored rx and ry.
    if (s.subtype == u"circle" && v.size() >= 2)
        rx = ry = std::max(4.0, std::hypot(v[1].x - v[0].x, v[1].y - v[0].y));
    QPolygonF ring;
    for (int i = 0; i <= kEllipseSteps; ++i) {
        const double a = 2 * M_PI * i / kEllipseSteps;
        // Each point of the unturned ellipse is then turned about the centre by the shape's
        // rotation.
        ring << rotatePointAround(o + QPointF(rx * std::cos(a), ry * std::sin(a)), o, s.rotation);
    }
    out.items.push_back(
        strokeItem(DisplayRole::Curve, s.subtype, ring, color, s.lineWidth, getDashPattern(s.dashStyle, s.lineWidth)));
    // Only the centre gets a dot. It is relabelled "O" whatever its stored label, with the label
    // offset (-11, 13) from the dot.
    ProjectedVertex centre = v[0];
    centre.label = QStringLiteral("O");
    centre.ldx = -11;
    centre.ldy = 13;
    addVertexMarks(out, {centre}, color, s.showLabels);
}

// Three pens are used. Solid edges take the shape's own width and dash. Dashed auxiliary edges
// become Guide items at 0.82·lw, with a minimum of 1.4. Other dashed (hidden) edges stay Segment
// items at 0.90·lw, with the dash scaled to 0.92·lw. For lw 2.5 that gives width 2.25 and a dash
// computed for 2.3.
void addEdges(DisplayList& out, const ShapeModel& s, const std::vector<ComputedEdge>& edges, const QColor& color)
{
    const double lw = s.lineWidth;
    const QVector<double> own = getDashPattern(s.dashStyle, lw);
    for (const ComputedEdge& e : edges) {
        const QPolygonF line({e.p1, e.p2});
        // The item key joins the two endpoint keys, e.g. "A" + "B" gives "AB".
        const QString key = e.k1 + e.k2;
        if (!e.dashed) {
            out.items.push_back(strokeItem(DisplayRole::Segment, key, line, color, lw, own));
        } else if (e.isAux) {
            out.items.push_back(strokeItem(DisplayRole::Guide, key, line, color, std::max(1.4, lw * 0.82),
                                           getDashPattern(QStringLiteral("dashed"), lw * 0.84)));
        } else {
            out.items.push_back(strokeItem(DisplayRole::Segment, key, line, color, std::max(1.4, lw * 0.90),
                                           getDashPattern(QStringLiteral("dashed"), lw * 0.92)));
        }
    }
}

// A filled triangle with its tip at v[1], pointing away from v[0]. The barbs sit ±π/6.5 off the
// back direction. Their length is the larger of 12 and 4.2·lw, so lw 2.5 gives 10.5, which is
// raised to 12.
void addArrowHead(DisplayList& out, const std::vector<ProjectedVertex>& v, double lw, const QColor& color)
{
    if (v.size() < 2)
        return;
    const QPointF a = v[0].pos(), b = v[1].pos();
    const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    const double len = std::max(12.0, lw * 4.2), half = M_PI / 6.5;
    DisplayItem head;
    head.shape = DisplayItem::Shape::Polygon;
    head.role = DisplayRole::Vector;
    head.key = QStringLiteral("head");
    head.points = QPolygonF({b, b - QPointF(std::cos(ang - half), std::sin(ang - half)) * len,
                             b - QPointF(std::cos(ang + half), std::sin(ang + half)) * len});
    head.fill = color;
    head.stroke = color;
    head.width = 1;
    out.items.push_back(head);
}

void addPolygonAngles(DisplayList& out, const ShapeModel& s, const std::vector<ProjectedVertex>& v, const QColor& color)
{
    // Degree values are hidden only for a right triangle whose showAllDegrees is off; its arcs are
    // still drawn.
    const bool values = !(s.subtype == u"right_triangle" && !s.showAllDegrees);
    const size_t n = v.size();
    // The n >= 3 test in the loop condition skips shapes with fewer than three vertices. The (i +
    // n - 1) % n form wraps to the last vertex at i = 0 without unsigned underflow.
    for (size_t i = 0; n >= 3 && i < n; ++i) {
        const ProjectedVertex& prev = v[(i + n - 1) % n];
        const ProjectedVertex& next = v[(i + 1) % n];
        addAngleArcAndDeg(out, v[i].pos(), prev.pos(), next.pos(), color, values, s.lineWidth, v[i].key);
    }
}

void addSolidRightMarks(DisplayList& out, const ShapeModel& s, const std::vector<ProjectedVertex>& v, const QColor& color)
{
    // Each rightMarks entry is a triple of vertex indices; m[0] is the corner and gives the mark's
    // key, and 12 is the requested square size.
    for (const auto& m : s.rightMarks)
        addRightAngleSymbol(out, v[size_t(m[0])].pos(), v[size_t(m[1])].pos(), v[size_t(m[2])].pos(), 12, color, s.lineWidth,
                            v[size_t(m[0])].key);
}

} // namespace

// Only role, key, points, stroke, width and dash are set. The shape and fill keep DisplayItem's
// defaults, and points and dash are moved in.
DisplayItem strokeItem(DisplayRole role, const QString& key, QPolygonF points, const QColor& color, double width,
                       QVector<double> dash)
{
    DisplayItem item;
    item.role = role;
    item.key = key;
    item.points = std::move(points);
    item.stroke = color;
    item.width = width;
    item.dash = std::move(dash);
    return item;
}

// Every vertex gets a dot. A label is added only when labels are on and the vertex label is
// non-empty, placed at the offset (ldx, ldy) in serif bold italic.
void addVertexMarks(DisplayList& out, const std::vector<ProjectedVertex>& verts, const QColor& color, bool labels)
{
    for (const ProjectedVertex& v : verts) {
        DisplayItem dot;
        dot.shape = DisplayItem::Shape::Circle;
        dot.role = DisplayRole::PointDot;
        dot.key = v.key;
        dot.points = QPolygonF({v.pos()});
        dot.radius = kVertexDotRadius;
        dot.fill = color;
        out.items.push_back(dot);
        if (!labels || v.label.isEmpty())
            continue;
        DisplayItem text;
        text.shape = DisplayItem::Shape::Text;
        text.role = DisplayRole::PointLabel;
        text.key = v.key;
        text.points = QPolygonF({v.pos() + QPointF(v.ldx, v.ldy)});
        text.text = v.label;
        text.fontPx = kVertexLabelPx;
        text.serif = text.italic = text.bold = true;
        text.fill = color;
        out.items.push_back(text);
    }
}

DisplayList buildShapeDisplayList(const ShapeModel& s, const QColor& color)
{
    DisplayList out;
    const std::vector<ProjectedVertex> v = getProjectedVertices(s);
    // Round shapes return right after the ring, so they get no edges, angles or extra vertex
    // marks.
    if (s.isRound()) {
        addRound(out, s, v, color);
        return out;
    }
    // Solids of revolution draw their own body and then the marks of every projected vertex.
    if (s.isRevolution()) {
        addRevolutionSolid(out, s, color);
        addVertexMarks(out, v, color, s.showLabels);
        return out;
    }
    addEdges(out, s, getComputedEdges(s, v), color);
    if (s.subtype == u"arrow")
        addArrowHead(out, v, s.lineWidth, color);
    // Angle marks apply only to plane polygons, never to solids or to line and arrow.
    if (!s.solid && !s.isSegment() && s.showAngles)
        addPolygonAngles(out, s, v, color);
    if (s.solid)
        addSolidRightMarks(out, s, v, color);
    // Segments get dots and labels only when showLabels is on. Every other shape gets dots, with
    // labels following showLabels.
    if (!s.isSegment() || s.showLabels)
        addVertexMarks(out, v, color, s.showLabels);
    return out;
}

} // namespace brivo::figures
