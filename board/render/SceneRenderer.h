// The board picture as a function of (content, view, caches): the canvas frame, the pen
// cache, thumbnails and exports all draw through here.
#pragma once

#include "board/model/NotebookContent.h"
#include "board/render/RenderContext.h"
#include "board/render/RenderOptions.h"
#include "board/render/ViewTransform.h"

#include <QImage>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace brivo::board {

// Desk, visible pages with paper and objects (clipped to the paper, culled by box), the draft,
// then overlays. The painter draws in logical surface pixels.
void renderScene(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt);

// What renderScene draws over the notebook when opt.overlays is set: the add-page button and
// the laser trails.
void renderOverlays(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt);

// An object with its ink box (none: it may cover anything).
struct PlacedObject {
    const BoardObject* obj;
    std::optional<QRectF> box;
};

// One page's content in stored coordinates: paper (no shadow), number and every object over
// the part `worldClip` of the page, clipped to the paper. `placed`, when given, holds the
// objects that may lie there, in paint order, with their boxes already known.
void drawPageContent(QPainter& p, const NotebookContent& content, int page, const QRectF& worldClip, const RenderContext& ctx,
                     const std::vector<PlacedObject>* placed = nullptr);

// Exactly page pageIndex (from 0): 900 × 1260 pixels at scale 1 (a quarter-turned page comes out
// turned), paper and every object, no overlays; pictures decoded synchronously.
QImage renderPageImage(const NotebookContent& content, int pageIndex, double scale, Theme theme, RenderCaches* caches = nullptr);

// Fast frames while writing: the pen cache is built at stroke start; a frame is fast while the
// view is unchanged and no page is rotated. Returns false when the caller must draw the whole scene.
void beginLiveStroke(const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt);
bool renderLiveFrame(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt);

} // namespace brivo::board
