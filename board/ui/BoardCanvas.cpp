/*
 * Shows the board document and turns input into tool actions and view changes. Mouse, tablet and
 * touch events go through m_input to the router, which drives the current tool, the cursor and the
 * viewport; the wheel, keys and the add-page button are handled here. Painting composes the scene
 * for the current view, then lets the router's overlay tool draw on top. A 16 ms frame timer runs
 * only while laser trails or scroll inertia need frames, and each content change bumps a
 * generation number that is handed to the cached frame drawer.
 */
#include "board/ui/BoardCanvas.h"

#include "board/input/CursorChoice.h"

#include "board/edit/SelectionOps.h"
#include "board/render/RenderOptions.h"
#include "board/render/SceneRenderer.h"
#include "board/ui/CanvasMenu.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {
// Wheel angle deltas come in eighths of a degree, 120 per notch, and wheelEvent maps one notch to
// this many pixels.
constexpr double kWheelNotchPx = 100; // one notch, as a browser reports it
// Ctrl-wheel zooms by exp(−0.0016 × dy): a notch of dy = 100 gives a factor of about 0.85, and the
// reverse notch about 1.17.
constexpr double kCtrlZoomPerPx = 0.0016;
// Larger deltas are clamped, so one big flick changes the zoom by at most a factor of about 1.42.
constexpr double kCtrlZoomClampPx = 220;
constexpr int kFrameMs = 16;
} // namespace

BoardCanvas::BoardCanvas(BoardDocument& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_toolCtx(doc, m_clock), m_tools(m_toolCtx), m_router(m_toolCtx, m_tools, m_viewport),
      m_clipboard(QGuiApplication::clipboard()), m_input(m_router, m_clock)
{
    setObjectName(QStringLiteral("boardCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setTabletTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The clipboard is owned here; tools reach it through the context pointer, valid for the
    // canvas's lifetime.
    m_toolCtx.clipboard = &m_clipboard;
    m_frameTimer = new QTimer(this);
    m_frameTimer->setInterval(kFrameMs);
    connect(m_frameTimer, &QTimer::timeout, this, &BoardCanvas::animationFrame);
    m_router.onViewportChanged = [this] { viewChanged(); };
    m_router.onCursorChanged = [this](const CursorSpec& c) { setCursor(toQCursor(c)); };
    m_router.onToolChanged = [this](const QString& id) {
        updateCursor();
        emit toolChanged(id);
    };
    updateCursor();
    // Cached object boxes are dropped whenever the history changes.
    connect(&m_doc, &BoardDocument::historyChanged, this, [this] { m_toolCtx.boxes.clear(); });
    connect(&m_doc, &BoardDocument::contentChanged, this, [this] {
        ++m_contentGeneration;
        // Scroll is re-clamped on every content change, since the page count may have changed.
        m_viewport.clampScroll(geometry());
        viewChanged();
    });
    connect(&m_doc, &BoardDocument::viewChanged, this, qOverload<>(&QWidget::update));
    // A picture decoded on a worker is drawn as soon as it is ready; the call arrives later
    // through the event loop, when the surface may be gone.
    m_caches.images.setReadyCallback([self = QPointer<BoardCanvas>(this)] {
        if (!self)
            return;
        ++self->m_contentGeneration;
        self->update();
    });
}

bool BoardCanvas::pressAddPageButton(QPointF surfacePos)
{
    const QPointF display = m_viewport.surfaceToDisplay(surfacePos);
    if (!geometry().addPageButtonRect().contains(display))
        return false;
    // The snapshot is taken before the append and dropped again if nothing was added, so a refused
    // append leaves no empty undo step.
    m_doc.pushUndoSnapshot();
    if (!m_doc.appendPages(1)) { // at the 500-page limit: the toast has been shown
        m_doc.dropLastUndo();
        return true;
    }
    const PageGeometry g = geometry();
    // Scrolls so the new last page starts 16 display units below the top of the view.
    m_viewport.setScrollY(g.dispTop(g.pageCount() - 1) - 16);
    m_viewport.clampScroll(g);
    emit m_doc.toast(QStringLiteral("Đã thêm Trang %1 bên dưới!").arg(g.pageCount()));
    viewChanged();
    return true;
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
    // The initial zoom is applied once, at the first resize with a non-zero width.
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

void BoardCanvas::goPage(int index)
{
    const PageGeometry g = geometry();
    m_viewport.goPage(index, g);
    m_viewport.clampScroll(g);
    viewChanged();
}

void BoardCanvas::wheelBy(QPointF d, Qt::KeyboardModifiers mods, QPointF at)
{
    if (!std::isfinite(d.x()) || !std::isfinite(d.y()))
        return;
    const PageGeometry g = geometry();
    // Horizontal panning only applies when the page, at the current zoom, is wider than the widget
    // less a 24 px margin.
    const bool wide = kPageW * m_viewport.zoom() > width() - 24;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier)) {
        const double dy = std::clamp(d.y(), -kCtrlZoomClampPx, kCtrlZoomClampPx);
        m_viewport.setZoomLevel(m_viewport.zoom() * std::exp(-kCtrlZoomPerPx * dy), g, at);
    } else if (mods & Qt::ShiftModifier) {
        if (wide)
            m_viewport.panBy(-(std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y()));
    } else {
        // The delta is in screen pixels and the scroll in display units, hence the division by the
        // zoom.
        m_viewport.setScrollY(m_viewport.scrollY() + d.y() / m_viewport.zoom());
        if (wide)
            m_viewport.panBy(-d.x());
        m_viewport.clampScroll(g);
    }
    viewChanged();
}

void BoardCanvas::wheelEvent(QWheelEvent* e)
{
    e->accept();
    if (m_router.wheelBlocked())
        return; // no scrolling under a stroke being drawn
    // A wheel turn stops any running scroll inertia first.
    m_router.stopInertia();
    QPointF d;
    // Pixel deltas from touchpads are used as they are; notch wheels fall back to the angle delta.
    // Both are negated, so turning the wheel down gives a positive scroll.
    if (!e->pixelDelta().isNull())
        d = QPointF(-e->pixelDelta().x(), -e->pixelDelta().y());
    else
        d = QPointF(-e->angleDelta().x(), -e->angleDelta().y()) / 120.0 * kWheelNotchPx;
    wheelBy(d, e->modifiers(), e->position());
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
    ++m_framesPainted;
    QPainter p(this);
    const ViewTransform view = viewTransform();
    // Tools size their hit radii from this, so hits follow the zoom of the last painted frame.
    m_toolCtx.zoom = view.zoom; // handles keep their size on screen after a zoom
    paintScene(p, view);
    if (Tool* tool = m_router.overlayTool())
        tool->paintOverlay(p, view, geometry());
}

} // namespace brivo::board

namespace brivo::board {

void BoardCanvas::paintScene(QPainter& p, const ViewTransform& view)
{
    RenderOptions options;
    options.theme = m_theme;
    options.caches = &m_caches;
    options.laser = &m_toolCtx.laserTrails;
    options.nowMs = double(m_clock.nowMs());
    Tool* tool = m_router.overlayTool();
    options.draft = tool ? tool->draft() : nullptr;
    // Eraser frames need nothing of their own: the page tiles redraw only around what changed.
    m_toolCtx.eraseLog.touched.clear();
    m_toolCtx.eraseLog.areas.clear();
    if (options.draft) {
        // While writing, frames draw only the stroke over a picture of everything else.
        if (!m_liveStroke) {
            // The background picture is made once per stroke; later frames reuse it.
            beginLiveStroke(m_doc.content(), view, options);
            m_liveStroke = true;
        }
        if (!renderLiveFrame(p, m_doc.content(), view, options))
            renderScene(p, m_doc.content(), view, options); // the view moved under the pen
        // The early return skips the overlays and the laser timer start while a draft is drawn.
        return;
    } else if (m_liveStroke) {
        m_caches.onStrokeEnded();
        m_liveStroke = false;
    }
    // The notebook as last composed for this view; only what lies over it is drawn anew.
    m_frame.draw(p, m_doc.content(), view, options, m_contentGeneration);
    renderOverlays(p, m_doc.content(), view, options);
    // The timer is started here and stops itself in animationFrame once nothing moves.
    if (!m_toolCtx.laserTrails.empty() && !m_frameTimer->isActive())
        m_frameTimer->start();
}

void BoardCanvas::animationFrame()
{
    const qint64 now = m_clock.nowMs();
    const bool laser = pruneLaserTrails(m_toolCtx.laserTrails, double(now));
    const bool inertia = m_router.tickInertia(now);
    // One more update still runs after the stop, so the last pruned frame is drawn.
    if (!laser && !inertia)
        m_frameTimer->stop();
    update();
}

bool BoardCanvas::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        m_input.touch(static_cast<QTouchEvent*>(e));
        // Touch lifts can start inertia, which needs the frame timer to advance.
        if (m_router.inertiaRunning() && !m_frameTimer->isActive())
            m_frameTimer->start();
        e->accept();
        return true;
    case QEvent::TabletEnterProximity:
        e->accept();
        return true;
    case QEvent::TabletLeaveProximity:
        // A pen leaving proximity is treated like the pointer leaving the widget.
        m_router.leave();
        e->accept();
        return true;
    default:
        return QWidget::event(e);
    }
}

void BoardCanvas::tabletEvent(QTabletEvent* e)
{
    // The add-page button takes the press before the tool sees it.
    if (e->type() == QEvent::TabletPress && pressAddPageButton(e->position())) {
        e->accept();
        return;
    }
    m_input.tablet(e);
    e->accept(); // no mouse events made up from it
}

void BoardCanvas::mousePressEvent(QMouseEvent* e)
{
    // Clicks take keyboard focus so the tool and shortcut keys reach the canvas.
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton && pressAddPageButton(e->position())) {
        e->accept();
        return;
    }
    if (m_input.mouse(e))
        e->accept();
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (m_input.mouse(e))
        e->accept();
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_input.mouse(e))
        e->accept();
    // A mouse release can start scroll inertia, and only the frame timer advances it.
    if (m_router.inertiaRunning() && !m_frameTimer->isActive())
        m_frameTimer->start();
}

void BoardCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends the second press as a double click: it still presses, then double-clicks.
    QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                      e->modifiers(), e->pointingDevice());
    // Without this synthesized press the tool would see a double click with no press before it.
    m_input.mouse(&press);
    m_input.mouseDoubleClick(e);
    e->accept();
}

void BoardCanvas::leaveEvent(QEvent* e)
{
    m_router.leave();
    QWidget::leaveEvent(e);
}

void BoardCanvas::focusOutEvent(QFocusEvent* e)
{
    // The space release may go to another widget, so the held state is dropped here.
    m_router.setSpaceHeld(false);
    QWidget::focusOutEvent(e);
}

void BoardCanvas::hideEvent(QHideEvent* e)
{
    // Ongoing gestures and transient tool state are reset when the canvas is hidden.
    m_router.resetTransientState();
    QWidget::hideEvent(e);
}

VisibleSpan BoardCanvas::visibleSpan()
{
    const double top = m_viewport.scrollY();
    // The visible span in display units: the scroll top plus the widget height divided by the
    // zoom.
    return {top, top + height() / m_viewport.zoom()};
}

void BoardCanvas::copySelection()
{
    m_clipboard.copySelection(m_toolCtx);
}

void BoardCanvas::paste()
{
    m_clipboard.pasteFromSystem(m_toolCtx, visibleSpan());
}

void BoardCanvas::copyAsPng()
{
    m_clipboard.copyAsPng(m_toolCtx, {}, currentPageIndex());
}

void BoardCanvas::updateCursor()
{
    // The router chooses from the tool, the pointer and what lies under it (CursorChoice).
    m_router.updateCursor();
}

bool BoardCanvas::toolKey(QKeyEvent* e)
{
    // Modified keys are left for the shortcuts in keyPressEvent and the widgets above.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Each tool has a digit and a letter; the first matching entry wins.
    static const std::pair<int, const char*> kKeys[] = {
        {Qt::Key_1, "pen_smooth"},      {Qt::Key_B, "pen_smooth"},      {Qt::Key_2, "pen_fountain"},
        {Qt::Key_N, "pen_fountain"},    {Qt::Key_3, "pen_chalk"},       {Qt::Key_C, "pen_chalk"},
        {Qt::Key_4, "pen_highlighter"}, {Qt::Key_G, "pen_highlighter"}, {Qt::Key_7, "eraser"},
        {Qt::Key_E, "eraser"},          {Qt::Key_8, "select"},          {Qt::Key_V, "select"},
        {Qt::Key_9, "lasso"},           {Qt::Key_O, "lasso"},           {Qt::Key_L, "laser"}};
    for (const auto& [key, tool] : kKeys) {
        if (e->key() == key) {
            m_router.setTool(QString::fromLatin1(tool));
            return true;
        }
    }
    return false;
}

void BoardCanvas::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Shift nudges by 10 units instead of 1.
    const double step = shift ? 10 : 1;
    if (e->key() == Qt::Key_Space) {
        m_router.setSpaceHeld(true);
    } else if (e->key() == Qt::Key_Escape) {
        m_router.resetTransientState();
        clearSelection(m_doc);
    } else if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        deleteSelection(m_toolCtx);
    } else if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        const double dx = e->key() == Qt::Key_Left ? -step : e->key() == Qt::Key_Right ? step : 0;
        const double dy = e->key() == Qt::Key_Up ? -step : e->key() == Qt::Key_Down ? step : 0;
        // When nothing was nudged, the arrow key goes on to the base class.
        if (!nudgeSelection(m_toolCtx, dx, dy, m_clock.nowMs()))
            return QWidget::keyPressEvent(e);
    } else if (ctrl && e->key() == Qt::Key_C) {
        // Ctrl+Shift+C copies as a picture of the current page; Ctrl+C copies the selection.
        shift ? copyAsPng() : copySelection();
    } else if (ctrl && e->key() == Qt::Key_V) {
        paste();
    } else if (ctrl && e->key() == Qt::Key_A) {
        selectAllOnPage(m_toolCtx, currentPageIndex());
    } else if (ctrl && e->key() == Qt::Key_D) {
        duplicateSelection(m_toolCtx);
    } else if (ctrl && (e->key() == Qt::Key_BracketRight || e->key() == Qt::Key_BraceRight)) {
        reorderSelection(m_toolCtx, shift ? LayerMove::Front : LayerMove::Forward);
    } else if (ctrl && (e->key() == Qt::Key_BracketLeft || e->key() == Qt::Key_BraceLeft)) {
        reorderSelection(m_toolCtx, shift ? LayerMove::Back : LayerMove::Backward);
    } else if (ctrl && shift && e->key() == Qt::Key_L) {
        lockSelection(m_toolCtx);
    } else if (!toolKey(e)) {
        return QWidget::keyPressEvent(e);
    }
    e->accept();
}

void BoardCanvas::keyReleaseEvent(QKeyEvent* e)
{
    // Auto-repeated releases are ignored, so holding space keeps the held state steady.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat())
        m_router.setSpaceHeld(false);
    QWidget::keyReleaseEvent(e);
}

void BoardCanvas::contextMenuEvent(QContextMenuEvent* e)
{
    PointerEvent p;
    p.screen = e->pos();
    p.timeMs = m_clock.nowMs();
    // The router can refuse the menu, for example during a gesture; then nothing is reset or
    // shown.
    if (!m_router.contextMenuAllowed(p))
        return;
    m_router.resetTransientState();
    // The menu gets the click point in world units, through the same surface to display to world
    // path as pointer events.
    const QPointF world = geometry().fromDisplay(m_viewport.surfaceToDisplay(e->pos()));
    showCanvasMenu(*this, e->globalPos(), world);
}

} // namespace brivo::board
