// Smart dragging of free points: ground sliding in 3D, alignment with other points, rounding.
#include "figures/view/FigurePicking.h"
#include "figures/view/FigureProjector.h"

#include <cmath>

namespace brivo::figures {
namespace {

double roundTo(double v, double step)
{
    const double r = std::round(v / step) * step;
    // Turns a negative zero into 0: roundTo(-0.004, 0.01) gives 0, not -0.
    return r == 0 ? 0 : r;
}

// Points that may serve as alignment targets: not the dragged one, not built from it.
std::vector<std::pair<QString, Vec3>> candidates(const CompiledFigure& fig, const QString& name)
{
    std::vector<std::pair<QString, Vec3>> out;
    // Points whose dependencies include the dragged one are skipped, since they would move along
    // with it.
    for (const QString& n : fig.order)
        if (n != name && !fig.deps.value(n).contains(name))
            out.push_back({n, fig.pts.value(n)});
    return out;
}

// Replaces *value by the nearest candidate coordinate within tol, or rounds it to `step`.
void alignAxis(double* value, double Vec3::*axis, const std::vector<std::pair<QString, Vec3>>& cands, double tol, double step,
               QStringList* guides)
{
    const std::pair<QString, Vec3>* best = nullptr;
    // Starting at tol with <= accepts a candidate exactly at the tolerance; on equal distances the
    // later candidate wins.
    double bestDist = tol;
    for (const auto& c : cands) {
        const double d = std::abs(c.second.*axis - *value);
        if (d <= bestDist) {
            bestDist = d;
            best = &c;
        }
    }
    if (best) {
        *value = best->second.*axis;
        // A point that already serves as a guide is listed only once.
        if (!guides->contains(best->first))
            guides->append(best->first);
    } else {
        *value = roundTo(*value, step);
    }
}

} // namespace

std::optional<DragResult> dragFreeVertexSmart(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                              const QString& name, QPointF local, bool shift, bool snapOn)
{
    if (!fig.free.contains(name) || !fig.pts.contains(name))
        return std::nullopt;
    const FigureProjector proj(fig, view, box);
    const QPointF surface = box.topLeft() + local;
    const QPointF cam = proj.cameraPlane(surface);
    const Vec3 current = fig.pts.value(name);
    const auto cands = candidates(fig, name);
    DragResult r;
    if (!view.mode3) {
        const Vec3 c = proj.center();
        r.coord = {cam.x() + c.x, cam.y() + c.y, 0};
        // 10 surface units converted to figure units.
        const double tol = 10 / proj.scale();
        for (double Vec3::*axis : {&Vec3::x, &Vec3::y}) {
            // With snapping, each axis aligns to a nearby point or rounds to 0.25; without it, it
            // only rounds to hundredths.
            if (snapOn)
                alignAxis(&(r.coord.*axis), axis, cands, tol, 0.25, &r.guides);
            else
                r.coord.*axis = roundTo(r.coord.*axis, 0.01);
        }
        return r;
    }
    const Vec3 onPlane = proj.center() + proj.right() * cam.x() + proj.up() * cam.y();
    const Vec3 v = proj.viewDir();
    // Sliding on the ground needs a point already at z ≈ 0, Shift not held, and |sin(view.ph)|
    // above 0.16.
    const bool sliding = std::abs(current.z) < 1e-5 && !shift && std::abs(std::sin(view.ph)) > 0.16;
    if (sliding)
        r.coord = onPlane - v * (onPlane.z / v.z); // where the pointer's ray meets z = 0
    else
        r.coord = onPlane + v * proj.depth(current);
    const double tol = 12 / proj.scale();
    if (!snapOn) {
        r.coord = {roundTo(r.coord.x, 0.01), roundTo(r.coord.y, 0.01), sliding ? 0 : roundTo(r.coord.z, 0.01)};
        return r;
    }
    // Vertical alignment: the first candidate more than 0.4 higher or lower whose projection lies
    // within 0.9 × tol across from the pointer takes the point's x and y.
    if (!sliding && std::abs(std::cos(view.ph)) > 0.15) {
        // Vertically above or below another point: same x and y, height from the pointer.
        const QPointF pointer = surface;
        for (const auto& c : cands) {
            if (std::abs(c.second.z - r.coord.z) <= 0.4)
                continue;
            const QPointF s = proj.project(c.second);
            if (std::abs(s.x() - pointer.x()) / proj.scale() > 0.9 * tol)
                continue;
            const Vec3 up = proj.up(), ctr = proj.center();
            // Solves the height so the point's camera-plane height matches the pointer's: cam.y =
            // (P − centre)·up, solved for P.z.
            const double z = ctr.z + (cam.y() - (c.second.x - ctr.x) * up.x - (c.second.y - ctr.y) * up.y) / up.z;
            r.coord = {c.second.x, c.second.y, roundTo(z, 0.25)};
            r.guides << c.first;
            return r;
        }
    }
    // Failing a vertical match, each axis aligns to a candidate within 0.8 × tol, or rounds to
    // 0.25.
    alignAxis(&r.coord.x, &Vec3::x, cands, 0.8 * tol, 0.25, &r.guides);
    alignAxis(&r.coord.y, &Vec3::y, cands, 0.8 * tol, 0.25, &r.guides);
    if (sliding)
        r.coord.z = 0;
    else
        alignAxis(&r.coord.z, &Vec3::z, cands, 0.8 * tol, 0.25, &r.guides);
    return r;
}

} // namespace brivo::figures
