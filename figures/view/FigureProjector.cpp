// Automatic fit and the flat and 3D orthographic projections.
#include "figures/view/FigureProjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brivo::figures {
namespace {

// lo starts at +∞ and hi at −∞, so the first add sets both. empty stays true until a finite point
// arrives; non-finite points are ignored.
struct Box3 {
    Vec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity()};
    Vec3 hi = -lo;
    bool empty = true;

    void add(Vec3 p)
    {
        if (!p.isFinite())
            return;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        empty = false;
    }
    // Adds two opposite corners c ± (rx, ry, 0), the flat footprint in the plane of c.
    void addFlat(Vec3 c, double rx, double ry)
    {
        add(c + Vec3{rx, ry, 0});
        add(c - Vec3{rx, ry, 0});
    }
};

// 2D axes add the square [−L, L]², while 3D axes add only their positive ends. A cylinder's second
// base uses r2 when set, and a sphere adds its bounding cube.
Box3 figureBounds(const CompiledFigure& fig)
{
    Box3 b;
    for (const Vec3& p : fig.pts)
        b.add(p);
    if (fig.axes) {
        const double L = fig.axes->len;
        b.add({0, 0, 0});
        if (fig.axes->dim == 2) {
            b.add({-L, -L, 0});
            b.add({L, L, 0});
        } else {
            b.add({L, 0, 0});
            b.add({0, L, 0});
            b.add({0, 0, L});
        }
    }
    auto at = [&](const QString& n) { return fig.pts.value(n); };
    for (const Circle& c : fig.circles)
        b.addFlat(at(c.c), c.r, c.r);
    for (const Ellipse& e : fig.ellipses)
        b.addFlat(at(e.c), e.a, e.b);
    for (const Cone& c : fig.cones)
        b.addFlat(at(c.o), c.r, c.r);
    for (const Cylinder& c : fig.cylinders) {
        b.addFlat(at(c.o1), c.r, c.r);
        b.addFlat(at(c.o2), c.r2.value_or(c.r), c.r2.value_or(c.r));
    }
    for (const Sphere& s : fig.spheres) {
        b.add(at(s.o) + Vec3{s.r, s.r, s.r});
        b.add(at(s.o) - Vec3{s.r, s.r, s.r});
    }
    return b;
}

} // namespace

FitBounds computeAutoFitBounds(const CompiledFigure& fig, bool mode3, double w, double h)
{
    const Box3 b = figureBounds(fig);
    // With nothing finite to fit, the view centres on the origin at scale 55.
    if (b.empty)
        return {{0, 0, 0}, 55};
    Vec3 center = (b.lo + b.hi) / 2;
    if (!mode3)
        center.z = 0;
    // A flat 2D frame fits each span into 82% of its side and takes the smaller scale so both fit;
    // spans are floored at 1. For example, axes of length 5 in a 400×400 box give span 10 and
    // scale 32.8.
    if (fig.axes && fig.axes->dim == 2 && !mode3) {
        const double spanX = std::max(1.0, b.hi.x - b.lo.x), spanY = std::max(1.0, b.hi.y - b.lo.y);
        return {center, std::min(0.82 * w / spanX, 0.82 * h / spanY)};
    }
    // Otherwise the fit uses the box diagonal. A diagonal of 10 in a 400 box gives 0.74·400/10 =
    // 29.6, then about 36.1 flat (×1.22) or 31.1 in 3D (×1.05).
    const double size = std::max(1.0, (b.hi - b.lo).norm());
    return {center, 0.74 * std::min(w, h) / size * (mode3 ? 1.05 : 1.22)};
}

FigureProjector::FigureProjector(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box)
    : m_box(box), m_mode3(view.mode3)
{
    const FitBounds fit = computeAutoFitBounds(fig, view.mode3, box.width(), box.height());
    // The view's centre and base scale override the fit, and zoom multiplies either one. A
    // non-finite or non-positive result falls back to 55.
    m_center = view.center.value_or(fit.center);
    m_scale = view.baseScale.value_or(fit.baseScale) * view.zoom;
    if (!std::isfinite(m_scale) || m_scale <= 0)
        m_scale = 55;
    m_origin = box.center() + view.pan;
    // th turns around the z axis and ph tilts, and the three vectors stay orthonormal. At ph = 0
    // the viewer looks horizontally with z straight up. Flat mode replaces them with x right, y up
    // and z toward the viewer.
    const double th = m_mode3 ? view.th : 0, ph = m_mode3 ? view.ph : M_PI / 2;
    m_right = {std::cos(th), -std::sin(th), 0};
    m_up = {std::sin(th) * std::sin(ph), std::cos(th) * std::sin(ph), std::cos(ph)};
    m_toViewer = {-std::cos(ph) * std::sin(th), -std::cos(ph) * std::cos(th), std::sin(ph)};
    if (!m_mode3) {
        m_right = {1, 0, 0};
        m_up = {0, 1, 0};
        m_toViewer = {0, 0, 1};
    }
}

QPointF FigureProjector::project(Vec3 p) const
{
    const Vec3 q = p - m_center;
    // Surface y grows downward, so the up component is subtracted.
    return {m_origin.x() + q.dot(m_right) * m_scale, m_origin.y() - q.dot(m_up) * m_scale};
}

double FigureProjector::depth(Vec3 p) const
{
    return (p - m_center).dot(m_toViewer);
}

QPointF FigureProjector::cameraPlane(QPointF s) const
{
    // Inverts the in-plane part of project. Depth is lost, which is why unproject returns a point
    // on the plane through the centre.
    return {(s.x() - m_origin.x()) / m_scale, -(s.y() - m_origin.y()) / m_scale};
}

Vec3 FigureProjector::unproject(QPointF s) const
{
    const QPointF c = cameraPlane(s);
    return m_center + m_right * c.x() + m_up * c.y();
}

} // namespace brivo::figures
