// A double tap or double click on a picture while writing or selecting: the picture becomes
// the selection, and the tiny strokes the two taps left on it go away with their undo entries.
#pragma once

#include "board/tools/PointerEvent.h"

namespace brivo::board {

struct ToolContext;

// True when the rule holds (a picture there, a pen, the line tool, select or the eraser), even
// where it then does nothing: a stylus with a pen is writing and is left alone.
bool selectImageOnDoubleTap(ToolContext& ctx, const PointerEvent& e, bool selectRole);

} // namespace brivo::board
