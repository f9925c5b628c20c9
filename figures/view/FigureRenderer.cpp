// The drawing order of a figure frame: fills, axes, curves, solids, lines, segments (hidden
// first), marks, measures, points and labels, overlays.
#include "figures/view/FigureRenderer.h"

#include "figures/view/DisplayListPainter.h"
#include "figures/view/FigureNumberFormat.h"
#include "figures/view/RenderContext.h"
#include "figures/view/SegmentVisibility.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::figures {
namespace {

// Both dash patterns are handed unchanged to the display list: kHiddenDash for segments judged
// hidden, kForcedDash for lines, rays and vectors whose style asks for a dash.
const QVector<double> kHiddenDash{6, 5};
const QVector<double> kForcedDash{6, 5};
// Angle marks take their letter by position in fig.angles. After ten marks the letters repeat.
const char* const kGreek[] = {"α", "β", "γ", "δ", "φ", "ψ", "ω", "θ", "ε", "λ"};

// Compares norm2 over every pair of points and returns the square root of the largest. With fewer
// than two points, or with all points coincident, it returns 4 instead, so ctx.span and the sizes
// scaled from it never collapse to zero.
double largestDistance(const CompiledFigure& fig)
{
    const QList<Vec3> pts = fig.pts.values();
    double best = 0;
    for (qsizetype i = 0; i < pts.size(); ++i)
        for (qsizetype j = i + 1; j < pts.size(); ++j)
            best = std::max(best, (pts[i] - pts[j]).norm2());
    return best > 0 ? std::sqrt(best) : 4;
}

// A zero vector yields (0,0) rather than a division by zero, so a label or shaft offset along it
// simply adds nothing.
QPointF unit(QPointF v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF();
}

// Every fill is drawn at alpha 0.22. A fill tied to a circle becomes a 96-gon in the XY plane
// around the circle's centre, projected afterwards. Any other fill joins the screen positions of
// its named points in the listed order.
void drawFills(RenderContext& ctx)
{
    for (const Fill& f : ctx.fig.fills) {
        QColor c(f.color);
        c.setAlphaF(0.22f);
        if (!f.circle.isEmpty()) {
            // Searching in reverse picks the last circle whose centre matches, so when several
            // circles share a centre the one declared latest gives the radius.
            const auto circle =
                std::find_if(ctx.fig.circles.rbegin(), ctx.fig.circles.rend(), [&](const Circle& k) { return k.c == f.circle; });
            if (circle == ctx.fig.circles.rend() || !ctx.has(f.circle))
                continue;
            std::vector<Vec3> pts;
            for (int i = 0; i < 96; ++i) {
                const double t = 2 * M_PI * i / 96;
                pts.push_back(ctx.at(f.circle) + Vec3{circle->r * std::cos(t), circle->r * std::sin(t), 0});
            }
            ctx.polygon(DisplayRole::Fill, f.circle, projectAll(ctx, pts), c);
            continue;
        }
        // Names without a position are dropped, so the polygon can have fewer corners than names.
        // The display key is the names joined, e.g. "ABC".
        QPolygonF poly;
        for (const QString& n : f.names)
            if (ctx.has(n))
                poly << ctx.screen(n);
        ctx.polygon(DisplayRole::Fill, f.names.join(QString()), poly, c);
    }
}

void drawStraightLines(RenderContext& ctx)
{
    // The clip box is grown by 20 units on each side so clipped ends fall just outside the visible
    // frame.
    const QRectF rect = ctx.proj.box().adjusted(-20, -20, 20, 20);
    // The line runs as p + d·t, with l.a at t=0 and l.b at t=1. tMin sets how far back it may run:
    // lines extend in both directions, rays start at l.a.
    auto emitAll = [&](const std::vector<StraightLine>& list, DisplayRole role, double tMin) {
        for (const StraightLine& l : list) {
            if (!ctx.has(l.a) || !ctx.has(l.b))
                continue;
            const QPointF p = ctx.screen(l.a), d = ctx.screen(l.b) - p;
            QPointF a, b;
            // Coincident projections give no direction, and clipLine fails when the line misses
            // the box; both cases are skipped.
            if (std::hypot(d.x(), d.y()) < 1e-9 || !clipLine(p, d, rect, tMin, &a, &b))
                continue;
            const bool dashed = l.style.dash.value_or(false);
            ctx.polyline(role, l.a + l.b, QPolygonF{a, b}, ctx.colorOr(l.style, ctx.pal.ink), l.style.thick ? 2.4 : 1.45,
                         dashed ? kForcedDash : QVector<double>{});
        }
    };
    emitAll(ctx.fig.lines, DisplayRole::Line, -1e300);
    emitAll(ctx.fig.rays, DisplayRole::Ray, 0);
}

void drawSegments(RenderContext& ctx)
{
    // Visibility is decided once per deduplicated segment. The two passes then emit all hidden
    // segments before all visible ones, so a solid stroke painted later lies over any dashed
    // stroke it crosses.
    const std::vector<MergedSegment> segs = getDeduplicatedSegments(ctx.fig);
    std::vector<std::pair<const MergedSegment*, bool>> decided;
    for (const MergedSegment& s : segs)
        if (ctx.has(s.a) && ctx.has(s.b))
            decided.push_back({&s, isSegmentHidden(ctx.fig, s, ctx.view.mode3, ctx.proj.viewDir())});
    for (bool hiddenPass : {true, false}) {
        for (const auto& [s, hidden] : decided) {
            if (hidden != hiddenPass)
                continue;
            const QPolygonF line{ctx.screen(s->a), ctx.screen(s->b)};
            // Hidden segments use the muted colour and a thinner pen (1.3 against 1.85) unless
            // marked thick, where both use 2.8.
            if (hidden)
                ctx.polyline(DisplayRole::Segment, s->a + s->b, line, ctx.colorOr(s->style, ctx.pal.mut),
                             s->style.thick ? 2.8 : 1.3, kHiddenDash);
            else
                ctx.polyline(DisplayRole::Segment, s->a + s->b, line, ctx.colorOr(s->style, ctx.pal.ink),
                             s->style.thick ? 2.8 : 1.85);
        }
    }
}

// Builds a triangle with its apex at tip and two back corners `length` away, along dir turned by
// ±halfAngle radians.
QPolygonF arrowHead(QPointF tip, QPointF dir, double length, double halfAngle)
{
    const double a = std::atan2(dir.y(), dir.x());
    return {tip, tip - QPointF(std::cos(a - halfAngle), std::sin(a - halfAngle)) * length,
            tip - QPointF(std::cos(a + halfAngle), std::sin(a + halfAngle)) * length};
}

void drawVectors(RenderContext& ctx)
{
    for (const StraightLine& v : ctx.fig.vecs) {
        if (!ctx.has(v.a) || !ctx.has(v.b))
            continue;
        const QPointF a = ctx.screen(v.a), b = ctx.screen(v.b);
        const QPointF u = unit(b - a);
        const QColor c = ctx.colorOr(v.style, ctx.pal.ink);
        // The shaft stops 8 units before b so its end lies under the 13-unit head, whose back edge
        // sits 13·cos(0.38) ≈ 12.1 units behind the tip.
        ctx.polyline(DisplayRole::Vector, v.a + v.b, {a, b - u * 8}, c, v.style.thick ? 2.6 : 1.9,
                     v.style.dash.value_or(false) ? kForcedDash : QVector<double>{});
        ctx.polygon(DisplayRole::Vector, v.a + v.b, arrowHead(b, u, 13, 0.38), c);
    }
}

void drawRightMarks(RenderContext& ctx)
{
    // The legs of the square are 5% of span, measured in model space, so a figure with span 10
    // gets legs of 0.5.
    const double k = 0.05 * ctx.span;
    for (const AngleMark& m : ctx.fig.rights) {
        if (!ctx.has(m.names[0]) || !ctx.has(m.names[1]) || !ctx.has(m.names[2]))
            continue;
        const Vec3 h = ctx.at(m.names[1]);
        const Vec3 ua = (ctx.at(m.names[0]) - h).normalized() * k, ub = (ctx.at(m.names[2]) - h).normalized() * k;
        // The corners h+ua, h+ua+ub and h+ub are projected only after being built, so the square
        // follows the view's perspective like the arms it sits between.
        ctx.polyline(DisplayRole::RightMark, m.names[1], projectAll(ctx, {h + ua, h + ua + ub, h + ub}),
                     ctx.colorOr(m.style, ctx.pal.ink), 1.4);
    }
}

void drawAngleMarks(RenderContext& ctx)
{
    int index = 0;
    for (const AngleMark& m : ctx.fig.angles) {
        // The letter is taken before the skip tests, so a mark with missing points still uses up
        // its letter and the marks after it keep theirs.
        const QString letter = QString::fromUtf8(kGreek[index++ % 10]);
        if (!ctx.has(m.names[0]) || !ctx.has(m.names[1]) || !ctx.has(m.names[2]))
            continue;
        const Vec3 B = ctx.at(m.names[1]), BA = ctx.at(m.names[0]) - B, BC = ctx.at(m.names[2]) - B;
        if (BA.norm() < 1e-12 || BC.norm() < 1e-12)
            continue;
        QPolygonF arc;
        QPointF labelAt;
        QString text = letter;
        const QPointF b = ctx.proj.project(B);
        if (ctx.view.mode3) {
            // In 3D the arc lies in the plane of the two arms. Its radius is the smallest of 7.5%
            // of span and 40% of each arm, so it never reaches past a short arm.
            const double r = std::min({0.075 * ctx.span, 0.4 * BA.norm(), 0.4 * BC.norm()});
            const Vec3 u = BA.normalized(), w = BC.normalized();
            const double total = std::acos(std::clamp(u.dot(w), -1.0, 1.0));
            // perp is the part of w orthogonal to u. Sweeping from u toward perp through `total`
            // radians traces the arc from BA to BC.
            Vec3 perp = (w - u * u.dot(w)).normalized();
            for (int i = 0; i <= 24; ++i) {
                const double t = total * i / 24;
                arc << ctx.proj.project(B + (u * std::cos(t) + perp * std::sin(t)) * r);
            }
            const QPointF middle = arc[12];
            // arc[12] is the middle of the 25 samples. The label sits 11 units beyond it, away
            // from the vertex.
            labelAt = middle + unit(middle - b) * 11;
        } else {
            const QPointF pa = ctx.proj.project(ctx.at(m.names[0])) - b, pc = ctx.proj.project(ctx.at(m.names[2])) - b;
            double a0 = std::atan2(pa.y(), pa.x()), a1 = std::atan2(pc.y(), pc.x());
            // remainder keeps the sweep within [-π, π], so the screen arc takes the shorter way.
            // For example, a0 = 170° and a1 = -170° give -340°, which becomes +20°.
            double sweep = std::remainder(a1 - a0, 2 * M_PI);
            for (int i = 0; i <= 24; ++i) {
                const double t = a0 + sweep * i / 24;
                arc << b + QPointF(std::cos(t), std::sin(t)) * 20;
            }
            const double mid = a0 + sweep / 2;
            const bool degrees = m.style.measure;
            labelAt = b + QPointF(std::cos(mid), std::sin(mid)) * (degrees ? 34 : 31);
            if (degrees) {
                // The degree value comes from the model vectors, not the screen angles, so it does
                // not change with the view. A measured mark's label sits at 34 units instead of 31
                // to make room for the longer text.
                const double deg = std::acos(std::clamp(BA.normalized().dot(BC.normalized()), -1.0, 1.0)) * 180 / M_PI;
                text = QString::number(std::lround(deg)) + QStringLiteral("°");
            }
        }
        QPolygonF pie = arc;
        // Putting the vertex first turns the arc into a closed wedge for the translucent fill.
        pie.prepend(b);
        ctx.polygon(DisplayRole::AngleMark, m.names[1], pie, QColor(2, 132, 199, 36));
        ctx.polyline(DisplayRole::AngleMark, m.names[1], arc, ctx.colorOr(m.style, ctx.pal.acc), 1.4);
        ctx.label(DisplayRole::AngleMark, m.names[1], labelAt, text, 17, ctx.colorOr(m.style, ctx.pal.ink), 3.5);
    }
}

// Sums the cross products of a triangle fan from pts[0] and halves the length of the sum. This
// gives the area of a polygon whose points lie in one plane. For the unit square (0,0), (1,0),
// (1,1), (0,1), two crosses of (0,0,1) sum to length 2, so the area is 1.
double polygonArea(const std::vector<Vec3>& pts)
{
    Vec3 sum;
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        sum = sum + (pts[i] - pts[0]).cross(pts[i + 1] - pts[0]);
    return sum.norm() / 2;
}

void drawMeasures(RenderContext& ctx)
{
    for (const Measure& m : ctx.fig.measures) {
        // A measure is skipped unless every named point has a position.
        if (!std::all_of(m.names.begin(), m.names.end(), [&](const QString& n) { return ctx.has(n); }))
            continue;
        QString text;
        QPointF at;
        if (m.kind == Measure::Kind::Length) {
            const QPointF a = ctx.screen(m.names[0]), b = ctx.screen(m.names[1]);
            const QPointF d = unit(b - a);
            // (d.y, -d.x) is perpendicular to the segment, so the length text sits 15 units off
            // the segment's screen midpoint instead of on the line.
            at = (a + b) / 2 + QPointF(d.y(), -d.x()) * 15;
            text =
                m.names[0] + m.names[1] + QStringLiteral(" = ") + formatMeasure(distance(ctx.at(m.names[0]), ctx.at(m.names[1])));
        } else {
            std::vector<Vec3> pts;
            for (const QString& n : m.names) {
                pts.push_back(ctx.at(n));
                // An area label goes at the average screen position of the corners.
                at += ctx.screen(n);
            }
            at /= double(m.names.size());
            text = QStringLiteral("S = ") + formatMeasure(polygonArea(pts));
        }
        DisplayItem& item = ctx.plainText(DisplayRole::Measure, m.names.join(QString()), at, text, 13,
                                          ctx.colorOr(m.style, QColor(0x0f, 0x76, 0x6e)));
        // The near-opaque white box keeps the number readable over strokes painted earlier.
        item.boxFill = QColor(255, 255, 255, 224);
        item.boxRadius = 6;
    }
}

QString labelText(const RenderContext& ctx, const QString& name)
{
    // Points listed in coordLabels are written as the name followed by their coordinates in
    // parentheses, joined by "; ". The z value is added only in 3D, giving the form A(x; y; z).
    if (!ctx.fig.coordLabels.contains(name))
        return name;
    const Vec3 p = ctx.at(name);
    QStringList parts{formatCoordinate(p.x), formatCoordinate(p.y)};
    if (ctx.view.mode3)
        parts << formatCoordinate(p.z);
    return name + u'(' + parts.join(QStringLiteral("; ")) + u')';
}

void drawPoints(RenderContext& ctx)
{
    QStringList visible;
    QPointF centroid;
    // Labels are pushed outward from the screen centroid of all visible points, so they tend to
    // fall outside the figure rather than across its edges.
    for (const QString& n : ctx.fig.order)
        if (ctx.visiblePoint(n)) {
            visible << n;
            centroid += ctx.screen(n);
        }
    if (visible.isEmpty())
        return;
    centroid /= double(visible.size());
    const QRectF box = ctx.proj.box();
    for (const QString& n : visible) {
        const QPointF s = ctx.screen(n);
        ctx.dot(DisplayRole::PointDot, n, s, 3.2, ctx.pal.ink);
        if (ctx.fig.nolabel.contains(n))
            continue;
        const QString text = labelText(ctx, n);
        QPointF at;
        // A point named O at the model origin in an Oxy frame, without coordinates, gets the fixed
        // down-left offset also used for the axes' own O.
        if (ctx.oxyFrame() && n == u"O" && !ctx.fig.coordLabels.contains(n) && ctx.at(n).norm() < 1e-9) {
            at = s + QPointF(-11, 13);
        } else {
            QPointF dir = s - centroid;
            // Points within 18 units of the centroid have no useful outward direction, so they
            // take the fixed diagonal (0.7, -0.7), up and to the right in Qt's y-down screen
            // coordinates.
            dir = std::hypot(dir.x(), dir.y()) < 18 ? QPointF(0.7, -0.7) : unit(dir);
            double distanceOut = 16.5;
            // Longer texts move farther out: "A(1; 2)" has 7 characters, so it sits at 16.5 + 22.4
            // = 38.9 units.
            if (text.size() > 2)
                distanceOut += 3.2 * double(text.size());
            at = s + dir * distanceOut;
        }
        const double halfWidth = 4.6 * double(text.size());
        at.setX(
            std::clamp(at.x(), box.left() + 4 + halfWidth, std::max(box.left() + 4 + halfWidth, box.right() - 4 - halfWidth)));
        at.setY(std::clamp(at.y(), box.top() + 11, std::max(box.top() + 11, box.bottom() - 11)));
        ctx.label(DisplayRole::PointLabel, n, at, text, 18.5, ctx.pal.ink, 4);
    }
}

void drawTags(RenderContext& ctx)
{
    for (const Tag& t : ctx.fig.tags)
        if (ctx.has(t.n))
            ctx.label(DisplayRole::Tag, t.n, ctx.screen(t.n), t.text, 18.5, ctx.pal.ink, 4);
}

void drawOverlays(RenderContext& ctx)
{
    const FigureOverlays& ov = ctx.ov;
    if (ov.draftLine)
        ctx.polyline(DisplayRole::Overlay, QStringLiteral("draft"), {ov.draftLine->p1(), ov.draftLine->p2()},
                     ov.draftColor.isValid() ? ov.draftColor : ctx.pal.acc, 2.2, {5, 4});
    // A fill preview needs at least three names. Its outline is closed by repeating the first
    // corner after the fill polygon has been emitted.
    if (ov.fillPreviewNames.size() >= 3) {
        QPolygonF poly;
        for (const QString& n : ov.fillPreviewNames)
            if (ctx.has(n))
                poly << ctx.screen(n);
        QColor c = ov.fillPreviewColor.isValid() ? ov.fillPreviewColor : QColor(0xea, 0x58, 0x0c);
        QColor fill = c, edge = c;
        fill.setAlphaF(0.22f);
        edge.setAlphaF(0.85f);
        ctx.polygon(DisplayRole::Overlay, QStringLiteral("fill"), poly, fill);
        poly << poly.front();
        ctx.polyline(DisplayRole::Overlay, QStringLiteral("fill"), poly, edge, 1.8, {5, 4});
    }
    // While a point is dragged, a dashed line joins it to each guide point that has a position.
    if (!ov.draggingPoint.isEmpty() && ctx.has(ov.draggingPoint))
        for (const QString& g : ov.guides)
            if (ctx.has(g))
                ctx.polyline(DisplayRole::Overlay, g, {ctx.screen(ov.draggingPoint), ctx.screen(g)}, ctx.pal.acc, 1.2, {3, 4});
    // Rings mark free, visible points. The dragged one is drawn larger and more opaque (9 and
    // alpha 51, against 6.8 and alpha 20).
    if (ov.showDraggableRings)
        for (const QString& n : ctx.fig.order) {
            if (!ctx.fig.free.contains(n) || !ctx.visiblePoint(n))
                continue;
            const bool dragged = n == ov.draggingPoint;
            ctx.dot(DisplayRole::Overlay, n, ctx.screen(n), dragged ? 9 : 6.8, QColor(2, 132, 199, dragged ? 51 : 20),
                    ctx.pal.acc, 1.6);
        }
}

void drawHoverSnap(RenderContext& ctx)
{
    if (!ctx.ov.hoverSnap)
        return;
    const SnapResult& s = *ctx.ov.hoverSnap;
    const bool crossing = s.kind == SnapResult::Kind::Intersection;
    // The snap position is stored relative to the box's top-left corner, so the corner is added
    // back here.
    const QPointF at = ctx.proj.box().topLeft() + s.screen;
    ctx.dot(DisplayRole::Snap, QStringLiteral("ring"), at, 8, crossing ? QColor(220, 38, 38, 46) : QColor(234, 88, 12, 51),
            crossing ? QColor(0xdc, 0x26, 0x26) : QColor(0xea, 0x58, 0x0c), 2);
    if (s.badge.isEmpty())
        return;
    const QRectF box = ctx.proj.box();
    // The badge's half width is estimated at 3.6 units per character plus 8 for padding. The badge
    // is placed up and to the right of the ring, then clamped into the box the same way point
    // labels are.
    const double halfWidth = 3.6 * double(s.badge.size()) + 8;
    QPointF badgeAt = at + QPointF(12 + halfWidth, -28);
    badgeAt.setX(std::clamp(badgeAt.x(), box.left() + halfWidth, std::max(box.left() + halfWidth, box.right() - halfWidth)));
    badgeAt.setY(std::clamp(badgeAt.y(), box.top() + 11, std::max(box.top() + 11, box.bottom() - 11)));
    DisplayItem& item = ctx.plainText(DisplayRole::Snap, QStringLiteral("badge"), badgeAt, s.badge, 12, QColor(0xfd, 0xe0, 0x47));
    item.boxFill = QColor(15, 23, 42, 230);
    item.boxRadius = 6;
}

} // namespace

// The display list is painted in the order items are appended, so the call order below is the
// stacking order. Overlays come before measures and points so labels stay on top of drag rings and
// previews.
DisplayList buildFigureDisplayList(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                   const FigurePalette& palette, const FigureOverlays& overlays)
{
    DisplayList out;
    // The clip is set even when the box is too small, so the caller always gets the frame's
    // bounds.
    out.clip = box;
    if (box.width() < 10 || box.height() < 10)
        return out;
    const FigureProjector proj(fig, view, box);
    // largestDistance is computed once per frame and stored as span, which sizes right-angle marks
    // and angle arcs.
    RenderContext ctx{fig, view, proj, palette, overlays, out, largestDistance(fig)};
    if (overlays.drawStudioGrid)
        drawStudioGrid(ctx);
    drawFills(ctx);
    drawAxes(ctx);
    drawGuides(ctx);
    drawCurves(ctx);
    drawCones(ctx);
    drawCylinders(ctx);
    drawSpheres(ctx);
    drawStraightLines(ctx);
    drawSegments(ctx);
    drawVectors(ctx);
    drawArcs(ctx);
    drawRightMarks(ctx);
    drawAngleMarks(ctx);
    drawOverlays(ctx);
    drawMeasures(ctx);
    drawPoints(ctx);
    drawTags(ctx);
    drawHoverSnap(ctx);
    return out;
}

void renderCompiledFigure(QPainter& painter, const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                          const FigurePalette& palette, const FigureOverlays& overlays)
{
    paintDisplayList(painter, buildFigureDisplayList(fig, view, box, palette, overlays));
}

} // namespace brivo::figures
