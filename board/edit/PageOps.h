// Operations on whole pages. A page is a slot of the strip; its objects are those whose
// selection-box centre falls on it. Each operation that changes the notebook takes one undo
// entry and moves the objects, rotations and bookmarks of the pages after it along, so every
// other page keeps what it had. The page limit holds on every path (the limit toast, nothing
// changed). Operations return the page to show afterwards, or -1 when nothing was done.
#pragma once

#include "board/model/BoardObject.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::board {

struct ToolContext;
class ObjectBoxCache;

// ⌊(centre y − 24 + 13) / 1286⌋ of the object's selection box; -1 for an object without one.
int pageOfObject(ObjectBoxCache& boxes, const BoardObject& obj);

// A copied page: deep copies of its objects, its top and its rotation. It belongs to the
// window, not to the notebook, so it pastes into another notebook, also after the first closed.
struct PageCopy {
    std::vector<BoardObject> objects;
    double top = 0;
    int rotation = 0;
};

QStringList pageObjectIds(ToolContext& ctx, int page);

int insertPageAfter(ToolContext& ctx, int page);
int duplicatePage(ToolContext& ctx, int page);
PageCopy copyPage(ToolContext& ctx, int page);
int pastePage(ToolContext& ctx, int after, const PageCopy& copy);
// Removes the given objects (those on the page when the teacher was asked); -1 when none is left.
int clearPage(ToolContext& ctx, int page, const QStringList& ids);
int deletePage(ToolContext& ctx, int page);
int rotatePage(ToolContext& ctx, int page, int degrees);
// Not undoable; the bookmarks stay sorted.
void toggleBookmark(ToolContext& ctx, int page);
// Moves page `from` to index `to`, the pages between moving up or down by one.
int movePage(ToolContext& ctx, int from, int to);

// The pure bookkeeping: rotations and bookmarks when pages are inserted after `page` (delta 1)
// or page `page` is deleted (delta -1).
QMap<int, int> shiftedRotations(const QMap<int, int>& rotations, int page, int delta);
QList<int> shiftedBookmarks(const QList<int>& bookmarks, int page, int delta);

} // namespace brivo::board
