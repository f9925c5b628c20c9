// What happens when a drawn stroke is released: the undo entry, the stroke joining the list
// and a new page when the stroke ends near the bottom of the last page.
#pragma once

#include "board/model/BoardObject.h"

namespace brivo::board {

struct ToolContext;

// A stroke whose lowest point lies between 95 above and 20 below the last page's lower edge.
bool strokeEndsNearLastPageBottom(const BoardObject& stroke, int pageCount);

// One undo entry covers the stroke and the page it may add.
void finishStroke(ToolContext& ctx, BoardObject stroke);

} // namespace brivo::board
