// Where the handles of a selection are and what a press hits. Sizes are screen pixels turned
// into stored units by the zoom, so handles keep their size on screen.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

class QPainter;

namespace brivo::board {

struct ViewTransform;
struct ToolContext;
class PageGeometry;

enum class HandleHit { None, Delete, Duplicate, Rotate, Corner, Inside };

struct HandlePick {
    HandleHit hit = HandleHit::None;
    int corner = -1; // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
};

// The group frame of a multiple selection: its box grown by 8/zoom.
struct GroupFrame {
    QRectF box; // union of the selected boxes
    double zoom = 1;
    bool rotatable = false; // every selected object can turn

    QRectF frame() const;
    QPointF rotatePos() const;
    QPointF deletePos() const;
    QPointF duplicatePos() const;
    std::array<QPointF, 4> corners() const;
    HandlePick pick(QPointF p) const;
    void paint(QPainter& painter, const ViewTransform& view, const PageGeometry& geo) const;
};

// The frame of a single selection: its box grown by 10/zoom, with a delete button for the
// rectangle kinds and corner squares for the kinds that resize.
struct SingleFrame {
    QRectF box;
    double zoom = 1;
    bool deletable = false;
    bool resizable = false;
    bool rotatable = false;

    QRectF frame() const;
    QPointF deletePos() const;
    QPointF rotatePos() const;
    std::array<QPointF, 4> corners() const;
    HandlePick pick(QPointF p) const;
    void paint(QPainter& painter, const ViewTransform& view, const PageGeometry& geo) const;

    static SingleFrame of(const BoardObject& obj, const QRectF& box, double zoom);
};

// The frames of the current selection (none when there is no such selection); the object of a
// single frame is returned through `obj` when given.
std::optional<GroupFrame> groupFrameOf(ToolContext& ctx);
std::optional<SingleFrame> singleFrameOf(ToolContext& ctx, BoardObject* obj = nullptr);

// The rotation handle: 26 px above the top centre of a frame.
QPointF rotateHandlePos(const QRectF& frame, double zoom);

// The lock badge of a locked object: near its box's top-right corner.
QPointF lockBadgePos(const QRectF& box, double zoom);
void paintLockBadge(QPainter& painter, QPointF viewPos);

// Maps a stored point to surface pixels.
QPointF toView(const ViewTransform& view, const PageGeometry& geo, QPointF world);

} // namespace brivo::board
