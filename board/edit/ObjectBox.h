// The selection box of an object (what handles, hit tests and the lasso use), cached per
// object revision so that a page of thousands of strokes is cheap to test.
#pragma once

#include "board/model/BoardObject.h"

#include <QHash>
#include <QRectF>

#include <optional>
#include <vector>

namespace brivo::board {

// Strokes: their points grown by lineWidth + 4; segments: ends grown by 4; angle marks: 48 × 48
// about the vertex; simple shapes: grown by lineWidth/2 + 2; rectangle kinds: the rectangle;
// points: the dot and label; text: its lines. None for kinds without a box.
std::optional<QRectF> objectSelectionBox(const BoardObject& obj);

class ObjectBoxCache {
public:
    std::optional<QRectF> get(const BoardObject& obj);
    std::optional<QRectF> unionOf(const std::vector<BoardObject>& objects);
    // Records a box already known (an object moved by a known offset keeps its box shifted).
    void put(const BoardObject& obj, std::optional<QRectF> box) { m_items.insert(obj.id(), Item{obj.revision(), box}); }
    void clear() { m_items.clear(); }

private:
    struct Item {
        quint64 revision;
        std::optional<QRectF> box;
    };
    QHash<QString, Item> m_items;
};

} // namespace brivo::board
