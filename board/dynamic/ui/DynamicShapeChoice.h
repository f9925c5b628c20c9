// What the window does when a catalogue card or a shape tool is chosen: the subtype is set,
// the toast shown, and the board switches tool through the caller's switch.
#pragma once

#include <QString>

#include <functional>

namespace brivo::board {

class BoardDocument;
class ShapePopover;
class PointNamePopover;

using SwitchTool = std::function<void(const QString& toolId)>;

void chooseDynamicShape(BoardDocument& doc, const SwitchTool& switchTool, const QString& subtype);

// Connects both popovers and the point chips to the board (subtype, tools, label settings,
// point name).
void connectDynamicPopovers(BoardDocument& doc, SwitchTool switchTool, ShapePopover& plane, ShapePopover& solids,
                            PointNamePopover* names);

} // namespace brivo::board
