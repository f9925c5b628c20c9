/*
 * Keeps a hash of 64-unit grid cells, each listing the slots whose boxes reach into it, keyed by
 * the two cell numbers packed into one 64-bit integer. Both insert and remove compute the covered
 * cells from the box they are given, so remove finds a slot only when it gets the box that insert
 * got. Placeable decides beforehand which boxes the grid should hold. Visit picks whichever walk
 * touches fewer cells and may hand out one slot once per shared cell.
 */
#include "board/spatial/ObjectGrid.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
// The clamp keeps each cell number within ±2^30. The qint32 cast in key then loses nothing, and
// the span products below cannot overflow.
constexpr double kMaxCell = 1 << 30; // cell numbers stay well inside 32 bits each

qint64 cellOf(double v)
{
    // A NaN coordinate maps to cell 0. Placeable rejects boxes that are not finite, so the grid
    // never holds such boxes.
    if (std::isnan(v))
        return 0;
    // Floor rounds toward negative infinity, so -1 falls in cell -1, 63.9 in cell 0 and 64 in cell
    // 1.
    return qint64(std::clamp(std::floor(v / ObjectGrid::kCellSize), -kMaxCell, kMaxCell));
}
} // namespace

bool ObjectGrid::placeable(const QRectF& box)
{
    const double x0 = std::min(box.left(), box.right()), x1 = std::max(box.left(), box.right());
    const double y0 = std::min(box.top(), box.bottom()), y1 = std::max(box.top(), box.bottom());
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return false;
    const Span s = span(box);
    // A box from 0 to 640 on each axis spans cells 0 to 10, which is 11 × 11 = 121 cells, well
    // under the limit.
    return (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) <= kMaxCellsPerBox;
}

ObjectGrid::Span ObjectGrid::span(const QRectF& box)
{
    const double x0 = std::min(box.left(), box.right()), x1 = std::max(box.left(), box.right());
    const double y0 = std::min(box.top(), box.bottom()), y1 = std::max(box.top(), box.bottom());
    return {cellOf(x0), cellOf(y0), cellOf(x1), cellOf(y1)};
}

quint64 ObjectGrid::key(qint64 cx, qint64 cy)
{
    // Puts cx in the high 32 bits and cy in the low 32 bits, each as its two's-complement pattern.
    // For example (-1, 2) becomes 0xFFFFFFFF00000002.
    return (quint64(quint32(qint32(cx))) << 32) | quint64(quint32(qint32(cy)));
}

void ObjectGrid::insert(quint32 slot, const QRectF& box)
{
    const Span s = span(box);
    for (qint64 cy = s.y0; cy <= s.y1; ++cy)
        for (qint64 cx = s.x0; cx <= s.x1; ++cx)
            m_cells[key(cx, cy)].push_back(slot);
}

void ObjectGrid::remove(quint32 slot, const QRectF& box)
{
    const Span s = span(box);
    for (qint64 cy = s.y0; cy <= s.y1; ++cy) {
        for (qint64 cx = s.x0; cx <= s.x1; ++cx) {
            const auto it = m_cells.find(key(cx, cy));
            if (it == m_cells.end())
                continue;
            std::vector<quint32>& cell = *it;
            const auto at = std::find(cell.begin(), cell.end(), slot);
            if (at != cell.end()) {
                *at = cell.back();
                cell.pop_back();
            }
            if (cell.empty())
                m_cells.erase(it);
        }
    }
}

void ObjectGrid::visit(const QRectF& area, const std::function<void(quint32)>& f) const
{
    const Span s = span(area);
    // For example, with 3 occupied cells an area covering more than 12 cells walks the occupied
    // cells instead.
    if ((s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > qint64(m_cells.size()) * 4) {
        // An area wider than the content: walk the cells there are instead of the cells it covers.
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            // Undoes the packing in key, restoring the signed cell numbers.
            const qint64 cx = qint32(quint32(it.key() >> 32)), cy = qint32(quint32(it.key()));
            if (cx >= s.x0 && cx <= s.x1 && cy >= s.y0 && cy <= s.y1)
                for (quint32 slot : *it)
                    f(slot);
        }
        return;
    }
    for (qint64 cy = s.y0; cy <= s.y1; ++cy) {
        for (qint64 cx = s.x0; cx <= s.x1; ++cx) {
            const auto it = m_cells.constFind(key(cx, cy));
            if (it != m_cells.cend())
                for (quint32 slot : *it)
                    f(slot);
        }
    }
}

} // namespace brivo::board
