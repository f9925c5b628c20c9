// What a scene render draws besides the notebook itself.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/LaserTrail.h"
#include "board/render/PaperPainter.h"
#include "board/render/Theme.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace brivo::board {

class RenderCaches;

struct RenderOptions {
    Theme theme = Theme::Light;
    bool overlays = true; // add-page button, laser trails
    bool drawDesk = true;
    std::optional<DeskOverride> desk;   // wallpaper desk colours
    bool syncImages = false;            // decode pictures before drawing (export, command line)
    RenderCaches* caches = nullptr;     // none: pure vector drawing
    bool useTiles = true;               // with caches: committed content from page tiles
    const BoardObject* draft = nullptr; // the stroke being drawn, on top of everything
    std::vector<QPointF> predicted;     // predicted pen positions for the draft's preview tail
    const std::vector<LaserTrail>* laser = nullptr;
    double nowMs = 0; // for the laser fade
};

} // namespace brivo::board
