// The part of a notebook one page picture needs: strokes whose ink cannot reach the page
// are left out before any outline is built, so drawing page 3 of a thick notebook does not
// trace the strokes of every other page.
#pragma once

#include "board/model/NotebookContent.h"

namespace brivo::board {

// The content with the same paper, pages and rotations, and every object but the strokes
// whose ink box (their points widened by the ink margin, as the renderer culls them) misses
// stored page `pageIndex`. Objects keep their order and are shared, not copied.
NotebookContent contentForPage(const NotebookContent& content, int pageIndex);

} // namespace brivo::board
