/*
 * Decides what lies under a pointer or meets a rectangle, in stored coordinates. findTopObjectAt
 * walks the list from its end twice and gives small geometry marks priority. hitTestObject picks a
 * test by kind: it starts from the cached selection box and refines strokes, segments, lines and
 * outlined shapes by their geometry. rectIntersectsObject rejects by box first and then checks
 * stroke and segment pieces against the rectangle's edges.
 */
#include "board/edit/HitTest.h"

#include "board/edit/ObjectBox.h"
#include "board/pens/StrokeData.h"
#include "board/render/ImageDrawer.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

double lineWidthOf(const BoardObject& obj)
{
    // Missing, non-finite or negative widths fall back to 2.5, and widths are capped at 200.
    const double w = obj.value(u"lineWidth").toDouble(2.5);
    return std::isfinite(w) && w >= 0 ? std::min(w, 200.0) : 2.5;
}

bool strokeHit(const BoardObject& obj, QPointF p, double tol)
{
    const StrokeData s = readStroke(obj);
    if (s.points.empty())
        return false;
    // A one-point stroke is a dot and is hit within tol + 3 of that point.
    if (s.points.size() == 1)
        return QLineF(p, s.points[0].pos()).length() <= tol + 3;
    // The reach is the tolerance plus half the stroke width: tol 9 and width 4 give 11.
    const double reach = tol + s.lw / 2;
    for (size_t i = 1; i < s.points.size(); ++i) {
        if (distanceToSegment(p, s.points[i - 1].pos(), s.points[i].pos()) <= reach)
            return true;
    }
    return false;
}

bool segmentEnds(const BoardObject& obj, QPointF& a, QPointF& b)
{
    a = QPointF(obj.value(u"x1").toDouble(NAN), obj.value(u"y1").toDouble(NAN));
    b = QPointF(obj.value(u"x2").toDouble(NAN), obj.value(u"y2").toDouble(NAN));
    // One sum checks all four ends at once, because any missing coordinate read as NaN makes the
    // sum NaN.
    return std::isfinite(a.x() + a.y() + b.x() + b.y());
}

bool lineShapeHit(const BoardObject& obj, QPointF p, double tol)
{
    const JsonArray& v = obj.value(u"vertices").array();
    if (v.size() < 2)
        return false;
    const QPointF a(v[0].object().value(u"x").toDouble(NAN), v[0].object().value(u"y").toDouble(NAN));
    const QPointF b(v[1].object().value(u"x").toDouble(NAN), v[1].object().value(u"y").toDouble(NAN));
    // Only the first two vertices count, and a hit is within tol + 4 of that segment.
    return std::isfinite(a.x() + a.y() + b.x() + b.y()) && distanceToSegment(p, a, b) <= tol + 4;
}

bool simpleShapeHit(const BoardObject& obj, QPointF p, double tol)
{
    const auto box = objectBox(obj);
    if (!box)
        return false;
    // A filled shape is hit anywhere in its grown box. An outline is hit only in a band of half
    // the line width plus tol on both sides of its edge.
    if (obj.value(u"fill").truthy())
        return box->adjusted(-tol, -tol, tol, tol).contains(p);
    const double half = lineWidthOf(obj) / 2 + tol;
    const QRectF outer = box->adjusted(-half, -half, half, half);
    const QRectF inner = box->adjusted(half, half, -half, -half);
    // When the band is wider than the box, inner is invalid and the whole outer box counts.
    // Example: a 100×60 box with line width 2 and tol 9 gives half 10, so outer is 120×80 and
    // inner is 80×40. The centre then misses, and a point 5 inside an edge hits.
    return outer.contains(p) && !(inner.isValid() && inner.contains(p));
}

bool segmentCrosses(QPointF a, QPointF b, const QRectF& r)
{
    // An end inside the rectangle counts. Otherwise the segment must cross one of the four edges,
    // which covers a segment passing right through.
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF s(a, b);
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges) {
        if (s.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

} // namespace

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    // A segment with squared length under 1e-6 is treated as the point a.
    if (len2 < 1e-6)
        return QLineF(p, a).length();
    // t is p's projection onto the segment, clamped to [0, 1] so that points past an end measure
    // to that end. Example: with a (0,0), b (10,0) and p (15,3), t is 1.5 and is clamped to 1, so
    // the distance from (10,0) is about 5.83.
    const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2, 0.0, 1.0);
    return QLineF(p, a + d * t).length();
}

bool hitTestObject(const BoardObject& obj, QPointF p, double tol, ObjectBoxCache& boxes)
{
    const auto box = boxes.get(obj);
    const QString type = obj.type();
    if (type == u"stroke")
        return box && box->adjusted(-tol, -tol, tol, tol).contains(p) && strokeHit(obj, p, tol);
    if (type == u"dyn_segment") {
        QPointF a, b;
        return segmentEnds(obj, a, b) && distanceToSegment(p, a, b) <= tol + 3;
    }
    // Line and arrow shapes are tested by their segment, and other subtypes fall through to the
    // box test at the end.
    if (type == u"shape") {
        const QString sub = obj.value(u"subtype").toString();
        if (sub == u"line" || sub == u"arrow")
            return lineShapeHit(obj, p, tol);
    }
    if (type == u"sshape")
        return simpleShapeHit(obj, p, tol);
    return box && box->adjusted(-tol, -tol, tol, tol).contains(p);
}

int findTopObjectAt(const std::vector<BoardObject>& objects, QPointF p, double zoom, bool includeLocked, ObjectBoxCache& boxes)
{
    // A zero or negative zoom is treated as 1, so the tolerances below never divide by zero.
    const double z = zoom > 0 ? zoom : 1;
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        const BoardObject& o = objects[size_t(i)];
        const QString t = o.type();
        // In the first pass, points, angle marks and dynamic segments within 10/zoom win over any
        // object later in the list. The second pass tests every kind within 9/zoom. At zoom 2
        // these tolerances are 5 and 4.5.
        if ((t == u"point" || t == u"angle_mark" || t == u"dyn_segment") && (includeLocked || !o.locked())
            && hitTestObject(o, p, 10 / z, boxes))
            return i;
    }
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        const BoardObject& o = objects[size_t(i)];
        if ((includeLocked || !o.locked()) && hitTestObject(o, p, 9 / z, boxes))
            return i;
    }
    return -1;
}

bool rectIntersectsObject(const QRectF& r, const BoardObject& obj, ObjectBoxCache& boxes)
{
    const auto box = boxes.get(obj);
    if (!box || !box->intersects(r))
        return false;
    const QString type = obj.type();
    if (type == u"stroke") {
        const StrokeData s = readStroke(obj);
        // A one-point stroke meets the rectangle only when its point lies inside.
        if (s.points.size() == 1)
            return r.contains(s.points[0].pos());
        for (size_t i = 1; i < s.points.size(); ++i) {
            if (segmentCrosses(s.points[i - 1].pos(), s.points[i].pos(), r))
                return true;
        }
        return false;
    }
    if (type == u"dyn_segment") {
        QPointF a, b;
        return segmentEnds(obj, a, b) && segmentCrosses(a, b, r);
    }
    // For every other kind, an overlapping box is enough.
    return true;
}

} // namespace brivo::board
