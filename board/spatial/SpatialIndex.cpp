/*
 * Keeps one Item per distinct revision in reused deque slots and updates them from the document's
 * add, remove and replace-list callbacks, or from match. A new item waits in m_pending until the
 * next query computes its box. It then goes into the grid, or into the everywhere list when it has
 * no box the grid can hold. Queries collect hits from both, each once, using a fresh value of
 * m_stamp. Matching and position refreshes draw on the same counter, so no old mark can pass for a
 * current one. Paint positions are refreshed only when queryInOrder needs them after an edit.
 */
#include "board/spatial/SpatialIndex.h"

#include <algorithm>

namespace brivo::board {

SpatialIndex::SpatialIndex(BoardDocument& doc, BoxFunction box) : m_doc(&doc), m_boxOf(std::move(box))
{
    // Registers as a listener first, then matches the list as it stands.
    doc.addListener(this);
    objectListReplaced(doc.content().objects);
}

SpatialIndex::SpatialIndex(BoxFunction box) : m_boxOf(std::move(box))
{
}

SpatialIndex::~SpatialIndex()
{
    if (m_doc)
        m_doc->removeListener(this);
}

quint32 SpatialIndex::allocate(const BoardObject& o)
{
    quint32 slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
        // A reused slot is reset so nothing from its previous object survives.
        m_items[slot] = Item{};
    } else {
        slot = quint32(m_items.size());
        m_items.emplace_back();
    }
    Item& item = m_items[slot];
    item.object = o;
    item.live = true;
    item.count = 1;
    // Place and unplace find the slot through this map, so the entry is made here and is only
    // dropped after unplace has run.
    m_byRevision.insert(o.revision(), slot);
    m_pending.push_back(slot);
    return slot;
}

void SpatialIndex::release(quint32 slot)
{
    Item& item = m_items[slot];
    // Unplace has to run while the revision still maps to this slot.
    unplace(item);
    m_byRevision.remove(item.object.revision());
    item = Item{};
    m_free.push_back(slot);
}

void SpatialIndex::place(Item& item)
{
    item.pending = false;
    item.type = item.object.type();
    item.locked = item.object.locked();
    // Without a box function every item has no box and goes into the everywhere list.
    item.box = m_boxOf ? m_boxOf(item.object) : std::nullopt;
    const quint32 slot = m_byRevision.value(item.object.revision());
    item.everywhere = !item.box || !ObjectGrid::placeable(*item.box);
    if (item.everywhere)
        m_everywhere.push_back(slot);
    else
        m_grid.insert(slot, *item.box);
}

void SpatialIndex::unplace(Item& item)
{
    // A pending item was never placed, so there is nothing to take out.
    if (item.pending)
        return;
    const quint32 slot = m_byRevision.value(item.object.revision());
    if (item.everywhere)
        m_everywhere.erase(std::remove(m_everywhere.begin(), m_everywhere.end(), slot), m_everywhere.end());
    else
        m_grid.remove(slot, *item.box);
    item.pending = true;
}

void SpatialIndex::placePending()
{
    for (quint32 slot : m_pending) {
        Item& item = m_items[slot];
        // A slot released and reused can be listed twice. Its pending flag makes it placed only
        // once, and released slots are skipped.
        if (item.live && item.pending)
            place(item);
    }
    m_pending.clear();
}

void SpatialIndex::objectAdded(const BoardObject& o)
{
    ++m_total;
    // List positions are now stale. refreshPositions rebuilds them when an ordered query needs
    // them.
    m_positionsFresh = false;
    const auto it = m_byRevision.constFind(o.revision());
    if (it != m_byRevision.cend()) {
        ++m_items[*it].count; // the same record twice in the list
        return;
    }
    allocate(o);
}

void SpatialIndex::objectRemoved(quint64 revision)
{
    const auto it = m_byRevision.constFind(revision);
    // An unknown revision leaves the count unchanged.
    if (it == m_byRevision.cend())
        return;
    --m_total;
    m_positionsFresh = false;
    const quint32 slot = *it;
    // A record that appears several times is released only when its last copy goes.
    if (--m_items[slot].count == 0)
        release(slot);
}

void SpatialIndex::objectListReplaced(const std::vector<BoardObject>& objects)
{
    // A new stamp marks each item met in this list. The first time a record is met sets its count
    // and position; each later copy only adds to the count.
    const quint64 match = ++m_stamp;
    for (size_t i = 0; i < objects.size(); ++i) {
        const BoardObject& o = objects[i];
        const auto it = m_byRevision.constFind(o.revision());
        Item& item = it == m_byRevision.cend() ? m_items[allocate(o)] : m_items[*it];
        if (item.mark == match) {
            ++item.count;
            continue;
        }
        item.count = 1;
        item.mark = match;
        item.position = qsizetype(i);
    }
    // A live item left unmarked is no longer in the list.
    for (quint32 slot = 0; slot < quint32(m_items.size()); ++slot) {
        if (m_items[slot].live && m_items[slot].mark != match)
            release(slot);
    }
    m_total = qsizetype(objects.size());
    m_positionsFresh = true;
}

void SpatialIndex::refreshPositions()
{
    // A detached index has no list to read, so its positions come from match alone.
    if (m_positionsFresh || !m_doc)
        return;
    const auto& objects = m_doc->content().objects;
    const quint64 walk = ++m_stamp;
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto it = m_byRevision.constFind(objects[i].revision());
        if (it == m_byRevision.cend())
            continue;
        Item& item = m_items[*it];
        // A record listed twice keeps the index of its first place.
        if (item.mark != walk) {
            item.mark = walk;
            item.position = qsizetype(i);
        }
    }
    m_positionsFresh = true;
}

std::vector<const SpatialIndex::Item*> SpatialIndex::queryInOrder(const QRectF& area)
{
    auto out = query(area);
    // Zero or one item needs no sorting.
    if (out.size() < 2)
        return out;
    refreshPositions();
    std::sort(out.begin(), out.end(), [](const Item* a, const Item* b) { return a->position < b->position; });
    return out;
}

std::vector<const SpatialIndex::Item*> SpatialIndex::query(const QRectF& area)
{
    // An edit that bypassed the funnel shows as a count that no longer matches: match again.
    if (m_doc && size_t(m_total) != m_doc->content().objects.size()) {
        ++m_rematches;
        objectListReplaced(m_doc->content().objects);
    }
    placePending();
    // A box covering several cells is visited once per cell; the stamp makes it taken once.
    const quint64 stamp = ++m_stamp;
    std::vector<const Item*> out;
    const auto take = [&](quint32 slot) {
        Item& item = m_items[slot];
        if (item.mark == stamp)
            return;
        item.mark = stamp;
        out.push_back(&item);
    };
    for (quint32 slot : m_everywhere)
        take(slot);
    const double x0 = std::min(area.left(), area.right()), x1 = std::max(area.left(), area.right());
    const double y0 = std::min(area.top(), area.bottom()), y1 = std::max(area.top(), area.bottom());
    m_grid.visit(area, [&](quint32 slot) {
        const Item& item = m_items[slot];
        if (item.mark == stamp)
            return;
        const QRectF& b = *item.box;
        const double bx0 = std::min(b.left(), b.right()), bx1 = std::max(b.left(), b.right());
        const double by0 = std::min(b.top(), b.bottom()), by1 = std::max(b.top(), b.bottom());
        // The grid hit is only a coarse guess, so the overlap is tested exactly, with edges
        // included. A box ending at x 100 meets an area starting at x 100.
        if (bx0 <= x1 && x0 <= bx1 && by0 <= y1 && y0 <= by1)
            take(slot);
    });
    return out;
}

const StrokeTrace& SpatialIndex::strokeTrace(const Item& item) const
{
    // The trace is cached on the item. A replaced record gets a new item, so it is read afresh.
    if (!item.trace)
        item.trace = std::make_shared<const StrokeTrace>(readStrokeTrace(item.object));
    return *item.trace;
}

} // namespace brivo::board
