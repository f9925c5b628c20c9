// What every tool may use: the edit funnel, the clock, the zoom of the view the pointer is
// in, the laser trails on screen and a way to switch the active tool.
#pragma once

#include "board/edit/ObjectBox.h"
#include "board/model/BoardDocument.h"
#include "board/render/LaserTrail.h"
#include "common/Clock.h"

#include <QPointF>

#include <functional>
#include <vector>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class ObjectClipboard;

// Editors that other parts of the board open on a double tap (a text box, the figure studio,
// the graph drawer, a table cell, the optics lab, point names, angle-mark modes). The part
// that owns an editor sets its entry; an unset entry is skipped.
struct DoubleTapEditors {
    std::function<void(const QString& imageId)> optics;
    std::function<void(QPointF at)> newText; // stored point on paper
    std::function<void(const QString& textId)> editText;
    std::function<void(const QString& figureId)> figureStudio;
    std::function<void(const QString& graphId)> graphDrawer;
    std::function<void(const QString& tableId, QPointF at)> tableCell;
    std::function<void(const QString& pointId)> renamePoint;   // takes its own undo entry
    std::function<void(const QString& markId)> cycleAngleMark; // takes its own undo entry
};

struct ToolContext {
    ToolContext(BoardDocument& d, const Clock& c) : doc(d), clock(c) {}

    BoardDocument& doc;
    const Clock& clock;
    double zoom = 1;                                // set by the router before each event
    std::vector<LaserTrail> laserTrails;            // display coordinates
    std::function<void(const QString&)> switchTool; // set by the router
    ObjectClipboard* clipboard = nullptr;
    DoubleTapEditors editors;
    SettingsStore* settingsStore = nullptr; // the user's settings; none in most tests
    ObjectBoxCache boxes;                   // selection boxes by object revision
    // What the eraser changed, as the objects were before: a surface can redraw just there.
    struct EraseLog {
        bool editing = false; // the change being made is the eraser's
        std::vector<BoardObject> touched;
        std::vector<QRectF> areas; // stored rectangles redrawn as they are
        bool overflow = false;     // too many to list: redraw everything
    } eraseLog;

    const ToolSettings& settings() const { return doc.state().tools; }
    qint64 now() const { return clock.nowMs(); }
};

} // namespace brivo::board
