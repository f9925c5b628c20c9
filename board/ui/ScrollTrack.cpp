/*
 * Shows a 12 px track whose child thumb follows the canvas viewport. sync recomputes the thumb
 * rectangle whenever the canvas reports a viewport change or the track is resized. A press on the
 * thumb starts a drag that scrolls by the pointer's travel scaled to the document height. A press
 * elsewhere on the track jumps to that place.
 */
#include "board/ui/ScrollTrack.h"

#include "board/ui/BoardCanvas.h"

#include <QMouseEvent>

namespace brivo::board {

ScrollTrack::ScrollTrack(BoardCanvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas), m_thumb(new QWidget(this))
{
    setObjectName(QStringLiteral("vScrollTrack"));
    m_thumb->setObjectName(QStringLiteral("vScrollThumb"));
    // The thumb lets presses through, so the track's handlers see presses on the thumb too.
    m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_StyledBackground);
    m_thumb->setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(12);
    connect(&m_canvas, &BoardCanvas::viewportChanged, this, &ScrollTrack::sync);
}

void ScrollTrack::sync()
{
    const ScrollThumb t = m_canvas.viewport().thumb(m_canvas.geometry(), height());
    const QRect r(2, t.top, width() - 4, t.height);
    if (m_thumb->geometry() != r)
        m_thumb->setGeometry(r);
}

void ScrollTrack::mousePressEvent(QMouseEvent* e)
{
    const double total = m_canvas.geometry().totalDocHeight();
    if (m_thumb->geometry().contains(e->position().toPoint())) {
        m_dragging = true;
        m_pressY = e->position().y();
        m_pressScroll = m_canvas.viewport().scrollY();
        return;
    }
    const double h = m_canvas.viewport().surface().height();
    // Turns the press's fraction of the track height into a document position, then backs off 0.4
    // of the surface height in document units so the spot lands 40 % down the view. For a track of
    // 500, a press at 250, a total of 10000, a surface of 800 and zoom 2, the result is 5000 - 160
    // = 4840. std::max keeps a zero-height track from dividing by zero.
    m_canvas.scrollTo(e->position().y() / std::max(1, height()) * total - 0.4 * h / m_canvas.viewport().zoom());
}

void ScrollTrack::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    const double total = m_canvas.geometry().totalDocHeight();
    // The drag is relative to the scroll at press time: 50 px of travel on a 500 px track over
    // 10000 adds 1000.
    m_canvas.scrollTo(m_pressScroll + (e->position().y() - m_pressY) / std::max(1, height()) * total);
}

void ScrollTrack::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

} // namespace brivo::board
