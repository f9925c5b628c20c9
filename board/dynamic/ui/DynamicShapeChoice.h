// What the window does when a catalogue card is chosen: the subtype is set, the toast
// shown, and the board switches to the "shape" tool.
#pragma once

#include <QString>

namespace brivo::board {

class BoardDocument;
class PointerRouter;
class ShapePopover;
class PointNamePopover;

void chooseDynamicShape(BoardDocument& doc, PointerRouter& router, const QString& subtype);

// Connects both popovers and the point chips to the board (subtype, label settings, point name).
void connectDynamicPopovers(BoardDocument& doc, PointerRouter& router, ShapePopover& plane, ShapePopover& solids,
                            PointNamePopover* names);

} // namespace brivo::board
