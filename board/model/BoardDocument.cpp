#include "board/model/BoardDocument.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace brivo::board {

BoardDocument::BoardDocument(QObject* parent) : QObject(parent) {}

QString BoardDocument::nextId(qint64 nowMs)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("obj_") + QString::number(nowMs, 36) + u'_' + QString::number(++counter);
}

UndoEntry BoardDocument::currentEntry() const
{
    const NotebookContent& c = m_state.content;
    return UndoEntry{c.objects, c.pageCount, c.bookmarks, c.pageRot};
}

void BoardDocument::restore(UndoEntry e)
{
    NotebookContent& c = m_state.content;
    c.objects = std::move(e.objects);
    c.pageCount = e.pageCount;
    c.bookmarks = std::move(e.bookmarks);
    c.pageRot = std::move(e.pageRot);
    syncLinks();
    m_state.selection = {};
}

void BoardDocument::syncLinks()
{
    if (!m_linkSync)
        return;
    try {
        m_linkSync(m_state.content.objects);
    } catch (...) {
        // Linked geometry is a convenience; a failure there must not stop the edit.
    }
}

void BoardDocument::pushUndoSnapshot()
{
    m_history.push(currentEntry());
    emit historyChanged();
}

void BoardDocument::pushUndoEntry(UndoEntry before)
{
    m_history.push(std::move(before));
    emit historyChanged();
}

bool BoardDocument::pushUndoForNudge(qint64 nowMs)
{
    const bool take = m_lastNudgeMs < 0 || nowMs - m_lastNudgeMs > kNudgeCoalesceMs || nowMs < m_lastNudgeMs;
    m_lastNudgeMs = nowMs;
    if (take)
        pushUndoSnapshot();
    return take;
}

bool BoardDocument::undo()
{
    auto e = m_history.undo(currentEntry());
    if (!e) {
        emit toast(QStringLiteral("Không còn bước hoàn tác"));
        return false;
    }
    restore(std::move(*e));
    emit historyChanged();
    requestRender();
    return true;
}

bool BoardDocument::redo()
{
    auto e = m_history.redo(currentEntry());
    if (!e)
        return false;
    restore(std::move(*e));
    emit historyChanged();
    requestRender();
    return true;
}

void BoardDocument::addObject(BoardObject o)
{
    m_state.content.objects.push_back(std::move(o));
    requestRender();
}

void BoardDocument::replaceObject(const BoardObject& o)
{
    const QString id = o.id();
    for (BoardObject& existing : m_state.content.objects) {
        if (existing.id() == id) {
            existing = o;
            syncLinks();
            requestRender();
            return;
        }
    }
}

void BoardDocument::removeObjects(const QStringList& ids)
{
    auto& objects = m_state.content.objects;
    const auto before = objects.size();
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const BoardObject& o) { return ids.contains(o.id()); }),
                  objects.end());
    if (objects.size() != before) {
        if (m_state.selection.selectedId && ids.contains(*m_state.selection.selectedId))
            m_state.selection.selectedId.reset();
        syncLinks();
        requestRender();
    }
}

void BoardDocument::replaceObjects(const std::vector<BoardObject>& changed)
{
    if (changed.empty())
        return;
    QHash<QString, const BoardObject*> byId;
    for (const BoardObject& o : changed)
        byId.insert(o.id(), &o);
    bool any = false;
    for (BoardObject& existing : m_state.content.objects) {
        if (const BoardObject* o = byId.value(existing.id())) {
            existing = *o;
            any = true;
        }
    }
    if (any) {
        syncLinks();
        requestRender();
    }
}

void BoardDocument::addObjects(std::vector<BoardObject> objects)
{
    if (objects.empty())
        return;
    auto& list = m_state.content.objects;
    list.insert(list.end(), std::make_move_iterator(objects.begin()), std::make_move_iterator(objects.end()));
    syncLinks();
    requestRender();
}

void BoardDocument::spliceObject(const QString& id, std::vector<BoardObject> pieces)
{
    auto& list = m_state.content.objects;
    const auto it = std::find_if(list.begin(), list.end(), [&](const BoardObject& o) { return o.id() == id; });
    if (it == list.end())
        return;
    const auto at = list.erase(it);
    list.insert(at, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    syncLinks();
    requestRender();
}

bool BoardDocument::reorderObjects(std::vector<BoardObject> order)
{
    auto& list = m_state.content.objects;
    if (order.size() != list.size())
        return false;
    QHash<QString, int> count;
    for (const BoardObject& o : list)
        ++count[o.id()];
    for (const BoardObject& o : order) {
        if (--count[o.id()] < 0)
            return false;
    }
    list = std::move(order);
    requestRender();
    return true;
}

bool BoardDocument::appendPages(int count)
{
    NotebookContent& c = m_state.content;
    if (c.pageCount + count > kMaxPages) {
        emit toast(QStringLiteral("Sổ đã đủ %1 trang, không thêm được trang mới").arg(kMaxPages));
        return false;
    }
    c.pageCount += count;
    requestRender();
    return true;
}

void BoardDocument::setPaper(const QString& paper)
{
    if (m_state.content.paperTemplate == paper)
        return;
    m_state.content.paperTemplate = paper;
    requestRender();
}

void BoardDocument::resetContent(NotebookContent content)
{
    m_state.content = std::move(content);
    m_history.clear();
    m_state.selection = {};
    syncLinks();
    emit historyChanged();
    emit contentChanged();
}

void BoardDocument::requestRender()
{
    m_dirty = true;
    emit contentChanged();
}

void BoardDocument::requestViewRender()
{
    emit viewChanged();
}

} // namespace brivo::board
