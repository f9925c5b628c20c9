// Fitting document pages already in the notebook to another layout (the board's context and
// page menus): one undo step, each page keeps its notebook page.
#pragma once

#include "board/pdf/ImportOptions.h"

#include <QString>
#include <QStringList>

namespace brivo::board {

class BoardDocument;

struct ReflowResult {
    int changed = 0;
    QString message; // the toast, shown with an undo button; empty when nothing changed
};

// `ids` name document pages (objects with doc = true); others are left alone.
ReflowResult reflowDocPages(BoardDocument& doc, const QStringList& ids, DocLayout layout, double ratio);

} // namespace brivo::board
