// Moving, scaling and copying objects of every kind. Each returns a changed copy (a new
// revision); the caller hands it to the BoardDocument.
#pragma once

#include "board/model/BoardObject.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

namespace brivo::board {

// Strokes move every point, segments their free ends, rectangle kinds both corners, a free
// point its position (an anchored one its label), text its position, angle marks their steps.
BoardObject moveObjectBy(const BoardObject& obj, double dx, double dy);

// Strokes scale their points and their width by √k; text its position and size (at least 8);
// free points and segment ends their positions; every other kind is fitted to its scaled box.
BoardObject scaleObjectAbout(const BoardObject& obj, QPointF anchor, double k, const QRectF& box);

// Fits rectangle kinds (and simple shapes, shrunk by their outline) to a new box; does nothing
// when the old box is narrower or lower than 4.
BoardObject scaleShapeToBox(const BoardObject& obj, const QRectF& oldBox, const QRectF& newBox);

// Images stay on the strip: at most a page wide, between the top of the first page and the
// bottom of the last.
BoardObject keepImageOnPaper(const BoardObject& obj, int pageCount);

// Deep copies with new ids and no lock; anchors to objects copied in the same operation point
// to their copies, other anchors are dropped; then each copy is moved by (dx, dy).
std::vector<BoardObject> cloneObjectsWithRemap(const std::vector<BoardObject>& objects, double dx, double dy,
                                               const std::function<QString()>& newId);

} // namespace brivo::board
