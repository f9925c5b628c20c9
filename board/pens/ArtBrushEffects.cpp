// Art brushes made of specks, glows and colour runs.
#include "board/pens/ArtBrushParts.h"
#include "board/pens/CssColor.h"
#include "board/pens/DashPattern.h"
#include "board/pens/ShadowBlur.h"
#include "board/pens/SmoothPath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board::art {
namespace {

// The brush is cleared so that a closed path is stroked but never filled.
void smoothStroke(QPainter& p, const QPainterPath& path, const QColor& c, double width)
{
    p.setPen(roundPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Multiplies the colour's existing alpha rather than replacing it, clamped to 0..1. For example,
// alpha 0.5 with a = 0.18 gives 0.09.
QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(c.alphaF() * a, 0.0, 1.0)));
    return c;
}

// Segments coloured one by one, walking along the densified stroke.
template <typename ColourAt> bool colourRun(QPainter& p, const StrokeData& s, double width, ColourAt colourAt)
{
    // Two passes are needed. The first sums the total length so that colourAt can receive both the
    // distance walked so far and the total. Each segment is coloured by the distance at its start
    // point. The total is floored at 1 so a near-zero stroke never divides by zero. Fewer than two
    // points returns false, meaning nothing was drawn.
    const auto d = densify(s.points, 2.5, 0.55);
    if (d.size() < 2)
        return false;
    double total = 0;
    for (size_t i = 1; i < d.size(); ++i)
        total += std::hypot(d[i].x - d[i - 1].x, d[i].y - d[i - 1].y);
    double walked = 0;
    for (size_t i = 1; i < d.size(); ++i) {
        p.setPen(QPen(colourAt(walked, std::max(1.0, total)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(d[i - 1].pos(), d[i].pos());
        walked += std::hypot(d[i].x - d[i - 1].x, d[i].y - d[i - 1].y);
    }
    return true;
}

} // namespace

// Draws nine 1.1-unit specks around each densified point. Channels k, k+20 and k+40 give each
// speck its own angle, distance and alpha. The spread radius grows with pressure: 0.6·R at p = 0
// and 1.2·R at p = 1, where R = 4·lw.
bool airbrush(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 2, 0.5);
    const double R = 4 * s.lw;
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < d.size(); ++i) {
        for (int k = 0; k < 9; ++k) {
            const double a = 2 * M_PI * rnd(double(i), k);
            const double dist = std::sqrt(rnd(double(i), k + 20)) * R * (0.6 + 0.6 * d[i].p);
            const QPointF at = d[i].pos() + QPointF(std::cos(a), std::sin(a)) * dist;
            p.fillRect(QRectF(at, QSizeF(1.1, 1.1)), withAlpha(c, 0.18 + 0.3 * rnd(double(i), k + 40)));
        }
    }
    return !d.empty();
}

// Discs of radius 0.75·lw are placed 2.8·lw apart, so neighbouring dots stay separate. All of them
// are filled in one call.
bool dots(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 2.8 * s.lw, 0.55);
    QPainterPath discs;
    const double r = 0.75 * s.lw;
    for (const DensePoint& q : d)
        discs.addEllipse(q.pos(), r, r);
    p.fillPath(discs, c);
    return !d.empty();
}

// Offsets two rails to either side of the centre line by 1.1·lw along the normal, then closes both
// ends with half circles. The pen is kept at least 0.8 wide.
bool doubleLine(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 2, 0.55);
    if (d.empty())
        return false;
    const double off = 1.1 * s.lw;
    QPolygonF left, right;
    for (size_t i = 0; i < d.size(); ++i) {
        const QPointF n = normalAt(d, i) * off;
        left << d[i].pos() + n;
        right << d[i].pos() - n;
    }
    p.setPen(roundPen(c, std::max(0.8, 0.45 * s.lw)));
    p.setBrush(Qt::NoBrush);
    if (d.size() >= 2) {
        p.drawPolyline(left);
        p.drawPolyline(right);
    }
    // Each end closed by a half circle facing away from its neighbour.
    auto cap = [&](QPointF end, QPointF neighbour) {
        // This is the direction from the neighbour towards the end point. When the two points
        // coincide the direction is undefined, so 0 is used instead.
        double dir = std::atan2(end.y() - neighbour.y(), end.x() - neighbour.x());
        if (end == neighbour)
            dir = 0;
        const QRectF box(end.x() - off, end.y() - off, 2 * off, 2 * off);
        QPainterPath arc;
        // Qt measures angles counter-clockwise with y pointing down, so the angle is negated.
        // Starting 90° off and sweeping −180° draws the half facing along dir. For dir = 0 the arc
        // runs from the top, through the right, to the bottom.
        const double startDeg = -(dir * 180 / M_PI) + 90; // Qt angles run counter-clockwise
        arc.arcMoveTo(box, startDeg);
        arc.arcTo(box, startDeg, -180);
        p.drawPath(arc);
    };
    // With a single point, the neighbour index clamps to the point itself.
    cap(d.front().pos(), d[std::min<size_t>(1, d.size() - 1)].pos());
    cap(d.back().pos(), d[d.size() >= 2 ? d.size() - 2 : 0].pos());
    if (d.size() == 1) // a tap: the two caps face the same way; close the ring
        p.drawEllipse(d.front().pos(), off, off);
    return true;
}

// Two rounds of a blurred copy plus a sharp stroke build up the glow, then a thin, mostly opaque
// white core sits on top. The blur area is padded by the stroke width so the glow is not clipped
// at the ends.
bool neon(QPainter& p, const StrokeData& s, const QColor& c)
{
    const QPainterPath path = traceSmoothPath(s.points);
    const double w = 1.6 * s.lw;
    const QRectF area = path.boundingRect().adjusted(-w, -w, w, w);
    for (int pass = 0; pass < 2; ++pass) {
        drawBlurred(p, area, 5 * s.lw, QPointF(), [&](QPainter& ip) { smoothStroke(ip, path, c, w); });
        smoothStroke(p, path, c, w);
    }
    smoothStroke(p, path, QColor(255, 255, 255, 217), std::max(0.8, 0.55 * s.lw));
    return true;
}

// Starts with a solid base stroke. Roughly the points where rnd(i,3) ≥ 0.55 get a sparkle: a
// diamond 3.6·sz tall and 1·sz wide, jittered up to ±1.1·lw. Its colour is chosen between two
// fixed tints and a paler version of the ink.
bool glitter(QPainter& p, const StrokeData& s, const QColor& c)
{
    smoothStroke(p, traceSmoothPath(s.points), c, 1.5 * s.lw);
    const auto d = densify(s.points, 3, 0.55);
    const QColor pale = lighten(c, 0.5);
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < d.size(); ++i) {
        const double fi = double(i);
        if (rnd(fi, 3) < 0.55)
            continue;
        const double sz = 0.8 + 1.8 * rnd(fi, 4);
        const QPointF at = d[i].pos() + QPointF((rnd(fi, 5) - 0.5) * 2.2 * s.lw, (rnd(fi, 6) - 0.5) * 2.2 * s.lw);
        const QColor col = rnd(fi, 7) < 0.5 ? QColor("#fff7c2") : rnd(fi, 8) < 0.5 ? QColor("#ffffff") : pale;
        const QPointF diamond[4] = {at + QPointF(0, -1.8 * sz), at + QPointF(0.5 * sz, 0), at + QPointF(0, 1.8 * sz),
                                    at + QPointF(-0.5 * sz, 0)};
        p.setBrush(withAlpha(col, 0.95));
        p.drawPolygon(diamond, 4);
    }
    return true;
}

// Ignores the ink colour. The hue advances 1.6° per unit walked, so the spectrum repeats every 225
// units of stroke length.
bool rainbow(QPainter& p, const StrokeData& s, const QColor&)
{
    return colourRun(p, s, 1.4 * s.lw, [](double walked, double) {
        const double hue = std::fmod(1.6 * walked, 360.0);
        return QColor::fromHslF(float(hue / 360), 0.9f, 0.52f);
    });
}

// The end colour is derived from the ink, channel by channel, and each segment blends linearly
// from the ink to that end by the fraction walked. For black ink the end colour is (255, 120,
// 200).
bool gradient(QPainter& p, const StrokeData& s, const QColor& c)
{
    const double r = c.red(), g = c.green(), b = c.blue();
    const double er = 255 - 0.3 * r, eg = std::min(255.0, 0.4 * g + 120), eb = std::min(255.0, 0.3 * b + 200);
    return colourRun(p, s, 1.5 * s.lw, [&](double walked, double total) {
        const double t = std::clamp(walked / total, 0.0, 1.0);
        return QColor(int(std::lround(r + (er - r) * t)), int(std::lround(g + (eg - g) * t)), int(std::lround(b + (eb - b) * t)));
    });
}

} // namespace brivo::board::art
