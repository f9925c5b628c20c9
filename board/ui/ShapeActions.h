// Dynamic geometry in the board window: the side bar's 2D and 3D buttons with their shape
// catalogues, the tools that work on placed shapes (points, segments, angle marks), the point
// name chips, and the double-click editors of points and angle marks.
#pragma once

namespace brivo::board {

class BoardDocument;
class WindowParts;

void installShapeActions(WindowParts& window, BoardDocument& doc);

} // namespace brivo::board
