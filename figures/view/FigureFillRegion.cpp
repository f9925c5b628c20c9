// The closed region under a click: the smallest simple cycle of 3 to 6 segments, or a disc.
#include "figures/view/FigurePicking.h"
#include "figures/view/FigureProjector.h"
#include "figures/view/SegmentVisibility.h"

#include <QHash>
#include <QPolygonF>
#include <QSet>

#include <cmath>

namespace brivo::figures {
namespace {

// Dense figures have exponentially many cycles; the search stops after this many steps.
constexpr int kMaxSearchSteps = 200000;

// Uses the shoelace formula over the closed ring, wrapping the last corner back to the first. The
// absolute value makes the result independent of winding: (0,0), (4,0), (4,4) sums to 16, giving
// area 8.
double polygonArea(const QPolygonF& poly)
{
    double sum = 0;
    for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2;
}

// Reports only a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Touching at an end or overlapping collinearly returns false, so cycles that share corners
// are not rejected.
bool segmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    auto orient = [](QPointF p, QPointF q, QPointF r) {
        return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
    };
    const double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    return ((o1 > 0) != (o2 > 0)) && ((o3 > 0) != (o4 > 0)) && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

bool isSimple(const QPolygonF& poly)
{
    const qsizetype n = poly.size();
    // j starts at i + 2, so sides sharing a corner are never compared; a triangle therefore always
    // counts as simple.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // adjacent through the closing side
            if (segmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n]))
                return false;
        }
    return true;
}

// Enumerates cycles depth-first through the segment graph. path is the current chain of names, and
// best is the smallest-area cycle around the click so far. steps is shared across every start, so
// the bound covers the whole search.
struct CycleSearch {
    const QHash<QString, QStringList>& graph;
    const QHash<QString, QPointF>& screen;
    QPointF click;
    QStringList path;
    QSet<QString> seenCycles;
    std::optional<FillRegion> best;
    int steps = 0;

    void consider()
    {
        QStringList sorted = path;
        sorted.sort();
        // The key ignores order: the same name set and length share one key, so a cycle found
        // again in the other direction is tested only once.
        const QString key = sorted.join(u'|') + u'#' + QString::number(path.size());
        if (seenCycles.contains(key))
            return;
        seenCycles.insert(key);
        QPolygonF poly;
        for (const QString& n : path)
            poly << screen.value(n);
        // The screen polygon must not self-intersect and must contain the click under the odd-even
        // rule.
        if (!isSimple(poly) || !poly.containsPoint(click, Qt::OddEvenFill))
            return;
        const double area = polygonArea(poly);
        // Regions of 4 square surface units or less are dropped as degenerate. Only a strictly
        // smaller area replaces best, so on a tie the first cycle found stays.
        if (area > 4 && (!best || area < best->area))
            best = FillRegion{path, {}, area};
    }

    void extend(const QString& start)
    {
        // Once the shared budget is spent, every later call returns at once, including calls for
        // the remaining starts.
        if (++steps > kMaxSearchSteps)
            return;
        const QString& last = path.back();
        for (const QString& next : graph.value(last)) {
            // Closing back to start needs at least three corners, so going out and back along one
            // segment is no cycle.
            if (next == start && path.size() >= 3) {
                consider();
                continue;
            }
            // Only names greater than start are entered, so each cycle is built only from its
            // smallest name. The length check keeps cycles at six corners or fewer.
            if (next <= start || path.contains(next) || path.size() >= 6)
                continue;
            path << next;
            extend(start);
            // Restores the path before trying the next neighbour.
            path.removeLast();
        }
    }
};

} // namespace

std::optional<FillRegion> findFillRegion(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box, QPointF local)
{
    const FigureProjector proj(fig, view, box);
    const QPointF click = box.topLeft() + local;
    QHash<QString, QStringList> graph;
    QHash<QString, QPointF> screen;
    QStringList starts;
    for (const MergedSegment& s : getDeduplicatedSegments(fig)) {
        // Leaves out segments with an unknown end or with both ends equal. Each name is projected
        // once and becomes a start in order of first appearance.
        if (!fig.pts.contains(s.a) || !fig.pts.contains(s.b) || s.a == s.b)
            continue;
        for (const QString& n : {s.a, s.b})
            if (!screen.contains(n)) {
                screen.insert(n, proj.project(fig.pts.value(n)));
                starts << n;
            }
        // Adjacency is recorded both ways, so the search can walk a segment in either direction.
        graph[s.a] << s.b;
        graph[s.b] << s.a;
    }
    CycleSearch search{graph, screen, click, {}, {}, std::nullopt, 0};
    for (const QString& start : starts) {
        search.path = {start};
        search.extend(start);
    }
    std::optional<FillRegion> best = search.best;
    // Discs are compared after the polygons, by screen area πr² with r scaled by the projector.
    // For example, r 0.5 at scale 40 gives radius 20 and area about 1257. A disc replaces the
    // polygon only if strictly smaller, and the click must lie within the radius.
    for (const Circle& c : fig.circles) {
        if (!fig.pts.contains(c.c))
            continue;
        const double rScreen = c.r * proj.scale();
        const QPointF centre = proj.project(fig.pts.value(c.c));
        if (std::hypot(click.x() - centre.x(), click.y() - centre.y()) > rScreen)
            continue;
        const double area = M_PI * rScreen * rScreen;
        if (!best || area < best->area)
            best = FillRegion{{}, c.c, area};
    }
    return best;
}

} // namespace brivo::figures
