// Dragging selected objects: a move (optionally copying first), a group scale about the
// opposite corner, a single object's corner resize, or a turn of the selection about its
// centre. Each drag is one undo entry holding the state from before the press, pushed only
// when something actually changes, so a click on a handle leaves the history as it was.
#pragma once

#include "board/model/PendingUndo.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace brivo::board {

struct ToolContext;

class GroupDrag {
public:
    explicit GroupDrag(ToolContext& ctx) : m_ctx(ctx) {}

    void startMove(QPointF press, bool copyFirst);
    void startScale(QPointF press, QPointF anchor);
    // The corner follows the pointer's movement from the press.
    void startCorner(const QString& id, int corner, const QRectF& box, QPointF press);
    // Turns the selected objects about `centre` by the pointer's change of angle around it;
    // `carriedDeg` is the angle a single object already has (snapping rounds the sum).
    void startRotate(QPointF press, QPointF centre, double carriedDeg);

    bool active() const { return m_kind != Kind::None; }
    bool rotating() const { return m_kind == Kind::Rotate; }
    // `snap` (Shift) makes turns land on multiples of 15°.
    void move(QPointF p, bool snap = false);
    // Ends the drag; true when the notebook changed.
    bool finish();

private:
    enum class Kind { None, Move, Scale, Corner, Rotate };

    void moveTo(QPointF p);
    void scaleTo(QPointF p);
    void cornerTo(QPointF p);
    void rotateTo(QPointF p, bool snap);
    bool beginChange();

    ToolContext& m_ctx;
    Kind m_kind = Kind::None;
    PendingUndo m_undo;
    QPointF m_press, m_last;
    QPointF m_anchor; // scale anchor, turn centre, or a corner's offset from the pointer
    bool m_copyFirst = false;
    bool m_changed = false;
    double m_prevK = 1;
    QString m_id;
    int m_corner = 0;
    QRectF m_box;
    // Turning: the objects as they were at the press, the angle turned so far (unwrapped, so
    // several full turns add up) and the pointer's last angle about the centre.
    std::vector<BoardObject> m_before;
    double m_carriedDeg = 0, m_turned = 0, m_lastAngle = 0, m_applied = 0;
};

} // namespace brivo::board
