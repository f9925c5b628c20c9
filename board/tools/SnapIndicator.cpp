/*
 * Keeps the latest magnetic snap for the companion tools and draws it. update recomputes the snap
 * at a stored point and returns it; paint draws a ring and a hint label at the snap's view
 * position; snappedStep turns a snap, or its absence, into a position with an anchor.
 */
#include "board/tools/SnapIndicator.h"

#include "board/edit/SelectionHandles.h"
#include "board/model/BoardDocument.h"
#include "board/model/DynamicObjects.h"

#include <QPainter>

namespace brivo::board {

const std::optional<figures::DynamicSnap>& SnapIndicator::update(const BoardDocument& doc, QPointF world, double radius)
{
    // The snap is replaced on every call, so a miss clears the previous one.
    m_snap = snapOnBoard(doc, world, radius);
    return m_snap;
}

void SnapIndicator::paint(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    if (!m_snap)
        return;
    // The sizes below are screen pixels, so the ring and label look the same at every zoom.
    const QPointF c = toView(view, geo, m_snap->pos);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x02, 0x84, 0xc7), 2));
    p.setBrush(QColor(56, 189, 248, 60));
    p.drawEllipse(c, 9, 9);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    // The label sits 12 px right of the ring centre and 26 px above it; it is 20 px high and 12 px
    // wider than the hint text.
    const QRectF box(c + QPointF(12, -26), QSizeF(QFontMetricsF(f).horizontalAdvance(m_snap->hint) + 12, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 23, 42, 210));
    p.drawRoundedRect(box, 6, 6);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, m_snap->hint);
    p.restore();
}

SnappedStep snappedStep(const std::optional<figures::DynamicSnap>& snap, QPointF raw)
{
    // With no snap, the raw point is kept and the anchor is null.
    if (!snap)
        return {raw, JsonValue(nullptr)};
    return {snap->pos, JsonValue(snap->anchor)};
}

} // namespace brivo::board
