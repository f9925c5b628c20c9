/*
 * Implements the three-click angle-mark tool and the double-click mode cycle for existing angle
 * marks. A press only records the world point. The release snaps it with snapOnBoard and appends
 * it to m_steps, so only completed clicks count. On the third step an angle_mark object is built
 * from the three steps and added behind one undo snapshot, and m_steps empties for the next angle.
 * m_ring follows the hovering pointer to show the snap target, and paintOverlay draws the pending
 * clicks.
 */
#include "board/tools/AngleBuilderTool.h"

#include "board/edit/SelectionHandles.h"
#include "board/edit/ToolContext.h"
#include "board/model/DynamicObjects.h"

#include <QPainter>

namespace brivo::board {
namespace {

JsonObject stepRecord(const SnappedStep& s)
{
    // Each of p1, v and p2 is stored as the snapped position plus its anchor.
    return JsonObject{{"x", s.pos.x()}, {"y", s.pos.y()}, {"anchor", s.anchor}};
}

} // namespace

double AngleBuilderTool::radius() const
{
    // The snap radius is a screen-pixel constant turned into world units; at zoom 2 it is half the
    // constant. A zero or negative zoom counts as 1, so the division stays defined.
    return kAngleSnapRadiusPx / (m_ctx.zoom > 0 ? m_ctx.zoom : 1);
}

void AngleBuilderTool::pointerDown(const PointerEvent& e)
{
    m_pressed = true;
    m_press = e.world;
}

void AngleBuilderTool::pointerUp(const PointerEvent& e)
{
    // A release without a press on this tool adds no step.
    if (!m_pressed)
        return;
    m_pressed = false;
    // The step snaps from the press point, not the release point, so a small drag between down and
    // up does not move it.
    m_steps.push_back(snappedStep(snapOnBoard(m_ctx.doc, m_press, radius()), m_press));
    if (m_steps.size() == 1) {
        emit m_ctx.doc.toast(QStringLiteral("Bước 2/3: Bấm vào ĐỈNH GÓC cần đánh dấu"));
    } else if (m_steps.size() == 2) {
        emit m_ctx.doc.toast(QStringLiteral("Bước 3/3: Bấm vào điểm trên cạnh còn lại (Giữ Shift để ép ký hiệu Vuông góc ∟)"));
    } else {
        // Shift is read only from the third release.
        const bool square = e.modifiers & Qt::ShiftModifier;
        JsonObject o{{"id", BoardDocument::nextId(m_ctx.now())},
                     {"type", "angle_mark"},
                     {"p1", stepRecord(m_steps[0])},
                     {"v", stepRecord(m_steps[1])},
                     {"p2", stepRecord(m_steps[2])},
                     {"color", m_ctx.settings().color},
                     {"mode", square ? "right_square" : "auto_deg"}};
        // The three steps are already copied into o, so clearing here makes the next click step 1
        // again.
        m_steps.clear();
        // The snapshot is taken before the object is added, so one undo removes the new mark.
        m_ctx.doc.pushUndoSnapshot();
        m_ctx.doc.addObject(BoardObject(std::move(o)));
        emit m_ctx.doc.toast(QStringLiteral("Đã tạo góc! (Nhấp đúp vào góc để đổi giữa Số đo° / Cung trơn / Vuông góc ∟)"));
    }
    // Every branch re-renders, so the new dot and dashed line appear at once.
    m_ctx.doc.requestViewRender();
}

void AngleBuilderTool::cancel()
{
    m_pressed = false;
    m_steps.clear();
    m_ring.clear();
    m_ctx.doc.requestViewRender();
}

void AngleBuilderTool::hover(const PointerEvent& e)
{
    m_ring.update(m_ctx.doc, e.world, radius());
    m_ctx.doc.requestViewRender();
}

// Also called when the board switches tools, which must forget the pending clicks.
void AngleBuilderTool::leave()
{
    m_steps.clear();
    m_ring.clear();
    m_ctx.doc.requestViewRender();
}

void AngleBuilderTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    // The dashed polyline joins the clicks in order; with one step it is a single point, and only
    // its dot shows.
    if (!m_steps.empty()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue(0x02, 0x84, 0xc7);
        QPen dashed(blue, 1.6, Qt::DashLine);
        QPolygonF pts;
        for (const SnappedStep& s : m_steps)
            pts << toView(view, geo, s.pos);
        p.setPen(dashed);
        p.drawPolyline(pts);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        // 5 stored units at the current zoom.
        for (QPointF c : pts)
            p.drawEllipse(c, 5, 5);
        p.restore();
    }
    m_ring.paint(p, view, geo);
}

bool cycleAngleMarkMode(BoardDocument& doc, const QString& id)
{
    // Acts on the first object in content order that has this id and is an angle mark; an object
    // with the same id but another type is skipped.
    for (const BoardObject& o : doc.content().objects) {
        if (o.id() != id || o.type() != u"angle_mark")
            continue;
        // A missing mode counts as auto_deg, so the first cycle goes to arc_only. Any unrecognised
        // mode cycles to auto_deg.
        const QString mode = o.value(u"mode").toString(QStringLiteral("auto_deg"));
        const QString next = mode == u"auto_deg"   ? QStringLiteral("arc_only")
                             : mode == u"arc_only" ? QStringLiteral("right_square")
                                                   : QStringLiteral("auto_deg");
        const QString name = next == u"arc_only"       ? QStringLiteral("Cung góc trơn")
                             : next == u"right_square" ? QStringLiteral("Ký hiệu Góc vuông ∟")
                                                       : QStringLiteral("Cung góc + Số đo độ");
        // The snapshot is taken before the replacement, so one undo restores the previous mode.
        doc.pushUndoSnapshot();
        doc.replaceObject(o.with(QStringLiteral("mode"), next));
        emit doc.toast(QStringLiteral("Đã đổi sang: ") + name);
        return true;
    }
    return false;
}

} // namespace brivo::board
