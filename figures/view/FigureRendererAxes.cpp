// Oxy and Oxyz frames with bounded tick counts, coordinate guides and the studio grid.
#include "figures/view/FigureNumberFormat.h"
#include "figures/view/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// No frame draws more grid lines or ticks per axis than this, whatever the figure says.
constexpr int kMaxMarksPerAxis = 400;
// Longer tick texts (whole numbers past 1e15) are left out.
constexpr qsizetype kLongestTickText = 16;
const QVector<double> kGuideDash{5, 4};

// The smallest of step, 2 step, 5 step, 10 step... that keeps the count within the bound.
double boundedStep(double step, double extent)
{
    // Tries step×1, 2, 5, then ten times each, and returns the first whose count over extent is at
    // most 400. For step 0.5 and extent 1000: 2000 and 1000 marks are too many, and 2.5 gives
    // exactly 400, so 2.5 is returned. If no factor below 1e300 fits, it returns extent, which is
    // one mark.
    static const double kFactors[] = {1, 2, 5};
    for (double decade = 1; decade < 1e300; decade *= 10)
        for (double f : kFactors)
            if (extent / (step * f * decade) <= kMaxMarksPerAxis)
                return step * f * decade;
    return extent;
}

QPolygonF axisArrowHead(QPointF tip, QPointF dir, double length, double halfAngle)
{
    const double a = std::atan2(dir.y(), dir.x());
    return {tip, tip - QPointF(std::cos(a - halfAngle), std::sin(a - halfAngle)) * length,
            tip - QPointF(std::cos(a + halfAngle), std::sin(a + halfAngle)) * length};
}

// Model-space bounds of the Oxy frame along x and y.
struct Extent {
    double x0, x1, y0, y1;
};

// The Oxy frame's extent: +-L widened to every visible point +-0.5 and every circle, in integers.
Extent oxyExtent(const RenderContext& ctx)
{
    // Only called through drawAxes, which has already checked that fig.axes is set. With L = 5 and
    // a point at (7.2, 1), x1 grows to 7.7 and is rounded out to 8.
    const double L = ctx.fig.axes->len;
    Extent e{-L, L, -L, L};
    auto grow = [&](double x0, double x1, double y0, double y1) {
        e = {std::min(e.x0, x0), std::max(e.x1, x1), std::min(e.y0, y0), std::max(e.y1, y1)};
    };
    for (const QString& n : ctx.fig.order)
        if (ctx.visiblePoint(n)) {
            const Vec3 p = ctx.at(n);
            grow(p.x - 0.5, p.x + 0.5, p.y - 0.5, p.y + 0.5);
        }
    for (const Circle& c : ctx.fig.circles)
        if (ctx.has(c.c))
            grow(ctx.at(c.c).x - c.r, ctx.at(c.c).x + c.r, ctx.at(c.c).y - c.r, ctx.at(c.c).y + c.r);
    for (const Ellipse& el : ctx.fig.ellipses)
        if (ctx.has(el.c))
            grow(ctx.at(el.c).x - el.a, ctx.at(el.c).x + el.a, ctx.at(el.c).y - el.b, ctx.at(el.c).y + el.b);
    return {std::floor(e.x0), std::ceil(e.x1), std::floor(e.y0), std::ceil(e.y1)};
}

// Takes s·scale as the on-screen spacing of step s and returns the smallest step whose spacing is
// at least 24. Scale 30 gives 1, scale 10 gives 5. At 95 or more, half units are used.
double tickStep(double scale)
{
    if (scale >= 95)
        return 0.5;
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0})
        if (s * scale >= 24)
            return s;
    return 100;
}

QList<double> guideValues(const RenderContext& ctx, bool xAxis)
{
    QList<double> values;
    for (const Guide& g : ctx.fig.guides)
        if (ctx.has(g.n))
            values << (xAxis ? ctx.at(g.n).x : ctx.at(g.n).y);
    return values;
}

void drawOxy(RenderContext& ctx)
{
    const FigureProjector& proj = ctx.proj;
    const double scale = proj.scale();
    Extent e = oxyExtent(ctx);
    // Outside the board, the frame covers the whole visible box, unprojected and rounded out to
    // integers, instead of only the figure's content.
    if (!ctx.ov.onBoard) {
        const Vec3 a = proj.unproject(proj.box().topLeft()), b = proj.unproject(proj.box().bottomRight());
        e = {std::floor(std::min(a.x, b.x)), std::ceil(std::max(a.x, b.x)), std::floor(std::min(a.y, b.y)),
             std::ceil(std::max(a.y, b.y))};
    }
    // Both the ticks and the grid are bounded by the larger of the two extents, so neither axis
    // exceeds kMaxMarksPerAxis.
    const double tick = boundedStep(tickStep(scale), std::max(e.x1 - e.x0, e.y1 - e.y0));
    // From scale 12 upward the grid is one line per unit. Below that it follows the tick step.
    const double grid = boundedStep(scale >= 12 ? 1 : tick, std::max(e.x1 - e.x0, e.y1 - e.y0));
    if (ctx.fig.axes->grid) {
        QColor gridColor = ctx.pal.mut;
        gridColor.setAlphaF(0.22f);
        // The line at zero is skipped because the axis is drawn there. The 1e-9 tolerances absorb
        // rounding that builds up from repeatedly adding grid.
        for (double x = std::ceil(e.x0 / grid) * grid; x <= e.x1 + 1e-9; x += grid)
            if (std::abs(x) > 1e-9)
                ctx.polyline(DisplayRole::Grid, QString(), {proj.project({x, e.y0, 0}), proj.project({x, e.y1, 0})}, gridColor,
                             0.9);
        for (double y = std::ceil(e.y0 / grid) * grid; y <= e.y1 + 1e-9; y += grid)
            if (std::abs(y) > 1e-9)
                ctx.polyline(DisplayRole::Grid, QString(), {proj.project({e.x0, y, 0}), proj.project({e.x1, y, 0})}, gridColor,
                             0.9);
    }
    const QRectF inner = proj.box().adjusted(4, 4, -4, -4);
    const QPointF origin = proj.project({0, 0, 0});
    const QColor ink = ctx.pal.ink;
    auto axis = [&](bool xAxis) {
        const QPointF from = proj.project(xAxis ? Vec3{e.x0, 0, 0} : Vec3{0, e.y0, 0});
        QPointF to = proj.project(xAxis ? Vec3{e.x1, 0, 0} : Vec3{0, e.y1, 0});
        // An axis is drawn only when the other axis's zero falls inside the box inset by 4, and
        // when it is at least 24 units long on screen.
        const bool inside = xAxis ? (origin.y() >= inner.top() && origin.y() <= inner.bottom())
                                  : (origin.x() >= inner.left() && origin.x() <= inner.right());
        if (!inside || QLineF(from, to).length() < 24)
            return;
        const QString name = xAxis ? QStringLiteral("x") : QStringLiteral("y");
        ctx.polyline(DisplayRole::Axis, name, {from, to}, ink, 1.65);
        const QPointF dir = to - from;
        ctx.polygon(DisplayRole::Axis, name, axisArrowHead(to, dir / QLineF(from, to).length(), 12, 0.42), ink);
        ctx.label(DisplayRole::Axis, name, to + (xAxis ? QPointF(-6, 16) : QPointF(14, 6)), name, 18.5, ink, 3.5);
        const QList<double> guides = guideValues(ctx, xAxis);
        const double lo = xAxis ? e.x0 : e.y0, hi = xAxis ? e.x1 : e.y1;
        // Ticks stop strictly below hi so the last one does not sit under the arrowhead. Zero is
        // skipped because O is labelled there.
        for (double v = std::ceil(lo / tick) * tick; v < hi - 1e-9; v += tick) {
            if (std::abs(v) < 1e-9)
                continue;
            const QPointF at = proj.project(xAxis ? Vec3{v, 0, 0} : Vec3{0, v, 0});
            const QPointF across = xAxis ? QPointF(0, 3.5) : QPointF(3.5, 0);
            ctx.polyline(DisplayRole::Tick, name, {at - across, at + across}, ink, 1);
            // Tick numbers within 15 units of a guide value are left out because the guide dot
            // prints that value itself.
            const bool nearGuide =
                std::any_of(guides.begin(), guides.end(), [&](double g) { return std::abs(g - v) * scale < 15; });
            // Past 1e15 a value is written digit for digit: such a text under a tick would cover
            // its neighbours and cost a long outline each frame, so the tick goes without it.
            const QString text = formatCoordinate(v);
            if (!nearGuide && text.size() <= kLongestTickText)
                ctx.plainText(DisplayRole::Tick, name, at + (xAxis ? QPointF(0, 14) : QPointF(-14, 0)), text, 12, ctx.pal.mut);
        }
    };
    axis(true);
    axis(false);
    // A figure point named O labels itself, so the frame adds its own O only when no such point
    // exists.
    if (!ctx.has(QStringLiteral("O")))
        ctx.label(DisplayRole::Axis, QStringLiteral("O"), origin + QPointF(-11, 13), QStringLiteral("O"), 18.5, ink, 3.5);
}

void drawOxyz(RenderContext& ctx)
{
    const FigureProjector& proj = ctx.proj;
    const double L = ctx.fig.axes->len;
    const QPointF origin = proj.project({0, 0, 0});
    const QColor ink = ctx.pal.ink;
    const Vec3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const char* names[3] = {"x", "y", "z"};
    // Any dim other than 3 draws only x and y.
    const int count = ctx.fig.axes->dim == 3 ? 3 : 2;
    for (int k = 0; k < count; ++k) {
        const QString name = QString::fromLatin1(names[k]);
        // The axes run from the origin to length L in model space, so perspective decides their
        // on-screen length.
        const QPointF tip = proj.project(dirs[k] * L);
        const QLineF shaft(origin, tip);
        if (shaft.length() < 1)
            continue;
        const QPointF u = (tip - origin) / shaft.length();
        ctx.polyline(DisplayRole::Axis, name, {origin, tip}, ink, 1.6);
        ctx.polygon(DisplayRole::Axis, name, axisArrowHead(tip, u, 12, 0.42), ink);
        ctx.label(DisplayRole::Axis, name, tip + u * 18 + (k == 2 ? QPointF(12, 0) : QPointF()), name, 18.5, ink, 3.5);
        // Unit ticks, skipped when they would crowd closer than 4 units on screen.
        const double unitLength = shaft.length() / L;
        if (unitLength < 4)
            continue;
        const QPointF across(-u.y() * 3.5, u.x() * 3.5);
        // int(L) truncates, so L = 5 gives ticks at 1 to 4 and none at the arrow tip.
        for (int i = 1; i < int(L); ++i) {
            const QPointF at = proj.project(dirs[k] * double(i));
            ctx.polyline(DisplayRole::Tick, name, {at - across, at + across}, ink, 1);
        }
    }
    if (!ctx.has(QStringLiteral("O")))
        ctx.label(DisplayRole::Axis, QStringLiteral("O"), origin + QPointF(-13, 12), QStringLiteral("O"), 18.5, ink, 3.5);
}

void guideDot(RenderContext& ctx, const QString& key, QPointF at, const QString& value, QPointF offset, double px,
              const QColor& color)
{
    ctx.dot(DisplayRole::Guide, key, at, 2.2, color);
    if (!value.isEmpty())
        ctx.label(DisplayRole::Guide, key, at + offset, value, px, ctx.pal.ink, 3.5).italic = false;
}

} // namespace

// The halo-coloured backdrop is always drawn, but grid lines only outside an Oxy frame, which
// draws its own grid. In 3D the pitch is a fixed 24, anchored at the box corner. In 2D it follows
// scale, halved above 65 and never below 14, and is anchored at the projected origin so one line
// passes through it.
void drawStudioGrid(RenderContext& ctx)
{
    const QRectF box = ctx.proj.box();
    ctx.polygon(DisplayRole::StudioGrid, QString(), QPolygonF(box), ctx.pal.halo);
    if (ctx.oxyFrame())
        return;
    const double scale = ctx.proj.scale();
    double step = ctx.view.mode3 ? 24 : std::max(14.0, scale > 65 ? scale / 2 : scale);
    const QColor color(148, 163, 184, 56);
    QPointF anchor = box.topLeft();
    if (!ctx.view.mode3)
        anchor = ctx.proj.project({0, 0, 0});
    // Steps back from the anchor by whole pitches to the first line at or left of the box edge.
    // Anchor 130, left edge 0 and step 50 give ceil(2.6) = 3, so x0 = -20.
    const double x0 = anchor.x() - std::ceil((anchor.x() - box.left()) / step) * step;
    const double y0 = anchor.y() - std::ceil((anchor.y() - box.top()) / step) * step;
    for (double x = x0; x <= box.right(); x += step)
        ctx.polyline(DisplayRole::StudioGrid, QString(), {QPointF(x, box.top()), QPointF(x, box.bottom())}, color, 1);
    for (double y = y0; y <= box.bottom(); y += step)
        ctx.polyline(DisplayRole::StudioGrid, QString(), {QPointF(box.left(), y), QPointF(box.right(), y)}, color, 1);
}

void drawAxes(RenderContext& ctx)
{
    if (!ctx.fig.axes)
        return;
    if (ctx.oxyFrame())
        drawOxy(ctx);
    else
        drawOxyz(ctx);
}

// In 2D each guide drops dashed lines from the point to both axes, each with a dot and its
// coordinate, skipping a drop whose length would be zero. In 3D it drops to the ground point (x,
// y, 0), then from there to the x and y axes, and to the z axis when z is nonzero.
void drawGuides(RenderContext& ctx)
{
    const FigureProjector& proj = ctx.proj;
    for (const Guide& g : ctx.fig.guides) {
        if (!ctx.has(g.n))
            continue;
        const Vec3 p = ctx.at(g.n);
        const QColor color = ctx.colorOr(g.style, ctx.pal.mut);
        auto line = [&](Vec3 a, Vec3 b) {
            ctx.polyline(DisplayRole::Guide, g.n, {proj.project(a), proj.project(b)}, color, 1.2, kGuideDash);
        };
        if (!ctx.view.mode3) {
            if (std::abs(p.y) > 1e-9) {
                line(p, {p.x, 0, 0});
                guideDot(ctx, g.n, proj.project({p.x, 0, 0}), formatCoordinate(p.x), QPointF(0, p.y > 0 ? 15 : -13), 13.5, color);
            }
            if (std::abs(p.x) > 1e-9) {
                line(p, {0, p.y, 0});
                guideDot(ctx, g.n, proj.project({0, p.y, 0}), formatCoordinate(p.y), QPointF(p.x > 0 ? -16 : 16, 0), 13.5, color);
            }
            continue;
        }
        const Vec3 ground{p.x, p.y, 0};
        line(p, ground);
        if (std::abs(p.z) > 1e-9) {
            line(p, {0, 0, p.z});
            guideDot(ctx, g.n, proj.project({0, 0, p.z}), formatCoordinate(p.z), QPointF(-16, 0), 14, color);
        }
        line(ground, {p.x, 0, 0});
        line(ground, {0, p.y, 0});
        guideDot(ctx, g.n, proj.project(ground), QString(), {}, 14, color);
        guideDot(ctx, g.n, proj.project({p.x, 0, 0}), formatCoordinate(p.x), QPointF(-12, 12), 14, color);
        guideDot(ctx, g.n, proj.project({0, p.y, 0}), formatCoordinate(p.y), QPointF(0, 16), 14, color);
    }
}

} // namespace brivo::figures
