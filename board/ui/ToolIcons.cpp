/*
 * Paints the tool pictures that are not pens. toolIcon makes a 48 px transparent pixmap at device
 * pixel ratio 2, so each drawing function works in a 24×24 logical square. It then calls the
 * function picked by name. Most pictures use the given ink; the eraser's pink half and the laser's
 * red dot keep fixed colours. A name not in the list yields a blank icon.
 */
#include "board/ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace brivo::board {
namespace {

constexpr int kSide = 24;

void eraser(QPainter& p, const QColor& ink)
{
    // Drawing happens around the centre, turned 40° so the eraser lies diagonally. Its two 9×10
    // halves meet at the origin: the left one filled pink, the right one outlined only.
    p.translate(12, 12);
    p.rotate(-40);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(QStringLiteral("#f472b6")));
    p.drawRoundedRect(QRectF(-9, -5, 9, 10), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0, -5, 9, 10), 2, 2);
}

void select(QPainter& p, const QColor& ink)
{
    QPainterPath a;
    a.moveTo(6, 3);
    a.lineTo(6, 19);
    a.lineTo(10, 15);
    a.lineTo(13, 21);
    a.lineTo(15.5, 20);
    a.lineTo(12.5, 14);
    a.lineTo(18, 14);
    a.closeSubpath();
    // Round joins keep the arrow's sharp corners from spiking at this pen width.
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
}

void lasso(QPainter& p, const QColor& ink)
{
    // A dashed 18×12 loop at the top with a solid curved tail from its lower left.
    p.setPen(QPen(ink, 1.6, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 18, 12));
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath tail;
    tail.moveTo(8, 14.5);
    tail.cubicTo(5, 18, 9, 22, 12, 19);
    p.drawPath(tail);
}

void laser(QPainter& p, const QColor&)
{
    // The ink is ignored: a 25 % alpha halo of radius 9 sits behind a solid 4.5 radius dot.
    const QColor red(QStringLiteral("#ff1e56"));
    QColor halo = red;
    halo.setAlphaF(0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setBrush(red);
    p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
}

void pan(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double xs[] = {7, 10.2, 13.4, 16.6};
    const double tops[] = {7, 4, 4.5, 7};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(xs[i] - 1.4, tops[i], 2.8, 11 - tops[i] + 2), 1.4, 1.4);
    p.drawRoundedRect(QRectF(5.6, 11, 12.4, 10), 4, 4);
    p.drawLine(QPointF(5.8, 15), QPointF(3.5, 12.5));
}

void more(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 6), QPointF(12, 18));
    p.drawLine(QPointF(6, 12), QPointF(18, 12));
}

void focus(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each corner gets two 5 px arms pointing inward. (20, 4, -1, 1) draws from (20, 4) to (15, 4)
    // and to (20, 9).
    for (const auto& [x, y, dx, dy] : {std::tuple{4, 4, 1, 1}, {20, 4, -1, 1}, {4, 20, 1, -1}, {20, 20, -1, -1}}) {
        p.drawLine(QPointF(x, y), QPointF(x + 5 * dx, y));
        p.drawLine(QPointF(x, y), QPointF(x, y + 5 * dy));
    }
}

void options(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double ys[] = {7, 12, 17};
    const double knobs[] = {15, 8, 13};
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(4, ys[i]), QPointF(20, ys[i]));
        p.setBrush(ink);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 2.2, 2.2);
        // The brush is reset so the next line is drawn unfilled.
        p.setBrush(Qt::NoBrush);
    }
}

void turn(QPainter& p, const QColor& ink, bool back)
{
    // The shape is drawn as the undo arrow. For redo, translate and scale(-1, 1) map x to 24 - x,
    // so (6, 10) becomes (18, 10).
    if (!back) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(6, 10);
    arc.cubicTo(10, 5, 19, 6, 19, 13);
    arc.cubicTo(19, 17, 16, 19, 12, 19);
    p.drawPath(arc);
    p.drawLine(QPointF(6, 10), QPointF(6, 4.5));
    p.drawLine(QPointF(6, 10), QPointF(11.5, 10.5));
}

void moon(QPainter& p, const QColor& ink)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 8, 8);
    QPainterPath bite;
    bite.addEllipse(QPointF(16, 8.5), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The crescent is the radius 8 disc minus an offset radius 7 disc, filled without an outline.
    p.drawPath(disc.subtracted(bite));
}

void sun(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
    for (int i = 0; i < 8; ++i) {
        // Each ray is drawn in a saved, rotated frame, giving 8 rays 45° apart from radius 7.5 to
        // 10.
        p.save();
        p.translate(12, 12);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -7.5), QPointF(0, -10));
        p.restore();
    }
}

} // namespace

QIcon toolIcon(const QString& name, const QColor& ink)
{
    QPixmap pm(kSide * 2, kSide * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == u"eraser")
        eraser(p, ink);
    else if (name == u"select")
        select(p, ink);
    else if (name == u"lasso")
        lasso(p, ink);
    else if (name == u"laser")
        laser(p, ink);
    else if (name == u"pan")
        pan(p, ink);
    else if (name == u"more")
        more(p, ink);
    else if (name == u"focus")
        focus(p, ink);
    else if (name == u"options")
        options(p, ink);
    else if (name == u"moon")
        moon(p, ink);
    else if (name == u"sun")
        sun(p, ink);
    else if (name == u"undo" || name == u"redo")
        turn(p, ink, name == u"undo");
    // Painting ends before the pixmap is wrapped in the icon.
    p.end();
    return QIcon(pm);
}

} // namespace brivo::board
