// Snapping under the pointer and picking points.
#include "figures/view/FigureNumberFormat.h"
#include "figures/view/FigurePicking.h"
#include "figures/view/FigureProjector.h"
#include "figures/view/SegmentVisibility.h"

#include "figures/language/FigureCompiler.h"

#include <QLineF>

#include <cmath>

namespace brivo::figures {
namespace {

// Turns a pointer position in a figure's box into a snap result. It tries, in a fixed priority, an
// existing visible point, the crossing of two segments, a spot on a segment, a spot on a circle,
// and finally a grid position under the pointer. Each candidate is projected with one
// FigureProjector and measured in pixels against its own radius, keeping the nearest within it.
// When edgeOnly is set only the drop onto a segment runs, since its result always fills the
// optional. pickPointOnScreen uses the same projection to pick the nearest visible point name,
// optionally only among free points.
constexpr double kPointSnap = 16;
constexpr double kIntersectionSnap = 16;
constexpr double kEdgeSnap = 15;
constexpr double kCircleSnap = 15;
constexpr double kEdgeOnlySnap = 26;
// Angles in degrees preferred within 4 degrees by circle snapping; any other angle rounds to a
// multiple of 5.
constexpr double kSpecialAngles[] = {0, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270, 300, 315, 330};

double snapDistance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Projection parameter of p on the screen segment a-b.
double paramOn(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // t is 0 at a and 1 at b, and goes below 0 or above 1 past the ends. A zero-length segment
    // gives 0 instead of a division by zero.
    return len2 > 0 ? QPointF::dotProduct(p - a, d) / len2 : 0;
}

double snapRoundTo(double v, double step)
{
    return std::round(v / step) * step;
}

// Rounds to a multiple of 0.05 and strips trailing zeros and a bare point: 0.4012 gives "0.40"
// then "0.4", and 1.0 gives "1.00" then "1". The text uses a decimal point, not the comma of
// formatCoordinate.
QString ratioText(double t)
{
    QString s = QString::number(snapRoundTo(t, 0.05), 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// Scans each non-hidden point in figure order and keeps the nearest within 16 px. Because of <=, a
// later point at equal distance replaces an earlier one, so among coincident points the last in
// order wins.
std::optional<SnapResult> snapPoint(const CompiledFigure& fig, const FigureProjector& proj, QPointF p)
{
    std::optional<SnapResult> best;
    double bestDist = kPointSnap;
    for (const QString& n : fig.order) {
        if (fig.hidden.contains(n))
            continue;
        const QPointF s = proj.project(fig.pts.value(n));
        const double d = snapDistance(s, p);
        if (d <= bestDist) {
            bestDist = d;
            SnapResult r;
            r.kind = SnapResult::Kind::ExistingPoint;
            r.screen = s;
            r.world = fig.pts.value(n);
            r.name = n;
            r.badge = QStringLiteral("● Điểm %1").arg(n);
            best = r;
        }
    }
    return best;
}

// Tries every unordered pair of drawable segments, n(n-1)/2 evaluations for n segments. Pairs
// sharing an endpoint are skipped, since their meeting point is that existing point.
std::optional<SnapResult> snapIntersection(const CompiledFigure& fig, const std::vector<MergedSegment>& segs,
                                           const FigureProjector& proj, QPointF p)
{
    std::optional<SnapResult> best;
    double bestDist = kIntersectionSnap;
    for (size_t i = 0; i < segs.size(); ++i)
        for (size_t j = i + 1; j < segs.size(); ++j) {
            const MergedSegment& s1 = segs[i];
            const MergedSegment& s2 = segs[j];
            if (s1.a == s2.a || s1.a == s2.b || s1.b == s2.a || s1.b == s2.b)
                continue;
            // The crossing comes from evaluating a giaodiem expression through the figure
            // compiler. Pairs that fail or give no point are skipped.
            const auto v = evaluateFigureExpression(fig, QStringLiteral("giaodiem(%1, %2, %3, %4)").arg(s1.a, s1.b, s2.a, s2.b));
            if (!v || !v->isPoint)
                continue;
            const QPointF s = proj.project(v->pt);
            const double d = snapDistance(s, p);
            if (d <= bestDist) {
                bestDist = d;
                SnapResult r;
                r.kind = SnapResult::Kind::Intersection;
                r.screen = s;
                r.world = v->pt;
                // Segment names are the two endpoint names joined, like "AB".
                r.seg1 = s1.a + s1.b;
                r.seg2 = s2.a + s2.b;
                r.badge = QStringLiteral("✕ Giao điểm (%1 ∩ %2)").arg(r.seg1, r.seg2);
                best = r;
            }
        }
    return best;
}

// Keeps the segment whose foot point is nearest within 15 px, then replaces the raw parameter with
// a named ratio so the new point can be written exactly.
std::optional<SnapResult> snapEdge(const CompiledFigure& fig, const std::vector<MergedSegment>& segs, const FigureProjector& proj,
                                   QPointF p)
{
    std::optional<SnapResult> best;
    double bestDist = kEdgeSnap;
    for (const MergedSegment& s : segs) {
        const Vec3 A = fig.pts.value(s.a), B = fig.pts.value(s.b);
        const QPointF a = proj.project(A), b = proj.project(B);
        const QPointF d = b - a;
        // Skips segments whose squared screen length is under 140, shorter than about 11.8 px.
        if (d.x() * d.x() + d.y() * d.y() < 140)
            continue;
        const double t = paramOn(p, a, b);
        // The outer 8% at each end of a segment never gives an edge snap.
        if (t < 0.08 || t > 0.92)
            continue;
        const double off = snapDistance(a + d * t, p);
        if (off > bestDist)
            continue;
        bestDist = off;
        SnapResult r;
        r.kind = SnapResult::Kind::EdgePoint;
        r.a = s.a;
        r.b = s.b;
        const QString edge = s.a + s.b;
        // Chooses the ratio in this order: within 0.09 of the middle gives 0.5; within 0.055 of
        // 1/3 or 2/3 gives that third; otherwise t rounds to 0.05. For example, t = 0.37 becomes
        // 1/3, while t = 0.27 is 0.063 from 1/3 and becomes 0.25, with ratioExpr "0.25".
        if (std::abs(t - 0.5) <= 0.09) {
            r.t = 0.5;
            r.ratioExpr = QStringLiteral("mid");
            r.badge = QStringLiteral("● Trung điểm %1").arg(edge);
        } else if (std::abs(t - 1.0 / 3) <= 0.055) {
            r.t = 1.0 / 3;
            r.ratioExpr = QStringLiteral("1/3");
            r.badge = QStringLiteral("● Điểm 1/3 %1").arg(edge);
        } else if (std::abs(t - 2.0 / 3) <= 0.055) {
            r.t = 2.0 / 3;
            r.ratioExpr = QStringLiteral("2/3");
            r.badge = QStringLiteral("● Điểm 2/3 %1").arg(edge);
        } else {
            r.t = snapRoundTo(t, 0.05);
            r.ratioExpr = ratioText(t);
            r.badge = QStringLiteral("● Thuộc cạnh %1").arg(edge);
        }
        // The world and screen positions come from the snapped ratio, not from the pointer, so the
        // marker sits where the new point will go.
        r.world = A + (B - A) * r.t;
        r.screen = proj.project(*r.world);
        best = r;
    }
    return best;
}

// std::remainder wraps the difference around 360, so 358 is 2 from 0 and snaps to 0, and 47 snaps
// to 45. Otherwise the angle rounds to 5 degrees (352.6 gives 355), and a result of 360 is folded
// to 0.
double snapAngle(double deg)
{
    for (double special : kSpecialAngles)
        if (std::abs(std::remainder(deg - special, 360.0)) <= 4)
            return special;
    const double r = snapRoundTo(deg, 5);
    return r >= 360 ? r - 360 : r;
}

std::optional<SnapResult> snapCircle(const CompiledFigure& fig, const FigureProjector& proj, QPointF p)
{
    std::optional<SnapResult> best;
    double bestDist = kCircleSnap;
    // Circles whose centre name has no point are skipped.
    for (const Circle& c : fig.circles) {
        if (!fig.pts.contains(c.c))
            continue;
        const Vec3 O = fig.pts.value(c.c);
        for (int deg = 0; deg < 360; deg += 2) {
            const double t = deg * M_PI / 180;
            // Each circle is sampled every 2 degrees as centre plus (r cos, r sin, 0), in a plane
            // of constant z through its centre.
            const double d = snapDistance(proj.project(O + Vec3{c.r * std::cos(t), c.r * std::sin(t), 0}), p);
            if (d > bestDist)
                continue;
            bestDist = d;
            // Refine the sampled angle to a tenth of a degree before rounding it.
            double exact = deg;
            double exactDist = d;
            for (double f = deg - 2; f <= deg + 2; f += 0.1) {
                const double a = f * M_PI / 180;
                const double fd = snapDistance(proj.project(O + Vec3{c.r * std::cos(a), c.r * std::sin(a), 0}), p);
                if (fd < exactDist) {
                    exactDist = fd;
                    exact = f;
                }
            }
            SnapResult r;
            r.kind = SnapResult::Kind::CirclePoint;
            r.o = c.c;
            r.rp = c.rp;
            r.r = c.r;
            // fmod(exact + 360, 360) brings refined angles like -1.3 into [0, 360). The world
            // point is then rebuilt from the snapped angle, so it may sit slightly off the
            // pointer.
            r.deg = snapAngle(std::fmod(exact + 360, 360));
            const double a = r.deg * M_PI / 180;
            r.world = O + Vec3{c.r * std::cos(a), c.r * std::sin(a), 0};
            r.screen = proj.project(*r.world);
            r.badge = QStringLiteral("● Thuộc đường tròn (%1) · %2°").arg(c.c).arg(r.deg);
            best = r;
        }
    }
    return best;
}

SnapResult snapFreeSpace(const CompiledFigure& fig, const FigureViewState& view, const FigureProjector& proj, QPointF p)
{
    // Rounds each world coordinate to a quarter unit, and in flat mode forces z to 0.
    Vec3 w = proj.unproject(p);
    w = {snapRoundTo(w.x, 0.25), snapRoundTo(w.y, 0.25), view.mode3 ? snapRoundTo(w.z, 0.25) : 0};
    // Assigning 0 wherever a coordinate compares equal to 0 turns a -0.0 left by rounding a small
    // negative into +0.0.
    for (double* c : {&w.x, &w.y, &w.z})
        if (*c == 0)
            *c = 0;
    SnapResult r;
    r.kind = SnapResult::Kind::FreeSpace;
    r.world = w;
    r.screen = proj.project(w);
    // Coordinates appear in the badge only for a two-dimensional axes frame in flat mode;
    // otherwise the badge is the generic text.
    const bool oxy = fig.axes && fig.axes->dim == 2 && !view.mode3;
    r.badge = oxy ? QStringLiteral("＋ Điểm (%1; %2)").arg(formatCoordinate(w.x), formatCoordinate(w.y))
                  : QStringLiteral("＋ Chấm điểm mới");
    return r;
}

// Unlike snapEdge, it clamps t to [0, 1] so the foot can be an endpoint, uses a wider 26 px
// radius, sets no minimum length or named ratios, and leaves world empty. With no segment near,
// the result stays of kind FreeSpace.
SnapResult snapEdgeOnly(const CompiledFigure& fig, const std::vector<MergedSegment>& segs, const FigureProjector& proj, QPointF p)
{
    SnapResult best;
    best.kind = SnapResult::Kind::FreeSpace;
    double bestDist = kEdgeOnlySnap;
    for (const MergedSegment& s : segs) {
        const QPointF a = proj.project(fig.pts.value(s.a)), b = proj.project(fig.pts.value(s.b));
        const double t = std::clamp(paramOn(p, a, b), 0.0, 1.0);
        const QPointF foot = a + (b - a) * t;
        const double d = snapDistance(foot, p);
        if (d > bestDist)
            continue;
        bestDist = d;
        best.kind = SnapResult::Kind::EdgePoint;
        best.a = s.a;
        best.b = s.b;
        best.t = t;
        // ratioExpr carries the 0.05-rounded text, while t keeps the exact clamped value.
        best.ratioExpr = ratioText(t);
        best.screen = foot;
        best.world.reset();
        best.badge = QStringLiteral("⊥ Hạ xuống cạnh %1%2").arg(s.a, s.b);
    }
    return best;
}

std::vector<MergedSegment> drawableSegments(const CompiledFigure& fig)
{
    std::vector<MergedSegment> out;
    for (const MergedSegment& s : getDeduplicatedSegments(fig))
        if (fig.pts.contains(s.a) && fig.pts.contains(s.b))
            out.push_back(s);
    return out;
}

} // namespace

// The projector works in the box's screen space, so the local pointer is shifted by the box's
// top-left, and the result's screen point is shifted back before returning.
SnapResult findVisualStudioSnap(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box, QPointF local,
                                const SnapOptions& options)
{
    const FigureProjector proj(fig, view, box);
    const QPointF p = box.topLeft() + local;
    const std::vector<MergedSegment> segs = drawableSegments(fig);
    std::optional<SnapResult> found;
    // The order sets priority: a point within 16 px beats a crossing, a crossing beats an edge,
    // and an edge beats a circle, even when a later kind lies closer.
    if (options.edgeOnly)
        found = snapEdgeOnly(fig, segs, proj, p);
    if (!found)
        found = snapPoint(fig, proj, p);
    if (!found)
        found = snapIntersection(fig, segs, proj, p);
    if (!found)
        found = snapEdge(fig, segs, proj, p);
    if (!found)
        found = snapCircle(fig, proj, p);
    // Free space is used only when every earlier search found nothing.
    SnapResult r = found ? *found : snapFreeSpace(fig, view, proj, p);
    r.screen -= box.topLeft();
    return r;
}

// Returns the nearest non-hidden point within 18 px, limited to fig.free when onlyFree is set, or
// nullopt if none is that close. Ties go to the later point in order, and local is box-relative as
// in the snap.
std::optional<QString> pickPointOnScreen(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box, QPointF local,
                                         bool onlyFree)
{
    const FigureProjector proj(fig, view, box);
    const QPointF p = box.topLeft() + local;
    std::optional<QString> best;
    double bestDist = 18;
    for (const QString& n : fig.order) {
        if (fig.hidden.contains(n) || (onlyFree && !fig.free.contains(n)))
            continue;
        const double d = snapDistance(proj.project(fig.pts.value(n)), p);
        if (d <= bestDist) {
            bestDist = d;
            best = n;
        }
    }
    return best;
}

} // namespace brivo::figures
