#include "board/ui/BoardCanvas.h"

#include "board/render/RenderOptions.h"
#include "board/render/SceneRenderer.h"

#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
constexpr double kWheelNotchPx = 100;        // one notch, as a browser reports it
constexpr double kCtrlZoomPerPx = 0.0016;
constexpr double kCtrlZoomClampPx = 220;
} // namespace

BoardCanvas::BoardCanvas(BoardDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("boardCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_doc, &BoardDocument::contentChanged, this, [this] {
        m_viewport.clampScroll(geometry());
        viewChanged();
    });
    connect(&m_doc, &BoardDocument::viewChanged, this, qOverload<>(&QWidget::update));
}

void BoardCanvas::viewChanged()
{
    update();
    emit viewportChanged();
}

void BoardCanvas::resizeEvent(QResizeEvent*)
{
    m_caches.onSurfaceResized();
    m_viewport.setSurface(size());
    if (!m_sized && width() > 0) {
        m_sized = true;
        m_viewport.applyInitialZoom();
    }
    m_viewport.clampScroll(geometry());
    viewChanged();
}

int BoardCanvas::currentPageIndex() const
{
    return m_viewport.currentPageIndex(geometry());
}

void BoardCanvas::zoomBy(double factor)
{
    if (m_viewport.setZoomLevel(m_viewport.zoom() * factor, geometry()))
        viewChanged();
}

void BoardCanvas::resetZoom()
{
    m_viewport.setPanXOffset(0);
    m_viewport.setZoomLevel(1, geometry());
    viewChanged();
}

void BoardCanvas::scrollTo(double scrollY)
{
    m_viewport.setScrollY(scrollY);
    m_viewport.clampScroll(geometry());
    viewChanged();
}

void BoardCanvas::wheelBy(QPointF d, Qt::KeyboardModifiers mods, QPointF at)
{
    if (!std::isfinite(d.x()) || !std::isfinite(d.y()))
        return;
    const PageGeometry g = geometry();
    const bool wide = kPageW * m_viewport.zoom() > width() - 24;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier)) {
        const double dy = std::clamp(d.y(), -kCtrlZoomClampPx, kCtrlZoomClampPx);
        m_viewport.setZoomLevel(m_viewport.zoom() * std::exp(-kCtrlZoomPerPx * dy), g, at);
    } else if (mods & Qt::ShiftModifier) {
        if (wide)
            m_viewport.panBy(-(std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y()));
    } else {
        m_viewport.setScrollY(m_viewport.scrollY() + d.y() / m_viewport.zoom());
        if (wide)
            m_viewport.panBy(-d.x());
        m_viewport.clampScroll(g);
    }
    viewChanged();
}

void BoardCanvas::wheelEvent(QWheelEvent* e)
{
    QPointF d;
    if (!e->pixelDelta().isNull())
        d = QPointF(-e->pixelDelta().x(), -e->pixelDelta().y());
    else
        d = QPointF(-e->angleDelta().x(), -e->angleDelta().y()) / 120.0 * kWheelNotchPx;
    wheelBy(d, e->modifiers(), e->position());
    e->accept();
}

ViewTransform BoardCanvas::viewTransform()
{
    ViewTransform v;
    v.zoom = m_viewport.zoom();
    v.pan = m_viewport.effectivePan();
    v.surface = size();
    v.dpr = devicePixelRatioF();
    return v;
}

void BoardCanvas::setTheme(Theme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    m_caches.onThemeChanged();
    update();
}

void BoardCanvas::paintEvent(QPaintEvent*)
{
    // The pixel ratio can change without a resize (the window moved to another screen).
    if (devicePixelRatioF() != m_lastDpr) {
        m_lastDpr = devicePixelRatioF();
        m_caches.onSurfaceResized();
    }
    QPainter p(this);
    RenderOptions options;
    options.theme = m_theme;
    options.caches = &m_caches;
    renderScene(p, m_doc.content(), viewTransform(), options);
}

} // namespace brivo::board
