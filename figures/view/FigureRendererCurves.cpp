// Curves and solids of revolution: circles, ellipses, parabolas, arcs, cones, cylinders, spheres.
#include "figures/view/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

const QVector<double> kForcedDash{6, 5};
const QVector<double> kBackDash{5, 4};

// Dashing is applied only when the style sets dash explicitly; an unset value means a solid line.
QVector<double> forced(const Style& s)
{
    return s.dash.value_or(false) ? kForcedDash : QVector<double>{};
}
double curveWidth(const Style& s)
{
    return s.thick ? 2.6 : 1.8;
}

// Returns steps+1 points, the last equal to the first, so the polyline closes. The ellipse is
// axis-aligned in the XY plane at c's height.
std::vector<Vec3> ellipsePoints(Vec3 c, double a, double b, int steps)
{
    std::vector<Vec3> pts;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * M_PI * i / steps;
        pts.push_back(c + Vec3{a * std::cos(t), b * std::sin(t), 0});
    }
    return pts;
}

// Two unit vectors perpendicular to the axis and to each other.
std::pair<Vec3, Vec3> basisAround(Vec3 axis)
{
    // The helper avoids a near-parallel cross product when the axis lies close to z. e2 = axis ×
    // e1 completes a right-handed frame around the axis.
    const Vec3 helper = std::abs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    const Vec3 e1 = axis.cross(helper).normalized();
    return {e1, axis.cross(e1).normalized()};
}

// Emits a sampled closed rim as runs of visible (solid) and hidden (dashed) pieces.
void emitRim(RenderContext& ctx, const QString& key, const std::vector<Vec3>& rim, const std::vector<bool>& visible,
             const Style& style)
{
    // Groups consecutive samples that share a visibility. Each run also takes the next sample,
    // wrapping at the end, so neighbouring pieces share an endpoint and leave no gap. For visible
    // = [T, T, F, F], the runs are rim0–rim2 solid and rim2–rim0 dashed.
    const size_t n = rim.size();
    size_t i = 0;
    while (i < n) {
        const bool vis = visible[i];
        std::vector<Vec3> run{rim[i]};
        size_t j = i;
        while (j < n && visible[j] == vis) {
            run.push_back(rim[(j + 1) % n]);
            ++j;
        }
        if (vis)
            ctx.polyline(DisplayRole::SolidRim, key, projectAll(ctx, run), ctx.colorOr(style, ctx.pal.ink), 1.75);
        else
            ctx.polyline(DisplayRole::SolidRim, key, projectAll(ctx, run), ctx.pal.mut, 1.25, kBackDash);
        i = j;
    }
}

} // namespace

// Clips the parametric line p + d·t, with t at least tMin, against each rect edge in turn, raising
// t0 on entering edges and lowering t1 on leaving ones. If d is parallel to an edge and p lies
// outside it, or if t0 passes t1, nothing remains and it returns false. Otherwise a and b receive
// the entry and exit points.
bool clipLine(QPointF p, QPointF d, const QRectF& rect, double tMin, QPointF* a, QPointF* b)
{
    double t0 = tMin, t1 = 1e300;
    const double pv[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double qv[4] = {p.x() - rect.left(), rect.right() - p.x(), p.y() - rect.top(), rect.bottom() - p.y()};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(pv[i]) < 1e-15) {
            if (qv[i] < 0)
                return false;
            continue;
        }
        const double t = qv[i] / pv[i];
        if (pv[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    *a = p + d * t0;
    *b = p + d * t1;
    return true;
}

void drawCurves(RenderContext& ctx)
{
    for (const Circle& c : ctx.fig.circles)
        if (ctx.has(c.c))
            ctx.polyline(DisplayRole::Curve, c.c, projectAll(ctx, ellipsePoints(ctx.at(c.c), c.r, c.r, 96)),
                         ctx.colorOr(c.style, ctx.pal.ink), curveWidth(c.style), forced(c.style));
    for (const Ellipse& e : ctx.fig.ellipses)
        if (ctx.has(e.c))
            ctx.polyline(DisplayRole::Curve, e.c, projectAll(ctx, ellipsePoints(ctx.at(e.c), e.a, e.b, 96)),
                         ctx.colorOr(e.style, ctx.pal.ink), curveWidth(e.style), forced(e.style));
    // Parabola samples that project outside the box grown by 40 end the current run, so far
    // branches break into separate polylines. Only runs of two or more points are emitted.
    const QRectF limit = ctx.proj.box().adjusted(-40, -40, 40, 40);
    for (const Parabola& p : ctx.fig.parabolas) {
        if (!ctx.has(p.v))
            continue;
        const Vec3 v = ctx.at(p.v);
        // The model rectangle under the box, widened by 0.5.
        const Vec3 c1 = ctx.proj.unproject(ctx.proj.box().topLeft()), c2 = ctx.proj.unproject(ctx.proj.box().bottomRight());
        const double lo = (p.horizontal ? std::min(c1.y, c2.y) : std::min(c1.x, c2.x)) - 0.5;
        const double hi = (p.horizontal ? std::max(c1.y, c2.y) : std::max(c1.x, c2.x)) + 0.5;
        QPolygonF run;
        auto flush = [&] {
            if (run.size() >= 2)
                ctx.polyline(DisplayRole::Curve, p.v, run, ctx.colorOr(p.style, ctx.pal.ink), curveWidth(p.style),
                             forced(p.style));
            run.clear();
        };
        // 161 samples cover the model range under the box, widened by 0.5 on each side.
        for (int i = 0; i <= 160; ++i) {
            const double s = lo + (hi - lo) * i / 160;
            const double t = s - (p.horizontal ? v.y : v.x);
            // A vertical parabola is y = v.y + a(x − v.x)²; a horizontal one swaps x and y. With a
            // = 1 and the vertex at the origin, s = 2 gives (2, 4).
            const Vec3 q = p.horizontal ? Vec3{v.x + p.a * t * t, s, v.z} : Vec3{s, v.y + p.a * t * t, v.z};
            const QPointF sp = ctx.proj.project(q);
            if (limit.contains(sp))
                run << sp;
            else
                flush();
        }
        flush();
    }
}

void drawCones(RenderContext& ctx)
{
    const Vec3 view = ctx.proj.viewDir();
    for (const Cone& c : ctx.fig.cones) {
        if (!ctx.has(c.s) || !ctx.has(c.o))
            continue;
        const Vec3 S = ctx.at(c.s), O = ctx.at(c.o);
        const double h = distance(S, O);
        if (h < 1e-12)
            continue;
        const Vec3 axis = (S - O) / h;
        const auto [e1, e2] = basisAround(axis);
        // The base is treated as facing the viewer when −axis has a positive dot with viewDir.
        // Then the whole base rim is solid; otherwise only the samples whose side normal faces the
        // viewer are.
        const bool baseFacing = -axis.dot(view) > 0;
        std::vector<Vec3> rim;
        std::vector<bool> lateral, visible;
        for (int i = 0; i < 120; ++i) {
            const double t = 2 * M_PI * i / 120;
            const Vec3 radial = e1 * std::cos(t) + e2 * std::sin(t);
            rim.push_back(O + radial * c.r);
            // radial·h + axis·r is the cone's outward side normal at this rim sample. Where its
            // facing flips between neighbouring samples, a silhouette line runs from the apex to
            // the rim.
            lateral.push_back((radial * h + axis * c.r).dot(view) > 0);
            visible.push_back(baseFacing || lateral.back());
        }
        emitRim(ctx, c.s + c.o, rim, visible, c.style);
        for (int i = 0; i < 120; ++i)
            if (lateral[i] != lateral[(i + 1) % 120])
                ctx.polyline(DisplayRole::Silhouette, c.s + c.o, projectAll(ctx, {S, rim[(i + 1) % 120]}),
                             ctx.colorOr(c.style, ctx.pal.ink), 1.8);
    }
}

void drawCylinders(RenderContext& ctx)
{
    const Vec3 view = ctx.proj.viewDir();
    for (const Cylinder& c : ctx.fig.cylinders) {
        if (!ctx.has(c.o1) || !ctx.has(c.o2))
            continue;
        const Vec3 O1 = ctx.at(c.o1), O2 = ctx.at(c.o2);
        const double len = distance(O1, O2);
        if (len < 1e-12)
            continue;
        const Vec3 axis = (O2 - O1) / len;
        // With r2 unset, the solid is a straight cylinder. Otherwise it is a frustum whose side
        // normal, radial·len + axis·(r − r2), tilts with the change in radius.
        const double r2 = c.r2.value_or(c.r);
        const auto [e1, e2] = basisAround(axis);
        const bool bottomFacing = -axis.dot(view) > 0, topFacing = axis.dot(view) > 0;
        std::vector<Vec3> bottom, top;
        std::vector<bool> lateral, bottomVisible, topVisible;
        for (int i = 0; i < 120; ++i) {
            const double t = 2 * M_PI * i / 120;
            const Vec3 radial = e1 * std::cos(t) + e2 * std::sin(t);
            bottom.push_back(O1 + radial * c.r);
            top.push_back(O2 + radial * r2);
            lateral.push_back((radial * len + axis * (c.r - r2)).dot(view) > 0);
            bottomVisible.push_back(bottomFacing || lateral.back());
            topVisible.push_back(topFacing || lateral.back());
        }
        // Each rim is keyed by its own centre's name, and the silhouettes by both names joined.
        emitRim(ctx, c.o1, bottom, bottomVisible, c.style);
        emitRim(ctx, c.o2, top, topVisible, c.style);
        for (int i = 0; i < 120; ++i)
            if (lateral[i] != lateral[(i + 1) % 120]) {
                const int k = (i + 1) % 120;
                ctx.polyline(DisplayRole::Silhouette, c.o1 + c.o2, projectAll(ctx, {bottom[k], top[k]}),
                             ctx.colorOr(c.style, ctx.pal.ink), 1.8);
            }
    }
}

void drawSpheres(RenderContext& ctx)
{
    const Vec3 view = ctx.proj.viewDir();
    for (const Sphere& s : ctx.fig.spheres) {
        if (!ctx.has(s.o))
            continue;
        const Vec3 O = ctx.at(s.o);
        const QColor color = ctx.colorOr(s.style, ctx.pal.ink);
        // A full sphere's outline is the circle in the screen plane spanned by the projector's
        // right and up vectors. A half sphere keeps only the part of the contour at or above its
        // base plane, splitting it into runs wherever it dips below.
        if (!s.half) {
            std::vector<Vec3> outline;
            const Vec3 r = ctx.proj.right(), u = ctx.proj.up();
            for (int i = 0; i <= 96; ++i) {
                const double t = 2 * M_PI * i / 96;
                outline.push_back(O + (r * std::cos(t) + u * std::sin(t)) * s.r);
            }
            ctx.polyline(DisplayRole::SphereOutline, s.o, projectAll(ctx, outline), color, 1.8);
        } else {
            // The contour circle, perpendicular to the view, kept at or above the base plane.
            const auto [e1, e2] = basisAround(view.normalized());
            QPolygonF run;
            for (int i = 0; i <= 240; ++i) {
                const double t = 2 * M_PI * i / 240;
                const Vec3 p = O + (e1 * std::cos(t) + e2 * std::sin(t)) * s.r;
                if (p.z >= O.z - 1e-9) {
                    run << ctx.proj.project(p);
                } else if (!run.isEmpty()) {
                    if (run.size() > 1)
                        ctx.polyline(DisplayRole::SphereOutline, s.o, run, color, 1.8);
                    run.clear();
                }
            }
            if (run.size() > 1)
                ctx.polyline(DisplayRole::SphereOutline, s.o, run, color, 1.8);
        }
        std::vector<Vec3> equator;
        std::vector<bool> front;
        // The equator lies in the XY plane through O. Samples whose radial direction has a
        // non-negative dot with viewDir are drawn solid, the rest muted and dashed.
        for (int i = 0; i < 100; ++i) {
            const double t = 2 * M_PI * i / 100;
            const Vec3 radial{std::cos(t), std::sin(t), 0};
            equator.push_back(O + radial * s.r);
            front.push_back(radial.dot(view) >= 0);
        }
        for (size_t i = 0; i < equator.size();) {
            const bool f = front[i];
            std::vector<Vec3> run{equator[i]};
            size_t j = i;
            while (j < equator.size() && front[j] == f)
                run.push_back(equator[++j % equator.size()]);
            if (f)
                ctx.polyline(DisplayRole::Equator, s.o, projectAll(ctx, run), color, 1.5);
            else
                ctx.polyline(DisplayRole::Equator, s.o, projectAll(ctx, run), ctx.pal.mut, 1.2, kBackDash);
            i = j;
        }
    }
}

void drawArcs(RenderContext& ctx)
{
    for (const Arc& a : ctx.fig.arcs) {
        if (!ctx.has(a.o) || !ctx.has(a.a) || !ctx.has(a.b))
            continue;
        const Vec3 O = ctx.at(a.o), A = ctx.at(a.a), B = ctx.at(a.b);
        // The radius comes from A alone; B only sets where the arc ends.
        const double r = distance(O, A);
        if (r < 1e-12 || distance(O, B) < 1e-12)
            continue;
        std::vector<Vec3> pts;
        if (!ctx.view.mode3) {
            const double a0 = std::atan2(A.y - O.y, A.x - O.x);
            double a1 = std::atan2(B.y - O.y, B.x - O.x);
            // The 2D arc runs counterclockwise from A to B. With A straight up (a0 = π/2) and B to
            // the right (a1 = 0), a1 becomes 2π and the sweep is 3π/2. When B lies in A's
            // direction, the arc is a full circle.
            while (a1 <= a0)
                a1 += 2 * M_PI;
            for (int i = 0; i <= 48; ++i) {
                const double t = a0 + (a1 - a0) * i / 48;
                pts.push_back(O + Vec3{r * std::cos(t), r * std::sin(t), 0});
            }
        } else {
            // The 3D arc always takes the shorter way, at most π, in the plane through O, A and B.
            const Vec3 u = (A - O).normalized(), w = (B - O).normalized();
            const double total = std::acos(std::clamp(u.dot(w), -1.0, 1.0));
            const Vec3 perp = (w - u * u.dot(w)).normalized();
            for (int i = 0; i <= 48; ++i) {
                const double t = total * i / 48;
                pts.push_back(O + (u * std::cos(t) + perp * std::sin(t)) * r);
            }
        }
        const QColor color = ctx.colorOr(a.style, a.sector ? QColor(0x02, 0x84, 0xc7) : ctx.pal.ink);
        const QString key = a.o + a.a + a.b;
        // A sector prepends the centre to make a wedge, fills it at alpha 0.16, and closes the
        // outline back to the centre.
        if (a.sector) {
            QPolygonF pie = projectAll(ctx, pts);
            pie.prepend(ctx.proj.project(O));
            QColor fill = color;
            fill.setAlphaF(0.16f);
            ctx.polygon(DisplayRole::Sector, key, pie, fill);
            pie << pie.front();
            ctx.polyline(DisplayRole::Sector, key, pie, color, 1.6, forced(a.style));
        } else {
            ctx.polyline(DisplayRole::Arc, key, projectAll(ctx, pts), color, curveWidth(a.style), forced(a.style));
        }
    }
}

} // namespace brivo::figures
