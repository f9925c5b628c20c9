/*
 * Maps nib identifiers to art brush functions and implements the stroke-shaped brushes: gel, ink,
 * quill, flat, oil, watercolour, charcoal and sketch. Each brush either traces the stroke points
 * into a smooth path or densifies them into closely spaced points, then draws with the given
 * painter. Per-pass jitter, dash lengths and opacities come from rnd(index, channel), so redrawing
 * a stroke gives identical pixels. artSmoothStroke and addQuad are the shared building blocks: the
 * first draws a stroke at a given opacity, and the second builds filled bands whose overlapping
 * quads add up instead of cancelling.
 */
#include "board/pens/ArtBrushParts.h"
#include "board/pens/CssColor.h"
#include "board/pens/DashPattern.h"
#include "board/pens/PenDrawers.h"
#include "board/pens/SmoothPath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {

// Matches the nib exactly against a fixed table in order. An unknown nib returns nullptr, which
// the caller must check before calling.
ArtBrushFn findArtBrush(QStringView nib)
{
    struct Entry {
        const char* id;
        ArtBrushFn fn;
    };
    static const Entry kTable[] = {
        {"pen_gel", art::gel},           {"pen_ink", art::ink},           {"pen_quill", art::quill},
        {"pen_flat", art::flat},         {"pen_oil", art::oil},           {"pen_watercolor", art::watercolor},
        {"pen_airbrush", art::airbrush}, {"pen_charcoal", art::charcoal}, {"pen_sketch", art::sketch},
        {"pen_dots", art::dots},         {"pen_double", art::doubleLine}, {"pen_neon", art::neon},
        {"pen_glitter", art::glitter},   {"pen_rainbow", art::rainbow},   {"pen_gradient", art::gradient},
    };
    for (const Entry& e : kTable)
        if (nib == QLatin1StringView(e.id))
            return e.fn;
    return nullptr;
}

namespace art {
namespace {

// The opacity multiplies the painter's current opacity. The save/restore pair keeps that change
// from leaking into later drawing.
void artSmoothStroke(QPainter& p, const QPainterPath& path, const QColor& c, double width, double opacity = 1,
                     const std::vector<double>& dash = {})
{
    p.save();
    p.setOpacity(p.opacity() * opacity);
    strokePath(p, path, roundPen(c, width, dash));
    p.restore();
}

// A quadrilateral wound like every other one, so the fills never cancel.
void addQuad(QPainterPath& path, QPointF a, QPointF b, QPointF c, QPointF d)
{
    // The cross product of ab and ad gives the signed area. When it is negative, the corners are
    // emitted in reverse. For example, a=(0,0), b=(1,0), d=(0,1) gives area 1 and the order
    // a,b,c,d. Under WindingFill, consistently wound quads add up instead of cancelling.
    const double area = (b.x() - a.x()) * (d.y() - a.y()) - (b.y() - a.y()) * (d.x() - a.x());
    path.moveTo(a);
    if (area >= 0) {
        path.lineTo(b);
        path.lineTo(c);
        path.lineTo(d);
    } else {
        path.lineTo(d);
        path.lineTo(c);
        path.lineTo(b);
    }
    path.closeSubpath();
}

} // namespace

// Draws a base stroke at 1.25·lw, then a translucent white highlight shifted up and left by
// 0.2·lw. The restore undoes that shift.
bool gel(QPainter& p, const StrokeData& s, const QColor& c)
{
    const QPainterPath path = traceSmoothPath(s.points);
    artSmoothStroke(p, path, c, 1.25 * s.lw);
    p.save();
    p.translate(-0.2 * s.lw, -0.2 * s.lw);
    artSmoothStroke(p, path, QColor(255, 255, 255, 140), std::max(0.5, 0.3 * s.lw));
    p.restore();
    return true;
}

// Each segment gets its own width from the end point's pressure and the taper. At p = 1 with full
// taper the width is 3·lw, and it never falls below 0.3.
bool ink(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 1.6, 0.55);
    if (d.size() < 2)
        return false;
    const double n = double(d.size() - 1);
    for (size_t i = 1; i < d.size(); ++i) {
        const double w = std::max(0.3, s.lw * (0.4 + 2.6 * d[i].p) * (0.25 + 0.75 * taper(double(i), n, 0.12)));
        QPen pen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(d[i - 1].pos(), d[i].pos());
    }
    return true;
}

// The nib edge is fixed at −30°, so segments running along that direction come out thin and
// segments across it come out broad. The final 0.5-wide stroke joins the quads into a continuous
// edge.
bool quill(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 1.6, 0.5);
    if (d.size() < 2)
        return false;
    const double a = -30 * M_PI / 180;
    const QPointF u(std::cos(a), std::sin(a));
    const double n = double(d.size() - 1);
    QPainterPath quads;
    quads.setFillRule(Qt::WindingFill);
    auto half = [&](size_t i) { return 0.9 * s.lw * taper(double(i), n, 0.2) * (0.6 + d[i].p); };
    for (size_t i = 1; i < d.size(); ++i) {
        const double ha = half(i - 1), hb = half(i);
        addQuad(quads, d[i - 1].pos() - u * ha, d[i - 1].pos() + u * ha, d[i].pos() + u * hb, d[i].pos() - u * hb);
    }
    p.fillPath(quads, c);
    artSmoothStroke(p, traceSmoothPath(s.points), c, 0.5);
    return true;
}

// The nib is a vertical bar 4.4·lw tall. Horizontal motion sweeps a broad band, while vertical
// motion leaves a thin line.
bool flat(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 2, 0.55);
    if (d.size() < 2)
        return false;
    const QPointF v(0, 2.2 * s.lw);
    QPainterPath quads;
    quads.setFillRule(Qt::WindingFill);
    for (size_t i = 1; i < d.size(); ++i)
        addQuad(quads, d[i - 1].pos() - v, d[i - 1].pos() + v, d[i].pos() + v, d[i].pos() - v);
    p.setOpacity(p.opacity() * 0.92);
    p.fillPath(quads, c);
    return true;
}

// Seven bristle lines are spread evenly from −1.5·lw (b = 0) to +1.5·lw (b = 6). They alternate
// between the ink and a lighter tint, and each has its own opacity of 0.55 + 0.4·rnd(b,15).
bool oil(QPainter& p, const StrokeData& s, const QColor& c)
{
    const auto d = densify(s.points, 2.5, 0.55);
    if (d.size() < 2)
        return false;
    const QColor light = lighten(c, 0.18);
    for (int b = 0; b <= 6; ++b) {
        const double off = (b / 6.0 - 0.5) * 3 * s.lw;
        QPolygonF line;
        line.reserve(qsizetype(d.size()));
        for (size_t i = 0; i < d.size(); ++i)
            line << d[i].pos() + normalAt(d, i) * off;
        p.save();
        p.setOpacity(p.opacity() * (0.55 + 0.4 * rnd(b, 15)));
        p.setPen(QPen(b % 2 ? c : light, 0.7 * s.lw, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        p.restore();
    }
    return true;
}

// Four jittered washes, 3.4, 4.3, 5.2 and 6.1·lw wide at 0.13 opacity each, build a soft spread. A
// 2·lw core at 0.22 opacity goes on top.
bool watercolor(QPainter& p, const StrokeData& s, const QColor& c)
{
    const QPainterPath path = traceSmoothPath(s.points);
    for (int k = 0; k < 4; ++k) {
        p.save();
        p.translate((rnd(k, 1) - 0.5) * 1.2 * s.lw, (rnd(k, 2) - 0.5) * 1.2 * s.lw);
        artSmoothStroke(p, path, c, s.lw * (3.4 + 0.9 * k), 0.13);
        p.restore();
    }
    artSmoothStroke(p, path, c, 2 * s.lw, 0.22);
    return true;
}

// Six offset passes, each with its own width, opacity and random dash lengths, so the gaps fall in
// different places and the line looks grainy.
bool charcoal(QPainter& p, const StrokeData& s, const QColor& c)
{
    const QPainterPath path = traceSmoothPath(s.points);
    for (int k = 0; k < 6; ++k) {
        p.save();
        p.translate((rnd(k, 9) - 0.5) * 1.6 * s.lw, (rnd(k, 10) - 0.5) * 1.6 * s.lw);
        const std::vector<double> dash{s.lw * (1 + 3 * rnd(k, 13)), s.lw * (0.3 + rnd(k, 14))};
        artSmoothStroke(p, path, c, s.lw * (0.6 + 0.9 * rnd(k, 12)), 0.18 + 0.22 * rnd(k, 11), dash);
        p.restore();
    }
    return true;
}

// Four retraced passes reuse one buffer. Channels 3k+30 and 3k+31 differ for every pass (30/31 for
// k = 0, up to 39/40 for k = 3), so each pass wobbles differently.
bool sketch(QPainter& p, const StrokeData& s, const QColor& c)
{
    std::vector<QPointF> jittered(s.points.size());
    for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i < s.points.size(); ++i)
            jittered[i] =
                s.points[i].pos()
                + QPointF((rnd(double(i), 3 * k + 30) - 0.5) * 1.3 * s.lw, (rnd(double(i), 3 * k + 31) - 0.5) * 1.3 * s.lw);
        artSmoothStroke(p, traceSmoothPath(jittered), c, std::max(0.6, 0.4 * s.lw), 0.45);
    }
    return true;
}

} // namespace art
} // namespace brivo::board
