// Which cursor the board shows: a pure decision over the tool the pointer uses, the kind of
// pointer, what the board is doing and what lies under a hovering pointer. The surface turns
// the description into a Qt cursor (toQCursor) only when it changes.
#pragma once

#include "board/tools/PointerEvent.h"

#include <QColor>
#include <QString>

class QCursor;

namespace brivo::board {

enum class CursorKind {
    Arrow,
    Crosshair,
    Text,
    Grab,
    Grabbing,
    Pointer, // a button under the pointer
    Move,
    NwseResize,
    ColResize,
    RowResize,
    EraserMark, // the eraser's centre mark; its ring is drawn by the eraser
    Precision,  // a fine dot in the ink colour for a stylus over paper
    Pen,        // the pen cursor picture of the cursor settings
};

// What a hovering pointer is over (only looked at while no gesture runs).
enum class HoverTarget {
    None,
    AddPage,
    RulerOrProtractor,
    LockBadge,
    DeleteButton,
    DuplicateButton,
    ResizeCorner,
    RotateHandle,
    OrbitHandle,
    VertexHandle,
    TableColumnLine,
    TableRowLine,
    SelectionBox,
    Object,
};

struct CursorSpec {
    CursorKind kind = CursorKind::Arrow;
    QColor color; // Precision only: the resolved ink
    bool operator==(const CursorSpec& o) const { return kind == o.kind && color == o.color; }
    bool operator!=(const CursorSpec& o) const { return !(*this == o); }
};

struct CursorInput {
    QString tool; // the tool this pointer uses (mouse roles applied)
    PointerEvent::Device device = PointerEvent::Device::Mouse;
    bool spaceHeld = false;
    bool interaction = false;    // a gesture of this pointer is running
    bool panning = false;        // that gesture drags the page
    bool eraserHover = false;    // hovering as an eraser (the tool, the stylus eraser end or barrel)
    bool precisionCursor = true; // the teacher's setting
    QColor ink;                  // the resolved ink colour
    HoverTarget target = HoverTarget::None;
};

CursorSpec chooseCursor(const CursorInput& in);

// The Qt cursor for a description: standard shapes, a drawn precision dot and eraser mark.
// The pen cursor pictures belong to the cursor settings; until they exist it is a crosshair.
QCursor toQCursor(const CursorSpec& cursor);

} // namespace brivo::board
