/*
 * Draws a stroke object by passing its geometry to the pen engine's renderStroke, then adds filled
 * arrowheads for two-point lines. A finished stroke takes its geometry from the shared stroke
 * cache when the context has caches. A live stroke, or drawing without caches, builds a fresh
 * StrokeGeometry from the object on every call.
 */
#include "board/render/StrokeDrawer.h"

#include "board/pens/InkColor.h"
#include "board/pens/PenEngine.h"
#include "board/pens/StrokeGeometryCache.h"
#include "board/render/RenderCaches.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brivo::board {

void drawArrowheads(QPainter& p, const StrokeData& s, bool darkPaper)
{
    if ((s.arrow != u"end" && s.arrow != u"both") || s.points.size() != 2)
        return;
    const QPointF a = s.points.front().pos(), b = s.points.back().pos();
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len < 4)
        return;
    // The head is capped at 45% of the line's length, so short lines still show a shaft; for
    // example, lw 2 on a 100-unit line gives min(45, 14.2) = 14.2.
    const double size = std::min(0.45 * len, 9 + 2.6 * s.lw);
    auto head = [&](QPointF tip, QPointF from) {
        const double th = std::atan2(tip.y() - from.y(), tip.x() - from.x());
        auto dir = [](double t) { return QPointF(std::cos(t), std::sin(t)); };
        QPainterPath q;
        q.moveTo(tip);
        q.lineTo(tip - size * dir(th - 0.42));
        // This back point sits at 0.72 of the size, nearer the tip than the two side points at
        // ±0.42 rad, so the head is notched rather than a plain triangle.
        q.lineTo(tip - 0.72 * size * dir(th));
        q.lineTo(tip - size * dir(th + 0.42));
        q.closeSubpath();
        p.fillPath(q, resolveInk(s.color, darkPaper));
    };
    // The antialiasing hint is scoped by save/restore, so the caller's render hints are left as
    // they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    head(b, a);
    if (s.arrow == u"both")
        head(a, b);
    p.restore();
}

void drawStrokeObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const PenContext pen{ctx.darkPaper, ctx.live};
    if (ctx.caches && !ctx.live) {
        const auto geo = ctx.caches->strokes.get(obj);
        renderStroke(p, *geo, pen);
        drawArrowheads(p, geo->data(), ctx.darkPaper);
        return;
    }
    const StrokeGeometry geo(readStroke(obj));
    renderStroke(p, geo, pen);
    drawArrowheads(p, geo.data(), ctx.darkPaper);
}

} // namespace brivo::board
