// What drawing one object needs besides the object: paper darkness and the caches.
#pragma once

#include "board/render/Theme.h"

namespace brivo::board {

class RenderCaches;

struct RenderContext {
    bool darkPaper = false;
    Theme theme = Theme::Light;
    RenderCaches* caches = nullptr; // none: everything is computed afresh
    bool syncImages = false;        // decode pictures now (export, command line) instead of on a worker
    bool live = false;              // the stroke being drawn
};

} // namespace brivo::board
