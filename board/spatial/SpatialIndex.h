// Where the objects of the notebook lie: a grid of their boxes, kept in step with the edit
// funnel object by object (a replaced object is a removal and an addition; undo and redo are
// matched against the index by revision, so unchanged objects are not looked at again). Boxes
// are computed when first needed, and a stroke's points are read once per revision.
#pragma once

#include "board/model/BoardDocument.h"
#include "board/spatial/ObjectGrid.h"
#include "board/spatial/StrokeTrace.h"

#include <QHash>
#include <QPointer>
#include <QRectF>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brivo::board {

class SpatialIndex : public ObjectListListener {
public:
    // The area an object can be found in; none when that is unknown (met by every query).
    using BoxFunction = std::function<std::optional<QRectF>(const BoardObject&)>;

    struct Item {
        BoardObject object;
        QString type;
        bool locked = false;
        std::optional<QRectF> box;
        bool everywhere = false; // no box the grid can hold: met by every query
        bool pending = true;     // added, box not yet computed
        bool live = false;
        int count = 0;           // times the record stands in the list
        quint64 mark = 0;        // query or match stamp
        qsizetype position = -1; // where it stands in the list (its first place)
        mutable std::shared_ptr<const StrokeTrace> trace;
    };

    // Kept in step with the document's edit funnel.
    SpatialIndex(BoardDocument& doc, BoxFunction box);
    // Kept in step by match() alone (a renderer handed a list each frame).
    explicit SpatialIndex(BoxFunction box);
    ~SpatialIndex() override;
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // Every object whose box meets the area (edges included), and every object without a
    // box; each once, in no particular order. Valid until the next edit.
    std::vector<const Item*> query(const QRectF& area);
    // The same in paint order.
    std::vector<const Item*> queryInOrder(const QRectF& area);
    // Makes the index hold exactly this list: records it holds already are kept as they are,
    // so matching an unchanged or slightly changed list costs one lookup per object.
    void match(const std::vector<BoardObject>& objects) { objectListReplaced(objects); }
    // The stroke points of an item, read on first use.
    const StrokeTrace& strokeTrace(const Item& item) const;

    qsizetype size() const { return m_total; }
    // Times a query found the list changed behind the funnel's back and matched it again.
    int rematches() const { return m_rematches; }

    void objectAdded(const BoardObject& o) override;
    void objectRemoved(quint64 revision) override;
    void objectListReplaced(const std::vector<BoardObject>& objects) override;

private:
    void place(Item& item);
    void unplace(Item& item);
    void release(quint32 slot);
    quint32 allocate(const BoardObject& o);
    void placePending();
    void refreshPositions();

    QPointer<BoardDocument> m_doc;
    BoxFunction m_boxOf;
    std::deque<Item> m_items; // stable addresses; slots are reused
    std::vector<quint32> m_free;
    std::vector<quint32> m_pending;
    std::vector<quint32> m_everywhere;
    QHash<quint64, quint32> m_byRevision;
    ObjectGrid m_grid;
    qsizetype m_total = 0; // objects in the list, counting repeats
    quint64 m_stamp = 0;
    int m_rematches = 0;
    bool m_positionsFresh = true;
};

} // namespace brivo::board
