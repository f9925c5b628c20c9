// Cylinder, cone and sphere: drawn from their own recipe in a frame at (cx, cy) turned by
// the plane rotation; they ignore yaw, and the pitch only sets how flat the rims look.
#include "figures/dynamic/AngleMarks.h"
#include "figures/dynamic/DashPattern.h"
#include "figures/dynamic/ShapeDisplay.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Segments per half ellipse, giving 37 points each.
constexpr int kHalfSteps = 36;

struct Frame {
    QPointF c;
    double rotation;
    // Offsets (x, y) from the centre c, then rotates the point about c by rotation.
    QPointF map(double x, double y) const { return rotatePointAround(c + QPointF(x, y), c, rotation); }
};

// Half an ellipse about (0, y0): front (angles 0..π, nearer the viewer, lower on the page) or back.
QPolygonF halfEllipse(const Frame& f, double y0, double rx, double ry, bool front)
{
    // Front runs from angle 0 to π with sin positive, so it lies at y0 or below; back runs from π
    // to 2π.
    QPolygonF out;
    const double start = front ? 0 : M_PI;
    for (int i = 0; i <= kHalfSteps; ++i) {
        const double a = start + M_PI * i / kHalfSteps;
        out << f.map(rx * std::cos(a), y0 + ry * std::sin(a));
    }
    return out;
}

struct Pens {
    QColor color;
    double lw;
    QVector<double> hidden;
};

// The front half is solid at lw; the back half uses the hidden dash at max(1.4, 0.9 × lw) under
// the key with "-back" appended.
void addRim(DisplayList& out, const Frame& f, const Pens& p, const QString& key, double y0, double rx, double ry)
{
    out.items.push_back(strokeItem(DisplayRole::SolidRim, key, halfEllipse(f, y0, rx, ry, true), p.color, p.lw));
    out.items.push_back(strokeItem(DisplayRole::SolidRim, key + QStringLiteral("-back"), halfEllipse(f, y0, rx, ry, false),
                                   p.color, std::max(1.4, p.lw * 0.9), p.hidden));
}

// Dashed lines become Guide items with the hidden dash; the others are solid Silhouette items.
void addLine(DisplayList& out, const Frame& f, const Pens& p, const QString& key, QPointF a, QPointF b, bool dashed)
{
    const QPolygonF line({f.map(a.x(), a.y()), f.map(b.x(), b.y())});
    if (dashed)
        out.items.push_back(strokeItem(DisplayRole::Guide, key, line, p.color, std::max(1.4, p.lw * 0.9), p.hidden));
    else
        out.items.push_back(strokeItem(DisplayRole::Silhouette, key, line, p.color, p.lw));
}

void addCylinder(DisplayList& out, const ShapeModel& s, const Frame& f, const Pens& p, double tilt)
{
    // Example: scaleX 100 and tilt 0.5 give rx 86 and ry 43; the top rim sits at −h and the base
    // at +h.
    const double rx = 0.86 * s.scaleX, ry = rx * tilt, h = 0.82 * s.scaleY;
    // Front ends at angle π and back starts there, so the two halves join into one closed loop and
    // the whole top rim is drawn solid.
    QPolygonF top = halfEllipse(f, -h, rx, ry, true) + halfEllipse(f, -h, rx, ry, false);
    out.items.push_back(strokeItem(DisplayRole::SolidRim, QStringLiteral("top"), top, p.color, p.lw));
    addRim(out, f, p, QStringLiteral("base"), h, rx, ry);
    // The axis and the radius OA are drawn as hidden lines.
    addLine(out, f, p, QStringLiteral("O'O"), {0, -h}, {0, h}, true);
    addLine(out, f, p, QStringLiteral("OA"), {0, h}, {rx, h}, true);
    // The silhouette sides at ±rx touch both rims at their ends.
    addLine(out, f, p, QStringLiteral("side-left"), {-rx, -h}, {-rx, h}, false);
    addLine(out, f, p, QStringLiteral("side-right"), {rx, -h}, {rx, h}, false);
}

void addCone(DisplayList& out, const ShapeModel& s, const Frame& f, const Pens& p, double tilt)
{
    const double rx = 0.88 * s.scaleX, ry = rx * tilt, base = 0.80 * s.scaleY;
    // The apex is shifted by the offset stored under "S".
    const QPointF off = s.offsets.value(QStringLiteral("S"));
    const QPointF apex(off.x(), -0.92 * s.scaleY + off.y());
    addRim(out, f, p, QStringLiteral("base"), base, rx, ry);
    addLine(out, f, p, QStringLiteral("SO"), apex, {0, base}, true);
    addLine(out, f, p, QStringLiteral("OA"), {0, base}, {rx, base}, true);
    addLine(out, f, p, QStringLiteral("side-left"), apex, {-rx, base}, false);
    addLine(out, f, p, QStringLiteral("side-right"), apex, {rx, base}, false);
    // The right angle sits at the base centre, between the arm towards the apex and the radius OA,
    // mapped to page coordinates; size 11 is capped at a quarter of each arm.
    addRightAngleSymbol(out, f.map(0, base), f.map(apex.x(), apex.y()), f.map(rx, base), 11, p.color, p.lw, QStringLiteral("O"));
}

void addSphere(DisplayList& out, const ShapeModel& s, const Frame& f, const Pens& p, double tilt)
{
    const double r = 0.92 * std::min(s.scaleX, s.scaleY);
    DisplayItem outline;
    outline.shape = DisplayItem::Shape::Circle;
    outline.role = DisplayRole::SphereOutline;
    outline.key = QStringLiteral("outline");
    outline.points = QPolygonF({f.c});
    outline.radius = std::abs(r);
    outline.stroke = p.color;
    outline.width = p.lw;
    out.items.push_back(outline);
    // The equator is a rim at the centre height, flattened by tilt.
    addRim(out, f, p, QStringLiteral("equator"), 0, r, r * tilt);
    addLine(out, f, p, QStringLiteral("OA"), {0, 0}, {r, 0}, true);
}

} // namespace

void addRevolutionSolid(DisplayList& out, const ShapeModel& s, const QColor& color)
{
    const Frame f{QPointF(s.cx, s.cy), s.rotation};
    // The hidden dash uses 0.9 × lineWidth, the same factor as the hidden strokes.
    const Pens p{color, s.lineWidth, getDashPattern(QStringLiteral("dashed"), s.lineWidth * 0.9)};
    // Example: pitch π/6 gives 0.5 × 0.72 = 0.36, while pitch 0 gives 0.14, so rims never flatten
    // into lines.
    const double tilt = std::clamp(std::abs(std::sin(s.pitch)) * 0.72, 0.14, 0.65);
    // Any subtype other than cylinder or cone is drawn as a sphere.
    if (s.subtype == u"cylinder")
        addCylinder(out, s, f, p, tilt);
    else if (s.subtype == u"cone")
        addCone(out, s, f, p, tilt);
    else
        addSphere(out, s, f, p, tilt);
}

} // namespace brivo::figures
