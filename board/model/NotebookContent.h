// What a notebook holds and a snapshot carries: paper, pages, bookmarks, rotations and
// the object list in paint order. Copying it is cheap: objects are shared.
#pragma once

#include "board/model/BoardObject.h"
#include "board/model/PageGeometry.h"

#include <QList>
#include <QString>

#include <vector>

namespace brivo::board {

struct NotebookContent {
    QString paperTemplate = QStringLiteral("ruled_margin");
    int pageCount = 3;
    QList<int> bookmarks; // ascending
    PageRotations pageRot;
    std::vector<BoardObject> objects;

    PageGeometry geometry() const { return PageGeometry(pageCount, pageRot); }
};

} // namespace brivo::board
