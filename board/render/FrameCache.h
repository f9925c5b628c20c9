// The scene without overlays as last composed for a view, so frames that change only what lies
// over it (a tool's ring, the selection, a hover mark, an open popover) are one copy and never
// draw the notebook content again.
#pragma once

#include "board/model/NotebookContent.h"
#include "board/render/RenderOptions.h"
#include "board/render/ViewTransform.h"

#include <QImage>
#include <QString>

class QPainter;

namespace brivo::board {

class FrameCache {
public:
    // Draws desk, pages and content (no overlays, no draft) of `opt` through the cache. It is
    // composed again when the view, the theme, the paper, the page or object count, the font
    // generation or `generation` (the owner's count of content changes) differ from last time.
    void draw(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt,
              quint64 generation);
    void invalidate() { m_image = QImage(); }
    int compositions() const { return m_compositions; }

private:
    struct Key {
        ViewTransform view;
        Theme theme = Theme::Light;
        QString paper;
        int pages = 0;
        size_t objects = 0;
        int fontGeneration = 0;
        quint64 generation = 0;
        bool operator==(const Key&) const = default;
    };
    QImage m_image;
    Key m_key;
    int m_compositions = 0;
};

} // namespace brivo::board
