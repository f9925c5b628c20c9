/*
 * Draws a stroke by resolving its ink against the paper and then choosing a drawing routine from
 * its nib. Art brushes go first, and anything unmatched or left blank falls back to the plain pen.
 * Committed solid strokes are filled from outline shapes built through StrokeGeometry's inkShape
 * at the painter's flattening level, and a raster routine is tried first where one exists. Live
 * and dashed strokes are drawn instead segment by segment or with dashed pens. Pressure-driven
 * pens group their segments into batches of quantised width, so that one outline covers every
 * segment sharing a width.
 */
#include "board/pens/PenEngine.h"

#include "board/pens/DashPattern.h"
#include "board/pens/InkColor.h"
#include "board/pens/PenDrawers.h"
#include "board/pens/RasterInk.h"
#include "board/pens/SmoothPath.h"
#include "board/pens/StrokeGeometryCache.h"
#include "board/pens/StrokeOutline.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// The pressure passed to pressure() for points that carry none. For example, a mouse brush segment
// is drawn at brushWidth(lw, 0.55).
constexpr double kAbsentP = 0.55;

void fillDisc(QPainter& p, QPointF c, double r, const QColor& col)
{
    // When rasterDisc reports it drew, the vector ellipse is skipped.
    if (rasterDisc(p, c, r, col))
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawEllipse(c, r, r);
}

// Segment by segment with the exact width of each (the stroke being drawn, dashed strokes).
template <typename WidthFn>
void strokeSegments(QPainter& p, const StrokeData& s, const QColor& c, const std::vector<double>& dash, WidthFn width)
{
    for (size_t i = 1; i < s.points.size(); ++i) {
        const StrokePoint& a = s.points[i - 1];
        const StrokePoint& b = s.points[i];
        // Each segment gets a fresh pen from the mean pressure of its two ends. Round caps make
        // consecutive segments meet without gaps even when their widths differ.
        p.setPen(roundPen(c, width((a.pressure(kAbsentP) + b.pressure(kAbsentP)) / 2), dash));
        p.drawLine(a.pos(), b.pos());
    }
}

void fillInk(QPainter& p, const InkShape& shape, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // All pieces and the path are filled with the same brush. Each piece uses winding fill, so a
    // piece that overlaps itself has no holes.
    for (const QPolygonF& piece : shape.pieces)
        p.drawPolygon(piece, Qt::WindingFill);
    if (!shape.path.isEmpty())
        p.drawPath(shape.path);
}

// A round pen's outline in pieces (opaque ink only: translucent pieces would darken where they meet).
InkShape roundOutlinePieces(const QPainterPath& centre, double w, double tol)
{
    InkShape out;
    for (const auto& run : flattenPath(centre, tol))
        addRunOutlinePieces(out.pieces, run, w, tol);
    return out;
}

// One run's outline as one polygon (translucent ink: no darkening where pieces would meet);
// a centre path of several runs (not made by the pens) fills as one path.
InkShape singleOutline(const QPainterPath& centre, double w, OutlineCap cap, double tol)
{
    const auto runs = flattenPath(centre, tol);
    if (runs.size() == 1)
        return InkShape{{runOutline(runs[0], w, cap, tol)}, {}};
    return InkShape{{}, strokeOutline(centre, w, cap, tol)};
}

// Every width batch's outline, in pieces (the brush and the pressure law draw opaque ink).
InkShape batchOutlines(const WidthBatches& batches, double tol)
{
    InkShape out;
    for (const auto& [w, path] : batches)
        for (const auto& run : flattenPath(path, tol))
            addRunOutlinePieces(out.pieces, run, w, tol);
    return out;
}

// The flattening level the painter's device scale needs.
int inkLevel(const QPainter& p)
{
    const QTransform t = p.deviceTransform();
    // The square root of the absolute determinant is the linear scale of the device transform. For
    // example, scale(2, 2) gives 2, and a pure rotation gives 1.
    return inkLevelForScale(std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21())));
}

// A solid round pen of width w along the smooth path, as its cached outline. Ink drawn with
// an opacity (the marker) fills one shape, so it never darkens where pieces would meet.
void fillCentreLine(QPainter& p, const StrokeGeometry& g, const QColor& c, double w)
{
    if (rasterCentreLine(p, g.data(), c, w))
        return;
    // Pieces are used only when both the colour and the painter are fully opaque. Otherwise one
    // outline is built.
    const bool opaque = c.alpha() == 255 && p.opacity() >= 1;
    fillInk(p,
            g.inkShape(inkLevel(p),
                       [&](double tol) {
                           return opaque ? roundOutlinePieces(g.smoothPath(), w, tol)
                                         : singleOutline(g.smoothPath(), w, OutlineCap::Round, tol);
                       }),
            c);
}

void drawHighlighter(QPainter& p, const StrokeGeometry& g, const QColor& c)
{
    const StrokeData& s = g.data();
    p.setOpacity(p.opacity() * s.alpha);
    // The stored colour, not the resolved one, is tested, so either main-ink value highlights in
    // the fixed yellow on light or dark paper.
    const QColor col = (s.color == u"#111827" || s.color == u"#ffffff") ? QColor("#facc15") : c;
    // For example, lw 5 gives 25, while lw 2 stays at the 15 minimum.
    const double w = std::max(15.0, 5 * s.lw);
    if (s.points.size() == 1) { // a tap leaves a round mark rather than a sliver
        fillDisc(p, s.points[0].pos(), w / 2, col);
        return;
    }
    // One shape: no darkening where it crosses itself.
    if (s.solid()) {
        fillInk(p, g.inkShape(inkLevel(p), [&](double tol) { return singleOutline(g.smoothPath(), w, OutlineCap::Flat, tol); }),
                col);
        return;
    }
    QPen pen(col, w, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // The dash lengths come from lw, not from the much wider w. applyDash then divides them by w.
    applyDash(pen, dashPattern(s.dash, s.lw));
    strokePath(p, g.smoothPath(), pen);
}

void drawBrush(QPainter& p, const StrokeGeometry& g, const QColor& c, bool live)
{
    const StrokeData& s = g.data();
    // Live and dashed brush strokes are drawn at the exact width of each segment. Committed solid
    // strokes use quantised batches, raster first. For example, lw 3 at pressure 0.5 gives 3·(0.35
    // + 0.95) = 3.9.
    if (live || !s.solid())
        strokeSegments(p, s, c, dashPattern(s.dash, s.lw), [&](double m) { return brushWidth(s.lw, m); });
    else if (!rasterSegments(p, s, c, brushBatchWidth))
        fillInk(p, g.inkShape(inkLevel(p), [&](double tol) { return batchOutlines(g.brushBatches(), tol); }), c);
}

void drawFineOrMarker(QPainter& p, const StrokeGeometry& g, const QColor& c)
{
    const StrokeData& s = g.data();
    const bool marker = s.nib == u"pen_marker";
    // The marker is 2.4·lw wide, and the fineliner is 0.6·lw but at least 0.8. At lw 2.5 these
    // give 6 and 1.5.
    const double w = marker ? 2.4 * s.lw : std::max(0.8, 0.6 * s.lw);
    if (marker)
        p.setOpacity(p.opacity() * 0.9);
    if (s.points.size() == 1) {
        fillDisc(p, s.points[0].pos(), w / 2, c);
        return;
    }
    if (s.solid())
        fillCentreLine(p, g, c, w);
    else
        strokePath(p, g.smoothPath(), roundPen(c, w, dashPattern(s.dash, s.lw)));
}

void drawNib(QPainter& p, const StrokeGeometry& g, const QColor& c)
{
    const StrokeData& s = g.data();
    // The ribbon and its hairline centre stroke fill as one shape.
    const double hair = s.nib == u"pen_calligraphy" ? 0.6 : std::max(0.85, 0.28 * s.lw);
    fillInk(p,
            g.inkShape(inkLevel(p),
                       [&](double tol) {
                           QPainterPath shape = g.nibRibbon();
                           shape.addPath(strokeOutline(g.smoothPath(), hair, OutlineCap::Round, tol));
                           return InkShape{{}, shape};
                       }),
            c);
}

double pressureSpan(const StrokeData& s)
{
    // Starting at lo = 1 and hi = 0 means the first point in [0, 1] sets both. The span is then
    // the largest minus the smallest pressure.
    double lo = 1, hi = 0;
    for (const StrokePoint& pt : s.points) {
        const double v = pt.pressure(kAbsentP);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return hi - lo;
}

void drawPlain(QPainter& p, const StrokeGeometry& g, const QColor& c, bool live)
{
    const StrokeData& s = g.data();
    if (s.points.size() == 1) {
        fillDisc(p, s.points[0].pos(), 0.55 * s.lw, c);
        return;
    }
    // The pressure law applies only to solid stylus strokes of the smooth pen. A dashed or mouse
    // smooth stroke draws at the even width lw.
    const bool pressure = s.nib == u"pen_smooth" && s.penInput && s.solid();
    if (pressure && live) {
        strokeSegments(p, s, c, {}, [&](double m) { return std::max(0.35, pressureWidth(s.lw, m)); });
        return;
    }
    // A span above 0.08 is needed for variable width; steadier stylus strokes draw as one even
    // line. For example, pressures 0.5..0.58 do not pass this test.
    if (pressure && pressureSpan(s) > 0.08) {
        if (rasterSegments(p, s, c, pressureBatchWidth))
            return;
        fillInk(p, g.inkShape(inkLevel(p), [&](double tol) { return batchOutlines(g.pressureBatches(), tol); }), c);
        return;
    }
    if (s.solid())
        fillCentreLine(p, g, c, s.lw);
    else
        strokePath(p, g.smoothPath(), roundPen(c, s.lw, dashPattern(s.dash, s.lw)));
}

template <typename WidthFn> WidthBatches batch(const StrokeData& s, WidthFn width)
{
    WidthBatches out;
    for (size_t i = 1; i < s.points.size(); ++i) {
        const StrokePoint& a = s.points[i - 1];
        const StrokePoint& b = s.points[i];
        const double w = width((a.pressure(kAbsentP) + b.pressure(kAbsentP)) / 2);
        // This is a linear search by exact width. Widths arrive already quantised to quarters, so
        // the list stays short.
        auto it = std::find_if(out.begin(), out.end(), [w](const auto& e) { return e.first == w; });
        if (it == out.end()) {
            out.emplace_back(w, QPainterPath());
            it = out.end() - 1;
        }
        // A new subpath starts whenever the batch path is not already at this segment's start.
        // Consecutive segments of equal width therefore join into one polyline. The elementCount
        // test covers an empty path, whose current position is the origin, so a first segment
        // starting at the origin still gets its moveTo.
        if (it->second.currentPosition() != a.pos() || it->second.elementCount() == 0)
            it->second.moveTo(a.pos());
        it->second.lineTo(b.pos());
    }
    return out;
}

} // namespace

double quantiseWidth(double w)
{
    // Rounds to the nearest quarter, with a floor of 0.25. For example, 3.9 becomes 4.0 and 0.1
    // becomes 0.25.
    return std::max(0.25, std::round(w * 4) / 4);
}

// The widths committed strokes are drawn at, per segment (quantised into batches).
double brushBatchWidth(const StrokeData& s, double meanP)
{
    return quantiseWidth(brushWidth(s.lw, meanP));
}

double pressureBatchWidth(const StrokeData& s, double meanP)
{
    // The 0.35 floor matches the floor the live smooth stroke uses, so live and committed widths
    // agree.
    return std::max(0.35, quantiseWidth(pressureWidth(s.lw, meanP)));
}

double brushWidth(double lw, double meanP)
{
    // For example, at lw 3, p = 0 gives 1.05 and p = 1 gives 6.75.
    return lw * (0.35 + 1.9 * meanP);
}
double pressureWidth(double lw, double meanP)
{
    // For example, lw 2.5 at p 0.55 gives 2.5·1.044 = 2.61.
    return lw * (0.78 + 0.48 * meanP);
}

WidthBatches buildBrushBatches(const StrokeData& s)
{
    return batch(s, [&](double m) { return brushBatchWidth(s, m); });
}

WidthBatches buildPressureBatches(const StrokeData& s)
{
    return batch(s, [&](double m) { return pressureBatchWidth(s, m); });
}

bool strokeDrawsOnWorkers(const BoardObject& obj)
{
    const QString nib = obj.value(u"nib").toString();
    const QString dash = obj.value(u"dashStyle").toString();
    // Any dash other than empty or solid is drawn with QPen strokes, not filled outline polygons.
    if (!dash.isEmpty() && dash != u"solid")
        return false;
    if (nib.isEmpty() || nib == u"pen_smooth" || nib == u"pen_brush" || nib == u"pen_fineliner" || nib == u"pen_marker"
        || nib == u"pen_highlighter")
        return true;
    // Any other known pen draws its own paths; an unknown nib draws as the smooth pen.
    return !findArtBrush(nib) && nib != u"pen_pencil" && nib != u"pen_crayon" && nib != u"pen_chalk" && nib != u"pen_fountain"
           && nib != u"pen_calligraphy";
}

void renderStroke(QPainter& p, const StrokeGeometry& g, const PenContext& ctx)
{
    const StrokeData& s = g.data();
    if (s.points.empty())
        return;
    const QColor c = resolveInk(s.color, ctx.darkPaper);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QString& nib = s.nib;
    const size_t n = s.points.size();
    // done stays true unless a brush reports it drew nothing or no branch matches. Both cases fall
    // through to drawPlain. Pencil or crayon with one point, and dashed fountain or calligraphy,
    // end up there.
    bool done = true;
    if (ArtBrushFn brush = findArtBrush(nib)) {
        // A brush that leaves nothing (a single tap) shows the plain dot instead.
        p.save();
        done = brush(p, s, c);
        p.restore();
    } else if (nib == u"pen_highlighter") {
        drawHighlighter(p, g, c);
    } else if (nib == u"pen_brush" && n >= 2) {
        drawBrush(p, g, c, ctx.live);
    } else if ((nib == u"pen_pencil" || nib == u"pen_crayon") && n >= 2) {
        drawPencilOrCrayon(p, s, c, g.smoothPath());
    } else if (nib == u"pen_fineliner" || nib == u"pen_marker") {
        drawFineOrMarker(p, g, c);
    } else if ((nib == u"pen_fountain" || nib == u"pen_calligraphy") && s.solid() && n >= 2) {
        drawNib(p, g, c);
    } else if (nib == u"pen_chalk") {
        drawChalk(p, s, c, g.smoothPath());
    } else {
        done = false;
    }
    if (!done)
        drawPlain(p, g, c, ctx.live);
    p.restore();
}

void renderStrokeObject(QPainter& p, const BoardObject& obj, const PenContext& ctx, StrokeGeometryCache* cache)
{
    // Live strokes, and calls without a cache, build a fresh StrokeGeometry from readStroke each
    // time.
    if (cache && !ctx.live) {
        renderStroke(p, *cache->get(obj), ctx);
        return;
    }
    renderStroke(p, StrokeGeometry(readStroke(obj)), ctx);
}

} // namespace brivo::board
