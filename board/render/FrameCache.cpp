/*
 * Keeps one image of the scene without overlays or draft. The image is composed again only when
 * its pixel size or its key changes, and it is copied onto the painter on each call.
 */
#include "board/render/FrameCache.h"

#include "board/render/RenderCaches.h"
#include "board/render/SceneRenderer.h"

#include <QPainter>

#include <cmath>

namespace brivo::board {

void FrameCache::draw(QPainter& p, const NotebookContent& content, const ViewTransform& view, const RenderOptions& opt,
                      quint64 generation)
{
    const Key key{view,
                  opt.theme,
                  content.paperTemplate,
                  content.pageCount,
                  content.objects.size(),
                  opt.caches ? opt.caches->fontGeneration : 0,
                  generation};
    // The surface in device pixels: 800×600 at a ratio of 1.5 gives 1200×900.
    const QSize size(int(std::lround(view.surface.width() * view.dpr)), int(std::lround(view.surface.height() * view.dpr)));
    if (m_image.isNull() || m_image.size() != size || !(key == m_key)) {
        // A key change alone repaints into the existing image.
        if (m_image.size() != size) {
            m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(view.dpr);
        }
        RenderOptions o = opt;
        o.overlays = false;
        o.draft = nullptr;
        QPainter ip(&m_image);
        renderScene(ip, content, view, o);
        m_key = key;
        ++m_compositions;
    }
    p.save();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Scaling by 1/dpr cancels the device's pixel ratio, and Source composition replaces the
    // pixels rather than blending over them.
    p.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), m_image);
    p.restore();
}

} // namespace brivo::board
