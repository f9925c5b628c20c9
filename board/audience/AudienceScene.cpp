/*
 * Paints the audience picture from an AudienceReceiver's state. When covered it fills black and
 * stops there. Otherwise it draws the notebook through the receiver's transform, then the laser
 * trails in stored coordinates, then the calculator images in surface pixels on top. Its own
 * RenderCaches are told of theme changes, surface resizes and the end of a live stroke. While the
 * receiver has a preview, frames take the live-stroke path; otherwise they go through the
 * FrameCache, keyed by the receiver's content generation.
 */
#include "board/audience/AudienceScene.h"

#include "board/render/SceneRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// clamp(v, lo, hi) that keeps lo when the range is empty (an overlay wider than the window).
double clampLow(double v, double lo, double hi)
{
    // std::clamp requires lo <= hi, so the order of max and min here decides the empty case.
    // Example: lo 8, hi -400 gives 8.
    return std::max(lo, std::min(v, hi));
}

} // namespace

void AudienceScene::setTheme(Theme theme)
{
    // Returning on the same theme keeps the caches from being dropped for nothing.
    if (theme == m_theme)
        return;
    m_theme = theme;
    m_caches.onThemeChanged();
}

QRectF AudienceScene::calcRect(const AudienceCalc& calc, size_t i, QSizeF size)
{
    const AudienceCalcItem& item = calc.items.at(i);
    const double W = size.width();
    const double H = size.height();
    double sc = 1;
    // The scale follows the teacher's window size against the audience's, kept within 0.55 to 1.4.
    // Example: 1920x1080 against 1280x800 gives min(1.5, 1.35) = 1.35.
    if (calc.vw > 0 && calc.vh > 0 && std::isfinite(calc.vw) && std::isfinite(calc.vh))
        sc = std::clamp(std::min(W / calc.vw, H / calc.vh), 0.55, 1.4);
    const double w = std::isfinite(item.w) && item.w > 0 ? item.w : 0;
    const double h = std::isfinite(item.h) && item.h > 0 ? item.h : 0;
    // Placement reserves 28 px of width and 10 px of height (scaled) beyond the picture, but the
    // returned rect is only the picture's own scaled size.
    const double wS = (w + 28) * sc;
    const double hS = (h + 10) * sc;
    const double x = std::isfinite(item.x) ? item.x : 0;
    const double y = std::isfinite(item.y) ? item.y : 0;
    // x and y are fractions of the surface. Example: x 0.9 on 1920 asks for 1728, but with w 300
    // the limit is 1920 - 442.8 - 8 = 1469.2.
    const double left = clampLow(x * W, 8, W - wS - 8);
    const double top = clampLow(y * H, 8, H - hS - 8);
    return QRectF(left, top, w * sc, h * sc);
}

void AudienceScene::paint(QPainter& p, QSize size, double dpr)
{
    if (m_receiver.black()) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
        return;
    }
    // Cached pictures depend on surface size and device pixel ratio, so any change to either
    // invalidates them before drawing.
    if (dpr != m_lastDpr || size != m_lastSize) {
        m_lastDpr = dpr;
        m_lastSize = size;
        m_caches.onSurfaceResized();
    }
    const NotebookContent& content = m_receiver.content();
    const ViewTransform view = m_receiver.transformFor(QSizeF(size), dpr);
    RenderOptions options;
    options.theme = m_theme;
    options.caches = &m_caches;
    options.overlays = false;
    options.nowMs = m_receiver.nowMs();
    options.draft = m_receiver.preview();
    if (options.draft) {
        // While ink streams in, frames draw only the stroke over a picture of the rest, made
        // again when the view or the notebook under it changed.
        const bool stale =
            !m_caches.pen.valid() || !(m_caches.pen.view == view) || m_liveGeneration != m_receiver.contentGeneration();
        // The background picture is rebuilt only when a stroke starts or goes stale, and never for
        // rotated pages. When none is made, renderLiveFrame may fail and the full scene is drawn
        // instead.
        if ((!m_liveStroke || stale) && !content.geometry().anyRotated()) {
            beginLiveStroke(content, view, options);
            m_liveGeneration = m_receiver.contentGeneration();
        }
        m_liveStroke = true;
        if (!renderLiveFrame(p, content, view, options))
            renderScene(p, content, view, options);
    } else {
        // The first frame without a preview closes the live stroke, so its caches are released
        // once.
        if (m_liveStroke) {
            m_caches.onStrokeEnded();
            m_liveStroke = false;
        }
        m_frame.draw(p, content, view, options, m_receiver.contentGeneration());
    }
    if (!m_receiver.laser().empty()) {
        p.save();
        // Translating before scaling maps a stored point q to pan + zoom * q, the same mapping as
        // the page.
        p.translate(view.pan);
        p.scale(view.zoom, view.zoom);
        drawLaserTrails(p, m_receiver.laser(), options.nowMs);
        p.restore();
    }
    paintCalculators(p, QSizeF(size));
}

void AudienceScene::paintCalculators(QPainter& p, QSizeF size)
{
    const AudienceCalc& calc = m_receiver.calc();
    if (calc.items.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < calc.items.size(); ++i) {
        const QImage& picture = calc.items[i].picture;
        if (!picture.isNull())
            p.drawImage(calcRect(calc, i, size), picture);
    }
    p.restore();
}

} // namespace brivo::board
