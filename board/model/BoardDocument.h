// The one funnel for every edit of the open notebook: it takes undo entries, changes the
// content, requests renders and marks the notebook dirty for autosave. Tools and panels
// never change the content directly.
#pragma once

#include "board/model/BoardState.h"
#include "board/model/UndoHistory.h"

#include <QObject>

#include <functional>
#include <vector>

namespace brivo::board {

// Told about every change of the object list as the funnel makes it, so that an index kept
// beside the list stays in step without scanning it. A replaced object is reported as removed
// (the old record, by its revision) and added (the new one); order changes are not reported.
class ObjectListListener {
public:
    virtual ~ObjectListListener() = default;
    virtual void objectAdded(const BoardObject& o) = 0;
    virtual void objectRemoved(quint64 revision) = 0;
    // The list was replaced whole (undo, redo, opening, a new paint order).
    virtual void objectListReplaced(const std::vector<BoardObject>& objects) = 0;
};

class BoardDocument : public QObject {
    Q_OBJECT
public:
    explicit BoardDocument(QObject* parent = nullptr);

    const BoardState& state() const { return m_state; }
    BoardState& mutableState() { return m_state; } // view and tool settings only, never content
    const NotebookContent& content() const { return m_state.content; }
    PageGeometry geometry() const { return m_state.content.geometry(); }

    // History.
    void pushUndoSnapshot();
    bool undo(); // false and the toast "Không còn bước hoàn tác" when empty
    bool redo(); // false, silently, when empty
    void dropLastUndo() { m_history.dropLast(); }
    const UndoHistory& history() const { return m_history; }
    // The state an undo step would restore now, and pushing one taken earlier (a gesture that
    // armed at its press and changed something later).
    UndoEntry undoEntry() const { return currentEntry(); }
    void pushUndoEntry(UndoEntry before);
    // Arrow-key nudges: an entry only when more than 500 ms passed since the previous nudge,
    // so a burst undoes as one step. True when an entry was taken.
    static constexpr qint64 kNudgeCoalesceMs = 500;
    bool pushUndoForNudge(qint64 nowMs);

    // Edits. Each takes no undo entry itself: callers follow the rules on when gestures take one.
    void addObject(BoardObject o);
    void replaceObject(const BoardObject& o); // by id
    void removeObjects(const QStringList& ids);
    // Several objects at once (by id), one render.
    void replaceObjects(const std::vector<BoardObject>& changed);
    void addObjects(std::vector<BoardObject> objects);
    // Replaces one object by zero or more objects in its place (the eraser cutting a stroke).
    void spliceObject(const QString& id, std::vector<BoardObject> pieces);
    // The same for the very record given (found without reading any field).
    void spliceObject(const BoardObject& which, std::vector<BoardObject> pieces);
    // A new paint order of the same objects; ignored unless it is a permutation of the list.
    bool reorderObjects(std::vector<BoardObject> order);
    // Appends pages; false with a toast when the notebook is at its 500-page limit.
    bool appendPages(int count = 1);
    // The toast shown when an edit would pass the page limit.
    void pageLimitToast();
    // A whole-page edit: the new object list and page data at once, one render; the selection
    // is cleared. The caller has taken the undo entry.
    void applyPages(std::vector<BoardObject> objects, int pageCount, QList<int> bookmarks, PageRotations rotations);
    // Page rotations only (the objects stay as stored); the selection is cleared.
    void setPageRotations(PageRotations rotations);
    // Bookmarks are not part of the history: a change is saved but not undoable.
    void setBookmarks(QList<int> bookmarks);
    void setPaper(const QString& paper); // not part of the history

    // Replaces the whole content (opening a notebook): empties the history and the selection.
    void resetContent(NotebookContent content);

    // A content change: redraw and autosave. A view change: redraw only.
    void requestRender();
    void requestViewRender();

    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    // While a pointer gesture is in progress autosave waits, so a stroke is never half saved.
    bool gestureActive() const { return m_gestureActive; }
    void setGestureActive(bool active) { m_gestureActive = active; }

    // Runs after every change that can move linked geometry (anchored points and segments).
    void setLinkSync(std::function<void(std::vector<BoardObject>&)> sync) { m_linkSync = std::move(sync); }

    // Listeners are not owned; one must be removed before it is destroyed.
    void addListener(ObjectListListener* l);
    void removeListener(ObjectListListener* l);

    // "obj_" + milliseconds in base 36 + "_" + a per-run counter.
    static QString nextId(qint64 nowMs);

signals:
    void contentChanged();
    void viewChanged();
    void toast(const QString& text);
    void historyChanged();

private:
    UndoEntry currentEntry() const;
    void restore(UndoEntry e);
    void syncLinks();
    void added(const BoardObject& o);
    void removed(quint64 revision);
    void splice(std::vector<BoardObject>::iterator at, std::vector<BoardObject> pieces);
    void listReplaced();

    BoardState m_state;
    UndoHistory m_history;
    bool m_dirty = false;
    bool m_gestureActive = false;
    qint64 m_lastNudgeMs = -1;
    std::function<void(std::vector<BoardObject>&)> m_linkSync;
    std::vector<ObjectListListener*> m_listeners;
};

} // namespace brivo::board
