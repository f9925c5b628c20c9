/*
 * Computes, hit-tests and paints the selection frames, their buttons and the lock badge. Frames
 * keep a box in world units plus the zoom, so every padding, offset and hit radius is given in
 * screen pixels and divided by the zoom to stay the same size on screen. GroupFrame serves a
 * multi-object selection with delete and duplicate buttons, corner handles and an inside hit;
 * SingleFrame serves one object, and its flags from SingleFrame::of decide which handles exist.
 * Painting maps each corner through the page geometry to the view, so frames follow turned pages.
 */
#include "board/tools/select/SelectionHandles.h"

#include "board/model/PageGeometry.h"
#include "board/render/ViewTransform.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace brivo::board {
namespace {
const QColor kBlue(0x02, 0x84, 0xc7);
const QColor kRed(0xdc, 0x26, 0x26);

// Inclusive test, so a point exactly r away still counts as a hit.
bool near(QPointF a, QPointF b, double r)
{
    return QLineF(a, b).length() <= r;
}

// Clockwise from top-left; pick() reports corner hits by this index, 0 to 3.
std::array<QPointF, 4> cornersOf(const QRectF& r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// Each corner is mapped on its own, so on a turned page the result is a rotated quad rather than
// an axis-aligned rectangle.
QPolygonF viewPolygon(const QRectF& r, const ViewTransform& view, const PageGeometry& geo)
{
    QPolygonF poly;
    for (QPointF c : cornersOf(r))
        poly << toView(view, geo, c);
    return poly;
}

// Draws at fixed view-pixel sizes around c, so c must already be in view coordinates; a 12 px
// circle with either a cross or two overlapping squares.
void paintButton(QPainter& p, QPointF c, const QColor& fill, bool cross)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (cross) {
        // The cross arms reach 12 × 0.42 ≈ 5 px from the centre, inside the circle.
        const double a = 12 * 0.42;
        p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
        p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
    } else {
        p.setPen(QPen(Qt::white, 1.6));
        p.drawRect(QRectF(c + QPointF(-5, -5), QSizeF(7, 7)));
        p.drawRect(QRectF(c + QPointF(-2, -2), QSizeF(7, 7)));
    }
}

// QPen dash lengths are in multiples of the pen width, so dividing gives pixel lengths: a 6 px
// dash at width 1.5 becomes 4.
QPen dashedPen(const QColor& color, double width, double dash, double gap)
{
    QPen pen(color, width);
    pen.setDashPattern({dash / width, gap / width});
    return pen;
}
} // namespace

QPointF toView(const ViewTransform& view, const PageGeometry& geo, QPointF world)
{
    return view.toView(geo.toDisplay(world));
}

QRectF GroupFrame::frame() const
{
    // 8 screen pixels of padding; at zoom 2 that is 4 world units on each side.
    const double m = 8 / zoom;
    return box.adjusted(-m, -m, m, m);
}

QPointF GroupFrame::deletePos() const
{
    // Above and to the right of the frame corner; the duplicate button sits 32 px below it at the
    // same x.
    return frame().topRight() + QPointF(20, -20) / zoom;
}

QPointF GroupFrame::duplicatePos() const
{
    return frame().topRight() + QPointF(20, 12) / zoom;
}

std::array<QPointF, 4> GroupFrame::corners() const
{
    return cornersOf(frame());
}

HandlePick GroupFrame::pick(QPointF p) const
{
    // Buttons are tested before corners, so where a button overlaps a corner the button wins. The
    // 14 px hit radius is a little larger than the 12 px drawn circle.
    if (near(p, deletePos(), 14 / zoom))
        return {HandleHit::Delete};
    if (near(p, duplicatePos(), 14 / zoom))
        return {HandleHit::Duplicate};
    const auto cs = corners();
    for (int i = 0; i < 4; ++i) {
        if (near(p, cs[size_t(i)], 11 / zoom))
            return {HandleHit::Corner, i};
    }
    // Only the group frame reports Inside; a press in the padded frame but off every handle still
    // hits the group.
    if (frame().contains(p))
        return {HandleHit::Inside};
    return {};
}

void GroupFrame::paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF poly = viewPolygon(frame(), view, geo);
    p.setBrush(QColor(2, 132, 199, 13));
    p.setPen(dashedPen(kBlue, 1.5, 6, 4));
    p.drawPolygon(poly);
    p.setPen(QPen(kBlue, 1.6));
    p.setBrush(Qt::white);
    // Corner dots are 6 view pixels at any zoom, while the hit radius is 11 px turned into world
    // units.
    for (QPointF c : poly)
        p.drawEllipse(c, 6, 6);
    paintButton(p, toView(view, geo, deletePos()), kRed, true);
    paintButton(p, toView(view, geo, duplicatePos()), kBlue, false);
    p.restore();
}

QRectF SingleFrame::frame() const
{
    // A slightly wider pad than the group frame's 8 px.
    const double m = 10 / zoom;
    return box.adjusted(-m, -m, m, m);
}

QPointF SingleFrame::deletePos() const
{
    return frame().topRight() + QPointF(20, -20) / zoom;
}

std::array<QPointF, 4> SingleFrame::corners() const
{
    return cornersOf(frame());
}

HandlePick SingleFrame::pick(QPointF p) const
{
    // Without these flags there is neither a delete nor a corner hit, and the result is the
    // default pick.
    if (deletable && near(p, deletePos(), 15 / zoom))
        return {HandleHit::Delete};
    if (resizable) {
        const auto cs = corners();
        for (int i = 0; i < 4; ++i) {
            if (near(p, cs[size_t(i)], 9 / zoom))
                return {HandleHit::Corner, i};
        }
    }
    return {};
}

void SingleFrame::paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF poly = viewPolygon(frame(), view, geo);
    p.setBrush(Qt::NoBrush);
    p.setPen(dashedPen(QColor(2, 132, 199, 166), 1.4, 5, 4));
    p.drawPolygon(poly);
    if (resizable) {
        p.setPen(QPen(kBlue, 1.6));
        p.setBrush(Qt::white);
        for (QPointF c : poly)
            p.drawRect(QRectF(c - QPointF(4.2, 4.2), QSizeF(8.4, 8.4)));
    }
    if (deletable)
        paintButton(p, toView(view, geo, deletePos()), kRed, true);
    p.restore();
}

// Image, figure, graph, table and sshape get both delete and corners; text gets only delete; a
// shape is resizable unless its subtype is line or arrow and has no delete button; any other type
// gets neither.
SingleFrame SingleFrame::of(const BoardObject& obj, const QRectF& box, double zoom)
{
    const QString t = obj.type();
    const bool rectKind = t == u"image" || t == u"figure" || t == u"graph" || t == u"table" || t == u"sshape";
    const QString sub = obj.value(u"subtype").toString();
    SingleFrame f;
    f.box = box;
    f.zoom = zoom;
    f.deletable = rectKind || t == u"text";
    f.resizable = rectKind || (t == u"shape" && sub != u"line" && sub != u"arrow");
    return f;
}

// The badge moves 6 px inward only along an axis where the box spans at least 26 screen pixels; at
// zoom 1 a box 20 wide keeps the badge on its right edge.
QPointF lockBadgePos(const QRectF& box, double zoom)
{
    QPointF c = box.topRight();
    if (box.width() >= 26 / zoom)
        c.rx() -= 6 / zoom;
    if (box.height() >= 26 / zoom)
        c.ry() += 6 / zoom;
    return c;
}

void paintLockBadge(QPainter& p, QPointF c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(QColor(15, 23, 42, 209));
    p.drawEllipse(c, 10, 10);
    const QColor yellow(0xfa, 0xcc, 0x15);
    p.setPen(QPen(yellow, 1.4));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are sixteenths of a degree, so 0 to 180 × 16 draws the upper half circle above
    // the body rectangle.
    p.drawArc(QRectF(c.x() - 2.7, c.y() - 4.6, 5.4, 5.4), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawRect(QRectF(c.x() - 3.6, c.y() - 1.2, 7.2, 5.2));
    p.restore();
}

} // namespace brivo::board
