// Undo and redo of the notebook: each entry is the state before an edit (objects, page
// count, bookmarks, rotations). Entries share unchanged objects, so they cost little.
#pragma once

#include "board/model/BoardObject.h"
#include "board/model/PageGeometry.h"

#include <QList>

#include <deque>
#include <optional>
#include <vector>

namespace brivo::board {

struct UndoEntry {
    std::vector<BoardObject> objects;
    int pageCount = 3;
    QList<int> bookmarks;
    PageRotations pageRot;
};

class UndoHistory {
public:
    static constexpr size_t kMaxEntries = 50;

    void push(UndoEntry before);                      // drops the oldest beyond 50, empties redo
    std::optional<UndoEntry> undo(UndoEntry current); // nullopt: nothing to undo
    std::optional<UndoEntry> redo(UndoEntry current);
    // Takes back the newest entry (a gesture that turned out to change nothing).
    void dropLast();
    void clear();

    size_t undoDepth() const { return m_undo.size(); }
    size_t redoDepth() const { return m_redo.size(); }

private:
    std::deque<UndoEntry> m_undo;
    std::deque<UndoEntry> m_redo;
};

} // namespace brivo::board
