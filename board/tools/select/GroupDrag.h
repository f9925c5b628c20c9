// Dragging selected objects: a move (optionally copying first), a group scale about the
// opposite corner, or a single object's corner resize. The move and the scale take their undo
// entry only when something actually moves; the corner resize takes it at the press.
#pragma once

#include "board/model/PendingUndo.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace brivo::board {

struct ToolContext;

class GroupDrag {
public:
    explicit GroupDrag(ToolContext& ctx) : m_ctx(ctx) {}

    void startMove(QPointF press, bool copyFirst);
    void startScale(QPointF press, QPointF anchor);
    void startCorner(const QString& id, int corner, const QRectF& box);

    bool active() const { return m_kind != Kind::None; }
    void move(QPointF p);
    // Ends the drag; true when the notebook changed.
    bool finish();

private:
    enum class Kind { None, Move, Scale, Corner };

    void moveTo(QPointF p);
    void scaleTo(QPointF p);
    void cornerTo(QPointF p);
    bool beginChange();

    ToolContext& m_ctx;
    Kind m_kind = Kind::None;
    PendingUndo m_undo;
    QPointF m_press, m_last, m_anchor;
    bool m_copyFirst = false;
    bool m_changed = false;
    double m_prevK = 1;
    QString m_id;
    int m_corner = 0;
    QRectF m_box;
};

} // namespace brivo::board
