/*
 * Shows the students what arrives over the shared channel: the receiver reads the channel and the
 * scene paints from the receiver. On each receiver change it repaints only the area of new ink, or
 * else the whole window. A 16 ms timer keeps repainting while laser trails last. A close request
 * closes the top-level window, and the window swallows every kind of input.
 */
#include "board/audience/ui/AudienceWindow.h"

#include <QEvent>
#include <QPainter>

namespace brivo::board {

AudienceWindow::AudienceWindow(AudienceChannel& channel, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_receiver(channel, clock), m_scene(m_receiver)
{
    setObjectName(QStringLiteral("audienceSurface"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BlankCursor);
    setMinimumSize(320, 200);
    m_laserTimer.setInterval(16);
    connect(&m_laserTimer, &QTimer::timeout, this, &AudienceWindow::laserFrame);
    connect(&m_receiver, &AudienceReceiver::changed, this, [this] {
        // The laser timer starts on the first change that brings trails and keeps running until
        // laserFrame stops it.
        if (!m_receiver.laser().empty() && !m_laserTimer.isActive())
            m_laserTimer.start();
        // New ink only: the part of the window it covers, not the whole window.
        if (const auto& grown = m_receiver.strokeGrowth()) {
            const ViewTransform v = m_receiver.transformFor(QSizeF(size()), devicePixelRatioF());
            const PageGeometry g = m_receiver.content().geometry();
            // Both corners of the grown ink box go world to display to view; normalized below
            // copes with an inverted result.
            const QRectF onScreen(v.toView(g.toDisplay(grown->topLeft())), v.toView(g.toDisplay(grown->bottomRight())));
            // 2 px padding keeps antialiased edges of the stroke inside the repainted area.
            update(onScreen.normalized().toAlignedRect().adjusted(-2, -2, 2, 2));
            return;
        }
        update();
    });
    // Closes the top-level window, not just this widget, since the host wraps the surface in its
    // own window.
    connect(&m_receiver, &AudienceReceiver::closeRequested, this, [this] { window()->close(); });
}

void AudienceWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The receiver starts on the first show only, however often the window is shown again.
    if (!m_started) {
        m_started = true;
        m_receiver.start(); // hello, until the teacher's window answers
    }
}

void AudienceWindow::laserFrame()
{
    // The timer stops when pruning reports nothing left, after one last repaint.
    if (!pruneLaserTrails(m_receiver.laser(), m_receiver.nowMs()))
        m_laserTimer.stop();
    update();
}

void AudienceWindow::paintEvent(QPaintEvent*)
{
    ++m_frames;
    QPainter p(this);
    m_scene.paint(p, size(), devicePixelRatioF());
}

void AudienceWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    update(); // the view is fitted again to the new size
}

bool AudienceWindow::event(QEvent* e)
{
    switch (e->type()) {
    // The students' window takes no input of any kind and shows no tips.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
        e->accept();
        return true;
    default:
        return QWidget::event(e);
    }
}

} // namespace brivo::board
