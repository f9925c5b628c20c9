/*
 * Geometry, hit testing and painting of selection frames. Positions are computed in stored
 * coordinates, with each pixel distance divided by the zoom. They are mapped to the surface only
 * when painting, first through the page geometry and then the view transform. groupFrameOf and
 * singleFrameOf build a frame from the document's selection and the box cache. pick resolves a
 * press to a handle, and paint draws the handles at those same positions.
 */
#include "board/edit/SelectionHandles.h"

#include "board/edit/ObjectRotate.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/model/PageGeometry.h"
#include "board/render/ViewTransform.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace brivo::board {
namespace {
const QColor kBlue(0x02, 0x84, 0xc7);
const QColor kRed(0xdc, 0x26, 0x26);

// Euclidean distance, inclusive at r.
bool near(QPointF a, QPointF b, double r)
{
    return QLineF(a, b).length() <= r;
}

// This order is HandlePick's corner index.
std::array<QPointF, 4> cornersOf(const QRectF& r)
{
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

// Each corner is mapped separately, so the frame draws as whatever quadrilateral the mapping
// yields.
QPolygonF viewPolygon(const QRectF& r, const ViewTransform& view, const PageGeometry& geo)
{
    QPolygonF poly;
    for (QPointF c : cornersOf(r))
        poly << toView(view, geo, c);
    return poly;
}

// A 12 px circle in surface pixels. With `cross` it draws an X whose arms reach 12 × 0.42 ≈ 5 px
// from the centre; otherwise two 7 × 7 squares offset by 3 px.
void paintButton(QPainter& p, QPointF c, const QColor& fill, bool cross)
{
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (cross) {
        const double a = 12 * 0.42;
        p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
        p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
    } else {
        p.setPen(QPen(Qt::white, 1.6));
        p.drawRect(QRectF(c + QPointF(-5, -5), QSizeF(7, 7)));
        p.drawRect(QRectF(c + QPointF(-2, -2), QSizeF(7, 7)));
    }
}

void paintRotateHandle(QPainter& p, QPointF stemFrom, QPointF c)
{
    p.setPen(QPen(kBlue, 1.5));
    p.setBrush(Qt::NoBrush);
    const QLineF stem(stemFrom, c);
    // The stem stops 9.5 px short of the handle centre, at the circle's edge; when the points are
    // 9.5 px apart or closer nothing is drawn.
    if (stem.length() > 9.5)
        p.drawLine(stemFrom, stem.pointAt(1 - 9.5 / stem.length()));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 9.5, 9.5);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRectF(c - QPointF(9.5, 9.5), QSizeF(19, 19)), Qt::AlignCenter, QStringLiteral("↻"));
}

QPen dashedPen(const QColor& color, double width, double dash, double gap)
{
    QPen pen(color, width);
    pen.setDashPattern({dash / width, gap / width});
    return pen;
}
} // namespace

QPointF rotateHandlePos(const QRectF& frame, double zoom)
{
    // 26 / zoom stored units is 26 px on screen; at zoom 2 that is 13 units.
    return QPointF(frame.center().x(), frame.top() - 26 / zoom);
}

QPointF toView(const ViewTransform& view, const PageGeometry& geo, QPointF world)
{
    return view.toView(geo.toDisplay(world));
}

QRectF GroupFrame::frame() const
{
    // 8 px of margin at any zoom.
    const double m = 8 / zoom;
    return box.adjusted(-m, -m, m, m);
}

QPointF GroupFrame::deletePos() const
{
    return frame().topRight() + QPointF(20, -20) / zoom;
}

QPointF GroupFrame::duplicatePos() const
{
    return frame().topRight() + QPointF(20, 12) / zoom;
}

QPointF GroupFrame::rotatePos() const
{
    return rotateHandlePos(frame(), zoom);
}

std::array<QPointF, 4> GroupFrame::corners() const
{
    return cornersOf(frame());
}

// The order settles overlaps: delete, duplicate, rotate, corners, then the body. Delete and
// duplicate sit 32 px apart with 14 px reach, so they never overlap.
HandlePick GroupFrame::pick(QPointF p) const
{
    if (near(p, deletePos(), 14 / zoom))
        return {HandleHit::Delete};
    if (near(p, duplicatePos(), 14 / zoom))
        return {HandleHit::Duplicate};
    if (rotatable && near(p, rotatePos(), 13 / zoom))
        return {HandleHit::Rotate};
    const auto cs = corners();
    for (int i = 0; i < 4; ++i) {
        if (near(p, cs[size_t(i)], 11 / zoom))
            return {HandleHit::Corner, i};
    }
    // Any point inside the grown frame is Inside.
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
    // Corner dots sit on the mapped polygon, sized in surface pixels.
    for (QPointF c : poly)
        p.drawEllipse(c, 6, 6);
    paintButton(p, toView(view, geo, deletePos()), kRed, true);
    paintButton(p, toView(view, geo, duplicatePos()), kBlue, false);
    if (rotatable) {
        const QRectF f = frame();
        paintRotateHandle(p, toView(view, geo, QPointF(f.center().x(), f.top())), toView(view, geo, rotatePos()));
    }
    p.restore();
}

QRectF SingleFrame::frame() const
{
    const double m = 10 / zoom;
    return box.adjusted(-m, -m, m, m);
}

QPointF SingleFrame::deletePos() const
{
    return frame().topRight() + QPointF(20, -20) / zoom;
}

QPointF SingleFrame::rotatePos() const
{
    return rotateHandlePos(frame(), zoom);
}

std::array<QPointF, 4> SingleFrame::corners() const
{
    return cornersOf(frame());
}

// There is no duplicate button and no Inside result; a press away from the handles returns None.
HandlePick SingleFrame::pick(QPointF p) const
{
    if (deletable && near(p, deletePos(), 15 / zoom))
        return {HandleHit::Delete};
    if (rotatable && near(p, rotatePos(), 13 / zoom))
        return {HandleHit::Rotate};
    if (resizable) {
        const auto cs = corners();
        for (int i = 0; i < 4; ++i) {
            // 9 px reach, against the group frame's 11.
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
    if (rotatable) {
        const QRectF f = frame();
        paintRotateHandle(p, toView(view, geo, QPointF(f.center().x(), f.top())), toView(view, geo, rotatePos()));
    }
    p.restore();
}

SingleFrame SingleFrame::of(const BoardObject& obj, const QRectF& box, double zoom)
{
    const QString t = obj.type();
    // Rectangle kinds get delete and resize, and text gets only delete. Shapes resize unless they
    // are a line or arrow. Rotation depends only on hasRotateHandle.
    const bool rectKind = t == u"image" || t == u"figure" || t == u"graph" || t == u"table" || t == u"sshape";
    const QString sub = obj.value(u"subtype").toString();
    SingleFrame f;
    f.box = box;
    f.zoom = zoom;
    f.deletable = rectKind || t == u"text";
    f.resizable = rectKind || (t == u"shape" && sub != u"line" && sub != u"arrow");
    f.rotatable = hasRotateHandle(obj);
    return f;
}

std::optional<GroupFrame> groupFrameOf(ToolContext& ctx)
{
    // Only a multiple selection gets a group frame.
    if (ctx.doc.state().selection.multi.isEmpty())
        return std::nullopt;
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    // selectedObjects already dropped locked objects; with no box among the rest there is no
    // frame.
    const auto box = ctx.boxes.unionOf(objs);
    if (!box)
        return std::nullopt;
    GroupFrame f{*box, ctx.zoom};
    // One object that cannot turn in a group removes the rotate handle for the whole group.
    f.rotatable = !objs.empty() && std::all_of(objs.begin(), objs.end(), [](const BoardObject& o) { return turnsInGroup(o); });
    return f;
}

std::optional<SingleFrame> singleFrameOf(ToolContext& ctx, BoardObject* obj)
{
    if (!ctx.doc.state().selection.selectedId)
        return std::nullopt;
    const std::vector<BoardObject> sel = selectedObjects(ctx.doc);
    // Exactly one unlocked object must be selected, so a locked selectedId gives no frame.
    if (sel.size() != 1)
        return std::nullopt;
    const auto box = ctx.boxes.get(sel[0]);
    if (!box)
        return std::nullopt;
    // `obj` is written only when a frame is returned.
    if (obj)
        *obj = sel[0];
    return SingleFrame::of(sel[0], *box, ctx.zoom);
}

QPointF lockBadgePos(const QRectF& box, double zoom)
{
    QPointF c = box.topRight();
    // The badge moves 6 px inward on an axis only when the box is at least 26 px along it. At zoom
    // 1, a box 20 wide keeps the badge's x on its right edge.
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
    // Arc angles are in sixteenths of a degree; 0 to 180 × 16 is the upper half, drawn as the
    // shackle over the body rectangle.
    p.drawArc(QRectF(c.x() - 2.7, c.y() - 4.6, 5.4, 5.4), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawRect(QRectF(c.x() - 3.6, c.y() - 1.2, 7.2, 5.2));
    p.restore();
}

} // namespace brivo::board
