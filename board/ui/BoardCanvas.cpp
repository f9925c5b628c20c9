#include "board/ui/BoardCanvas.h"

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
const QColor kDesk(0xe7, 0xe5, 0xe4);
const QColor kPaper(Qt::white);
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

void BoardCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kDesk);
    const QPointF pan = m_viewport.effectivePan();
    const double z = m_viewport.zoom();
    p.translate(pan);
    p.scale(z, z);
    const QRectF visible(-pan.x() / z, -pan.y() / z, width() / z, height() / z);
    paintPages(p, visible);
}

void BoardCanvas::paintPages(QPainter& p, const QRectF& visible)
{
    const PageGeometry g = geometry();
    const int first = g.dispPageAt(visible.top());
    const int last = g.dispPageAt(visible.bottom());
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = first; i <= last; ++i) {
        const QRectF slot(0, g.dispTop(i), kPageW, g.dispH(i));
        // A quarter-turned page is shown landscape, shrunk into the column: its slot is the paper.
        const QRectF& paper = slot;
        p.fillRect(paper.translated(0, 2), QColor(0, 0, 0, 28));
        p.fillRect(paper, kPaper);
        p.setPen(QColor(0x9c, 0xa3, 0xaf));
        p.drawText(QRectF(paper.left(), paper.bottom() - 34, paper.width() - 24, 24),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
    }
}

} // namespace brivo::board
