/*
 * Runs one selection drag at a time. A start method records the kind, the press and what that kind
 * needs, then arms a pending undo. move sends each pointer position to the handler of that kind.
 * Each handler calls beginChange just before it changes the document, so the armed undo is
 * committed only once something really changes. Move, scale and corner apply an increment to the
 * current objects on every call, while a turn is computed again each time from the objects
 * captured at the press. finish disarms the undo, resets the kind and reports whether anything
 * changed.
 */
#include "board/tools/select/GroupDrag.h"

#include "board/edit/ObjectRotate.h"
#include "board/edit/ObjectTransform.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>

namespace brivo::board {
namespace {
// The drag threshold is in screen pixels, divided by zoom. The corner span is in stored units and
// keeps the box at least 30 wide and tall.
constexpr double kDragStartPx = 2;
constexpr double kMinCornerSpan = 30;
constexpr double kMinScale = 0.15;
constexpr double kMaxScale = 8;
constexpr double kMinTurnRadiusPx = 2; // closer to the centre the angle is noise

// The angle from a to b, into (−π, π].
double angleStep(double a, double b)
{
    // remainder gives a value in [−π, π], and −π is turned into π. For a = 3 and b = −3, b − a =
    // −6 becomes about 0.283: the short way across the ±π seam.
    double d = std::remainder(b - a, 2 * M_PI);
    return d <= -M_PI ? d + 2 * M_PI : d;
}
} // namespace

void GroupDrag::startMove(QPointF press, bool copyFirst)
{
    m_kind = Kind::Move;
    m_press = m_last = press;
    m_copyFirst = copyFirst;
    m_changed = false;
    m_undo.arm(m_ctx.doc);
}

void GroupDrag::startScale(QPointF press, QPointF anchor)
{
    m_kind = Kind::Scale;
    m_press = m_last = press;
    m_anchor = anchor;
    m_prevK = 1;
    m_changed = false;
    m_undo.arm(m_ctx.doc);
}

void GroupDrag::startCorner(const QString& id, int corner, const QRectF& box, QPointF press)
{
    m_kind = Kind::Corner;
    m_press = m_last = press;
    const std::array<QPointF, 4> corners{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    // corner & 3 picks a corner in the order top-left, top-right, bottom-right, bottom-left. The
    // stored offset lets the corner keep its distance from the pointer instead of jumping onto it.
    m_anchor = corners[size_t(corner & 3)] - press;
    m_id = id;
    m_corner = corner;
    m_box = box;
    m_changed = false;
    m_undo.arm(m_ctx.doc);
}

void GroupDrag::startRotate(QPointF press, QPointF centre, double carriedDeg)
{
    m_kind = Kind::Rotate;
    m_press = m_last = press;
    m_anchor = centre;
    m_carriedDeg = carriedDeg;
    m_turned = m_applied = 0;
    // The angle at the press, so the first move measures the change from here.
    m_lastAngle = std::atan2(press.y() - centre.y(), press.x() - centre.x());
    m_before = selectedObjects(m_ctx.doc);
    m_changed = false;
    m_undo.arm(m_ctx.doc);
}

bool GroupDrag::beginChange()
{
    // Runs before every document change. The undo armed at the start is committed here, so a drag
    // that never gets this far leaves the history unchanged.
    m_undo.commitIfArmed(m_ctx.doc);
    m_changed = true;
    return true;
}

void GroupDrag::move(QPointF p, bool snap)
{
    // Pointer positions that are not finite are ignored for every kind.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    switch (m_kind) {
    case Kind::None:
        return;
    case Kind::Move:
        moveTo(p);
        return;
    case Kind::Scale:
        scaleTo(p);
        return;
    case Kind::Corner:
        cornerTo(p);
        return;
    case Kind::Rotate:
        rotateTo(p, snap);
        return;
    }
}

void GroupDrag::rotateTo(QPointF p, bool snap)
{
    const QPointF d = p - m_anchor;
    // Positions within 2 screen pixels of the centre are skipped, and m_lastAngle keeps the last
    // usable angle.
    if (std::hypot(d.x(), d.y()) < kMinTurnRadiusPx / m_ctx.zoom)
        return;
    const double angle = std::atan2(d.y(), d.x());
    // Adding the short steps unwraps the angle, so m_turned can pass 2π over several full turns.
    m_turned += angleStep(m_lastAngle, angle);
    m_lastAngle = angle;
    const double turn = snappedTurn(m_carriedDeg, m_turned, snap);
    // An unchanged turn causes no document change and no undo entry.
    if (std::abs(turn - m_applied) < 1e-12)
        return;
    // Each step turns the objects as they were at the press, so no error builds up.
    std::vector<BoardObject> turned;
    turned.reserve(m_before.size());
    for (const BoardObject& o : m_before)
        turned.push_back(rotateObjectAbout(o, m_anchor, turn));
    beginChange();
    m_applied = turn;
    m_ctx.doc.replaceObjects(turned);
}

void GroupDrag::moveTo(QPointF p)
{
    if (!m_changed) {
        // At zoom 2 the pointer must move more than 1 stored unit before anything happens.
        if (QLineF(p, m_press).length() <= kDragStartPx / m_ctx.zoom)
            return; // still a click
        beginChange();
        if (m_copyFirst) {
            // The copies are made at the first real move, at zero offset and with new ids. The
            // selection then switches to them, so the copies move and the originals stay where
            // they were.
            std::vector<BoardObject> copies =
                cloneObjectsWithRemap(selectedObjects(m_ctx.doc), 0, 0, [this] { return BoardDocument::nextId(m_ctx.now()); });
            QStringList ids;
            for (const BoardObject& c : copies)
                ids << c.id();
            m_ctx.doc.addObjects(std::move(copies));
            setSelectionIds(m_ctx.doc, ids);
        }
    }
    // The offset since the last position, applied to the objects as they now are.
    const QPointF d = p - m_last;
    m_last = p;
    const int pages = m_ctx.doc.content().pageCount;
    std::vector<BoardObject> moved;
    for (const BoardObject& o : selectedObjects(m_ctx.doc))
        moved.push_back(keepImageOnPaper(moveObjectBy(o, d.x(), d.y()), pages));
    m_ctx.doc.replaceObjects(moved);
}

void GroupDrag::scaleTo(QPointF p)
{
    // k is the pointer's distance from the anchor divided by the press's distance (at least 1),
    // clamped to 0.15–8. Each call scales by k / m_prevK, so the applied factors multiply to k.
    // For example, a press 100 away and a pointer 150 away give 1.5; a later pointer 120 away
    // gives k = 1.2 and a step of 0.8.
    const double k =
        std::clamp(QLineF(m_anchor, p).length() / std::max(1.0, QLineF(m_anchor, m_press).length()), kMinScale, kMaxScale);
    const double step = k / m_prevK;
    if (std::abs(step - 1) < 1e-9)
        return;
    beginChange();
    m_prevK = k;
    std::vector<BoardObject> scaled;
    for (const BoardObject& o : selectedObjects(m_ctx.doc)) {
        const auto box = m_ctx.boxes.get(o);
        // An object without a box is scaled with an empty rectangle.
        scaled.push_back(scaleObjectAbout(o, m_anchor, step, box.value_or(QRectF())));
    }
    m_ctx.doc.replaceObjects(scaled);
}

void GroupDrag::cornerTo(QPointF p)
{
    const BoardObject* obj = nullptr;
    // Looks the object up by id on every move because replaceObject replaces it; if ids repeat,
    // the last match wins.
    for (const BoardObject& o : m_ctx.doc.content().objects) {
        if (o.id() == m_id)
            obj = &o;
    }
    if (!obj)
        return;
    p += m_anchor; // the box corner keeps its offset from the pointer
    double l = m_box.left(), t = m_box.top(), r = m_box.right(), b = m_box.bottom();
    // Corners 0 and 3 move the left edge, 1 and 2 the right; 0 and 1 move the top. Each edge stays
    // at least 30 from the opposite one: with corner 0, r = 200 and a pointer at x 190, l becomes
    // 170.
    if (m_corner == 0 || m_corner == 3)
        l = std::min(p.x(), r - kMinCornerSpan);
    else
        r = std::max(p.x(), l + kMinCornerSpan);
    if (m_corner == 0 || m_corner == 1)
        t = std::min(p.y(), b - kMinCornerSpan);
    else
        b = std::max(p.y(), t + kMinCornerSpan);
    const QRectF next(QPointF(l, t), QPointF(r, b));
    if (next == m_box)
        return;
    beginChange();
    // Scales from the previous box to the new one, so only the increment is applied; m_box then
    // becomes the new box.
    const BoardObject fitted = keepImageOnPaper(scaleShapeToBox(*obj, m_box, next), m_ctx.doc.content().pageCount);
    m_box = next;
    m_ctx.doc.replaceObject(fitted);
}

bool GroupDrag::finish()
{
    const bool changed = m_changed;
    m_undo.disarm();
    m_kind = Kind::None;
    m_changed = false;
    // Drops the copies taken for a turn.
    m_before.clear();
    return changed;
}

} // namespace brivo::board
