// The points of a stroke as the eraser reads them, read once per revision for the tests that
// run on every pointer move (an eraser sweep meets the same strokes many times).
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>

#include <vector>

namespace brivo::board {

struct StrokeTrace {
    // The recorded points with finite x and y, and where each stands in the point list.
    std::vector<QPointF> finitePoints;
    std::vector<quint32> finiteIndex;
    // The points and width the stroke hit test reads (checked and bounded like the pens' copy).
    std::vector<QPointF> hitPoints;
    double hitWidth = 2.5;
    // The stored line width clamped into [0, 200] (NaN stays NaN), and the nib.
    double lineWidth = 2.5;
    bool highlighter = false;
    // The longest step between neighbouring points as stored (absent coordinates read as 0).
    double longestStep = 0;
};

StrokeTrace readStrokeTrace(const BoardObject& stroke);

} // namespace brivo::board
