/*
 * Works out which handles a dynamic shape or 3D figure shows, where they sit, which one a point
 * hits and how they are painted. of() builds the set from the object's type and model; frame,
 * rotatePos and orbitPos place the handles from the box with screen-pixel constants divided by the
 * zoom; pick() and paint() both read that same layout.
 */
#include "board/tools/select/ShapeHandles.h"

#include "board/edit/SelectionHandles.h"
#include "board/model/DynamicObjects.h"
#include "board/render/ImageDrawer.h"
#include "figures/dynamic/ShapeCatalog.h"

#include <QPainter>

#include <cmath>

namespace brivo::board {
namespace {

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

std::optional<ShapeHandles> ShapeHandles::of(const BoardObject& obj, double zoom)
{
    ShapeHandles h;
    // A zoom of zero or below is replaced by 1, so the pixel-to-world divisions below never divide
    // by zero or flip sign.
    h.zoom = zoom > 0 ? zoom : 1;
    if (obj.type() == u"shape") {
        const auto box = dynamicShapeBounds(obj);
        // A shape without bounds gets no handles at all.
        if (!box)
            return std::nullopt;
        const figures::ShapeModel s = figures::readShape(obj.data());
        h.box = *box;
        h.rotatable = !s.isSegment();
        h.orbitable = s.solid;
        // Auxiliary vertices are left out, so only the remaining ones get a dot and a vertex hit.
        for (figures::ProjectedVertex& v : figures::getProjectedVertices(s))
            if (!v.isAux)
                h.vertices.push_back(std::move(v));
        return h;
    }
    if (is3dFigure(obj)) {
        const auto box = objectBox(obj);
        if (!box)
            return std::nullopt;
        h.box = *box;
        // 3D figures get only the orbit button: no rotation handle and no vertex dots.
        h.orbitable = true;
        return h;
    }
    return std::nullopt;
}

QRectF ShapeHandles::frame() const
{
    // At zoom 2 the 10 px pad is 5 world units, and the rotation handle sits 13 units above the
    // padded top.
    const double m = kFramePadPx / zoom;
    return box.adjusted(-m, -m, m, m);
}

QPointF ShapeHandles::rotatePos() const
{
    const QRectF f = frame();
    return QPointF(f.center().x(), f.top() - kRotateAbovePx / zoom);
}

QPointF ShapeHandles::orbitPos() const
{
    const QRectF f = frame();
    // 18 px right of the frame and 14 px down from its top, beside the top-right corner.
    return QPointF(f.right() + 18 / zoom, f.top() + 14 / zoom);
}

ShapeHandlePick ShapeHandles::pick(QPointF p) const
{
    // The order settles overlaps: orbit wins over rotation, and rotation over a vertex; among
    // vertices the first in the list wins.
    if (orbitable && dist(p, orbitPos()) <= kOrbitHitPx / zoom)
        return {ShapeHandleKind::Orbit, {}};
    if (rotatable && dist(p, rotatePos()) <= kRotateHitPx / zoom)
        return {ShapeHandleKind::Rotate, {}};
    for (const figures::ProjectedVertex& v : vertices)
        if (dist(p, v.pos()) <= kVertexHitPx / zoom)
            return {ShapeHandleKind::Vertex, v.key};
    return {};
}

void ShapeHandles::paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    const QColor blue(0x02, 0x84, 0xc7), sky(0x38, 0xbd, 0xf8), orange(0xf9, 0x73, 0x16);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (rotatable) {
        const QPointF top = toView(view, geo, QPointF(frame().center().x(), frame().top()));
        const QPointF c = toView(view, geo, rotatePos());
        p.setPen(QPen(blue, 1.5));
        // The stem ends at the bottom edge of the 9.5 px circle, so it meets the circle without
        // crossing it.
        p.drawLine(top, c + QPointF(0, 9.5));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 9.5, 9.5);
        p.drawText(QRectF(c - QPointF(9.5, 9.5), QSizeF(19, 19)), Qt::AlignCenter, QStringLiteral("↻"));
    }
    for (const figures::ProjectedVertex& v : vertices) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(sky);
        p.drawEllipse(toView(view, geo, v.pos()), 6, 6);
    }
    if (orbitable) {
        const QPointF c = toView(view, geo, orbitPos());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // A slightly larger dark disc 2 px lower drawn first gives the orange button a shadow.
        p.drawEllipse(c + QPointF(0, 2), 16, 16);
        p.setBrush(orange);
        p.drawEllipse(c, 15, 15);
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(c - QPointF(15, 15), QSizeF(30, 30)), Qt::AlignCenter, QStringLiteral("3D↻"));
    }
    p.restore();
}

} // namespace brivo::board
