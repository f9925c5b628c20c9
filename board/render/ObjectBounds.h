// The box an object's ink can cover, for culling and for deciding which cached tiles it touches.
#pragma once

#include "board/model/BoardObject.h"

#include <QHash>
#include <QRectF>

#include <mutex>
#include <optional>

namespace brivo::board {

class StrokeGeometryCache;

// None when the object has no usable box (it is then always drawn).
std::optional<QRectF> computeObjectBounds(const BoardObject& obj, StrokeGeometryCache* strokes);

// Safe to use from several painting threads at once.
class BoundsCache {
public:
    std::optional<QRectF> get(const BoardObject& obj, StrokeGeometryCache* strokes);
    int size()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_items.size());
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
    }

private:
    struct Item {
        quint64 revision;
        std::optional<QRectF> box;
    };
    QHash<QString, Item> m_items;
    std::mutex m_mutex;
};

} // namespace brivo::board
