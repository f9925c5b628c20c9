// Every cache the renderer keeps, with one named invalidation per cause.
#pragma once

#include "board/render/FigureDrawer.h"

#include "board/pens/StrokeGeometryCache.h"
#include "board/render/ImageCache.h"
#include "board/render/ObjectBounds.h"
#include "board/render/PageTileCache.h"
#include "board/render/PaperCache.h"
#include "board/render/ViewTransform.h"
#include "board/spatial/SpatialIndex.h"

#include <QImage>

namespace brivo::board {

// The whole scene without overlays and without the stroke being drawn, made when a stroke starts.
struct PenCache {
    QImage image;
    ViewTransform view;
    bool valid() const { return !image.isNull(); }
};

class RenderCaches {
public:
    StrokeGeometryCache strokes;
    ImageCache images;
    PaperCache papers;
    BoundsCache bounds;
    PageTileCache tiles;
    PenCache pen;
    FigureCache figures;
    // Where the objects lie, matched to the list at each tiled frame.
    SpatialIndex ink{[this](const BoardObject& o) { return bounds.get(o, &strokes); }};
    int fontGeneration = 0;

    // Surface size or device pixel ratio changed.
    void onSurfaceResized()
    {
        pen = {};
        papers.clear();
    }
    // A typed-text font finished loading: pictures holding text are remade.
    void onFontLoaded()
    {
        ++fontGeneration;
        pen = {};
    }
    // The interface theme changed (only the desk changes; the pen cache holds it).
    void onThemeChanged() { pen = {}; }
    // The stroke being drawn was committed or cancelled.
    void onStrokeEnded() { pen = {}; }
};

} // namespace brivo::board
