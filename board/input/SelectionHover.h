// What a hovering pointer is over with the select or lasso tool: a lock badge, a button or
// handle of the selection, the selection's frame, or an object.
#pragma once

#include "board/input/CursorChoice.h"

#include <QPointF>

namespace brivo::board {

struct ToolContext;

// The lasso only offers its group frame; the select tool also unlocks badges and moves objects.
HoverTarget selectionHoverTarget(ToolContext& ctx, QPointF world, bool lasso);

} // namespace brivo::board
