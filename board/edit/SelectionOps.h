// What can be done to the selection: read it, set it, delete, duplicate, layer, lock, nudge.
// Every change goes through the BoardDocument with one undo entry.
#pragma once

#include "board/model/BoardObject.h"

#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::board {

class BoardDocument;
struct ToolContext;

enum class LayerMove { Front, Forward, Backward, Back };
enum class Align { Left, CenterH, Right, Top, CenterV, Bottom };

QStringList selectedIds(const BoardDocument& doc);
// The selected objects that exist and are unlocked, in paint order.
std::vector<BoardObject> selectedObjects(const BoardDocument& doc);
// Drops duplicates, unknown and locked ids: none clears, one is the single selection, more the group.
void setSelectionIds(BoardDocument& doc, const QStringList& ids);
void clearSelection(BoardDocument& doc);
std::optional<QRectF> selectionBox(ToolContext& ctx);

bool deleteSelection(ToolContext& ctx);
bool duplicateSelection(ToolContext& ctx);
bool reorderSelection(ToolContext& ctx, LayerMove move);
bool lockSelection(ToolContext& ctx);
bool unlockObject(ToolContext& ctx, const QString& id);
int unlockAllObjects(ToolContext& ctx);
// Two or more objects: each lines up with the union box's edge or centre (one undo entry).
bool alignSelection(ToolContext& ctx, Align how);
// The unlocked objects over the page (from 0); switches to select; returns how many.
int selectAllOnPage(ToolContext& ctx, int page);
// Arrow keys: moves the selection; nudges within 500 ms of each other undo as one step.
bool nudgeSelection(ToolContext& ctx, double dx, double dy, qint64 nowMs);

// The new paint order for a layer move of the selected ids (pure, for tests and the command).
std::vector<BoardObject> reorderedList(const std::vector<BoardObject>& list, const QStringList& selected, LayerMove move);

} // namespace brivo::board
