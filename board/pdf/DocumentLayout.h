// Where document pages go: the first notebook page after the writing, and the box of a
// picture of w × h pixels on a page for each layout (world units).
#pragma once

#include "board/model/NotebookContent.h"
#include "board/pdf/ImportOptions.h"

#include <QRectF>
#include <QSizeF>

namespace brivo::board {

// One past the last page that holds the bottom of any object, within [0, page count].
int importStartPage(const NotebookContent& content);

// The box of a document page of `natural` pixels on notebook page `page` (from 0). Interleave
// and split place full pages. The ratio is clamped to the layout's range (NaN: its default).
QRectF docPageRect(DocLayout layout, double ratio, QSizeF natural, int page);

// The per-page layout stored with each document page.
DocLayout placedLayout(DocLayout chosen);

} // namespace brivo::board
