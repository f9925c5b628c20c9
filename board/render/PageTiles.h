// Drawing a page's committed content from cached tiles at the view's device scale.
#pragma once

#include "board/model/NotebookContent.h"
#include "board/render/RenderContext.h"
#include "board/render/ViewTransform.h"

#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace brivo::board {

class RenderCaches;

// The ink box of every object (see BoundsCache), built on both cores when many are missing.
std::vector<std::optional<QRectF>> objectBoxes(const std::vector<BoardObject>& objects, RenderCaches& caches);

// The painter holds the view transform (pan, zoom) in logical pixels. `turn`, for a turned
// page, maps its stored coordinates to the display (the page's transform in the strip).
void drawPageTiles(QPainter& p, const NotebookContent& content, int page, const ViewTransform& view, const RenderContext& ctx,
                   const std::optional<QTransform>& turn = std::nullopt);

} // namespace brivo::board
