// Bridges between the board's object list and the dynamic-geometry engine, which works on
// plain records: the list as record pointers, the link sync, and reading shapes.
#pragma once

#include "board/model/BoardObject.h"
#include "figures/dynamic/LinkedGeometry.h"
#include "figures/dynamic/MagneticSnap.h"

#include <QRectF>

#include <optional>
#include <vector>

namespace brivo::board {

class BoardDocument;

figures::ObjectRefs objectRefs(const std::vector<BoardObject>& objects);

// Moves anchored points, segment ends and angle-mark steps onto their anchors.
void syncDynamicLinks(std::vector<BoardObject>& objects);
// Makes the document run syncDynamicLinks after every change that can move a vertex.
void installDynamicLinks(BoardDocument& doc);

// The snap of the companion tools in stored coordinates; radius in stored units.
std::optional<figures::DynamicSnap> snapOnBoard(const BoardDocument& doc, QPointF p, double radius);

// The page box of a dynamic shape (what selection, hit tests and culling use); none for other kinds.
std::optional<QRectF> dynamicShapeBounds(const BoardObject& obj);

bool isSolidShape(const BoardObject& obj);
// A `figure` object drawn in 3D (`mode3` not false).
bool is3dFigure(const BoardObject& obj);

} // namespace brivo::board
