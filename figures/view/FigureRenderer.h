// Drawing a compiled figure in the textbook style: first a display list, then QPainter.
#pragma once

#include "figures/language/FigureModel.h"
#include "figures/view/DisplayList.h"
#include "figures/view/FigureViewTypes.h"

class QPainter;

namespace brivo::figures {

/// The display list of one frame: every element of the figure fitted into `box` (surface
/// coordinates), hidden segments dashed, labels placed. Boxes under 10 units give an empty list.
DisplayList buildFigureDisplayList(const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                                   const FigurePalette& palette = {}, const FigureOverlays& overlays = {});

/// Builds the display list and paints it.
void renderCompiledFigure(QPainter& painter, const CompiledFigure& fig, const FigureViewState& view, const QRectF& box,
                          const FigurePalette& palette = {}, const FigureOverlays& overlays = {});

} // namespace brivo::figures
