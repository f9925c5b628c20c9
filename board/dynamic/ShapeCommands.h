// The bottom-bar and double-click commands on dynamic shapes and points, through the edit
// funnel with one undo step each: "Chuẩn" (reset pose), "Góc°", "Đỉnh" and renaming a point.
#pragma once

#include <QString>

namespace brivo::board {

class BoardDocument;

// False when the id is not a dynamic shape (nothing changes).
bool resetShapePoseOnBoard(BoardDocument& doc, const QString& id);
bool toggleShapeAnglesOnBoard(BoardDocument& doc, const QString& id);
bool toggleShapeLabelsOnBoard(BoardDocument& doc, const QString& id);

// The question asked on a double click on a point.
QString pointRenamePrompt();
// Stores the trimmed answer as the point's label; an empty answer or a cancelled prompt
// (null string) changes nothing. At most 40 characters are kept.
bool renamePointOnBoard(BoardDocument& doc, const QString& id, const QString& answer);

} // namespace brivo::board
