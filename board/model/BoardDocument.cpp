#include "board/model/BoardDocument.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace brivo::board {

BoardDocument::BoardDocument(QObject* parent) : QObject(parent)
{
}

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
    listReplaced();
    syncLinks();
    m_state.selection = {};
}

void BoardDocument::syncLinks()
{
    if (!m_linkSync)
        return;
    auto& objects = m_state.content.objects;
    // The sync replaces the objects it moves in place; listeners hear of each one.
    std::vector<quint64> before;
    if (!m_listeners.empty()) {
        before.reserve(objects.size());
        for (const BoardObject& o : objects)
            before.push_back(o.revision());
    }
    try {
        m_linkSync(objects);
    } catch (...) {
        // Linked geometry is a convenience; a failure there must not stop the edit.
    }
    if (m_listeners.empty())
        return;
    if (before.size() != objects.size()) {
        listReplaced();
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].revision() != before[i]) {
            removed(before[i]);
            added(objects[i]);
        }
    }
}

void BoardDocument::addListener(ObjectListListener* l)
{
    if (l && std::find(m_listeners.begin(), m_listeners.end(), l) == m_listeners.end())
        m_listeners.push_back(l);
}

void BoardDocument::removeListener(ObjectListListener* l)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), l), m_listeners.end());
}

void BoardDocument::added(const BoardObject& o)
{
    for (ObjectListListener* l : m_listeners)
        l->objectAdded(o);
}

void BoardDocument::removed(quint64 revision)
{
    for (ObjectListListener* l : m_listeners)
        l->objectRemoved(revision);
}

void BoardDocument::listReplaced()
{
    for (ObjectListListener* l : m_listeners)
        l->objectListReplaced(m_state.content.objects);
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
    added(m_state.content.objects.back());
    requestRender();
}

void BoardDocument::replaceObject(const BoardObject& o)
{
    const QString id = o.id();
    for (BoardObject& existing : m_state.content.objects) {
        if (existing.id() == id) {
            removed(existing.revision());
            existing = o;
            added(existing);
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
                                 [&](const BoardObject& o) {
                                     if (!ids.contains(o.id()))
                                         return false;
                                     removed(o.revision());
                                     return true;
                                 }),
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
            removed(existing.revision());
            existing = *o;
            added(existing);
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
    for (auto it = list.end() - std::ptrdiff_t(objects.size()); it != list.end(); ++it)
        added(*it);
    syncLinks();
    requestRender();
}

void BoardDocument::spliceObject(const QString& id, std::vector<BoardObject> pieces)
{
    auto& list = m_state.content.objects;
    const auto it = std::find_if(list.begin(), list.end(), [&](const BoardObject& o) { return o.id() == id; });
    if (it != list.end())
        splice(it, std::move(pieces));
}

void BoardDocument::spliceObject(const BoardObject& which, std::vector<BoardObject> pieces)
{
    auto& list = m_state.content.objects;
    const auto it = std::find_if(list.begin(), list.end(), [&](const BoardObject& o) { return o.sameAs(which); });
    if (it != list.end())
        splice(it, std::move(pieces));
}

void BoardDocument::splice(std::vector<BoardObject>::iterator it, std::vector<BoardObject> pieces)
{
    auto& list = m_state.content.objects;
    // Strokes neither carry anchors nor are anchored to: cutting one moves no linked geometry.
    bool strokesOnly = it->type() == u"stroke";
    for (const BoardObject& p : pieces)
        strokesOnly = strokesOnly && p.type() == u"stroke";
    removed(it->revision());
    const auto at = list.erase(it);
    const auto first = list.insert(at, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    for (auto p = first; p != first + std::ptrdiff_t(pieces.size()); ++p)
        added(*p);
    if (!strokesOnly)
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
    listReplaced();
    requestRender();
    return true;
}

bool BoardDocument::appendPages(int count)
{
    NotebookContent& c = m_state.content;
    if (c.pageCount + count > kMaxPages) {
        pageLimitToast();
        return false;
    }
    c.pageCount += count;
    requestRender();
    return true;
}

void BoardDocument::pageLimitToast()
{
    emit toast(QStringLiteral("Sổ đã đủ %1 trang, không thêm được trang mới").arg(kMaxPages));
}

void BoardDocument::applyPages(std::vector<BoardObject> objects, int pageCount, QList<int> bookmarks, PageRotations rotations)
{
    NotebookContent& c = m_state.content;
    c.objects = std::move(objects);
    c.pageCount = std::clamp(pageCount, 1, kMaxPages);
    c.bookmarks = std::move(bookmarks);
    c.pageRot = std::move(rotations);
    m_state.selection = {};
    listReplaced();
    syncLinks();
    requestRender();
}

void BoardDocument::setPageRotations(PageRotations rotations)
{
    m_state.content.pageRot = std::move(rotations);
    m_state.selection = {};
    requestRender();
}

void BoardDocument::setBookmarks(QList<int> bookmarks)
{
    std::sort(bookmarks.begin(), bookmarks.end());
    m_state.content.bookmarks = std::move(bookmarks);
    requestRender();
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
    listReplaced();
    m_history.clear();
    m_state.selection = {};
    m_state.crop.reset();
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
