// A uniform grid over stored coordinates: each cell lists the slots whose boxes reach into it.
// Cells exist only where something lies, so pages, the desk between them and stray far-off
// objects cost nothing where they are empty.
#pragma once

#include <QHash>
#include <QRectF>

#include <functional>
#include <vector>

namespace brivo::board {

class ObjectGrid {
public:
    static constexpr double kCellSize = 64;         // stored units: a few words of handwriting
    static constexpr qint64 kMaxCellsPerBox = 4096; // larger boxes are listed apart, not per cell

    // False when the box is too large or not finite to place: the caller keeps it apart.
    static bool placeable(const QRectF& box);
    void insert(quint32 slot, const QRectF& box);
    void remove(quint32 slot, const QRectF& box);
    // Every slot whose box may meet the area (a slot may be visited more than once).
    void visit(const QRectF& area, const std::function<void(quint32)>& f) const;
    void clear() { m_cells.clear(); }
    qsizetype cellCount() const { return m_cells.size(); }

private:
    struct Span {
        qint64 x0, y0, x1, y1;
    };
    static Span span(const QRectF& box);
    static quint64 key(qint64 cx, qint64 cy);

    QHash<quint64, std::vector<quint32>> m_cells;
};

} // namespace brivo::board
