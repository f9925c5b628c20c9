// What a double tap (stylus or finger) or a mouse double click does where it lands, tried in
// order: reopen an optics picture, pick a picture, say that an object is locked or open a text
// box on empty paper, then open the editor of the object's kind.
#pragma once

#include "board/tools/PointerEvent.h"

namespace brivo::board {

struct ToolContext;

// `selectRole`: the pointer acts as the select tool (the tool is select, or a mouse in the
// select role). True when some rule applied.
bool runDoubleTap(ToolContext& ctx, const PointerEvent& e, bool selectRole);

} // namespace brivo::board
