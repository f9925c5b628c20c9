/*
 * Converts Qt tablet, mouse and touch events into PointerEvent values, stamps each with the
 * clock's time and forwards it to the router as press, move, release, double click or cancel.
 * fromTablet and fromMouse fill the device fields; the event handlers add the time and choose the
 * router call from the Qt event type. Pointer ids separate sources: the pen is 1, the mouse 0, and
 * each finger kTouchIdBase plus Qt's touch point id. Each handler returns whether it used the
 * event.
 */
#include "board/ui/CanvasInput.h"

#include "board/input/PointerRouter.h"
#include "common/Clock.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>

namespace brivo::board {

PointerEvent CanvasInput::fromTablet(const QTabletEvent& e)
{
    PointerEvent p;
    p.device = PointerEvent::Device::Pen;
    p.pointerId = 1;
    p.screen = e.position();
    p.pressure = e.pressure();
    // A release usually reports pressure 0, so hasPressure is false on that event only.
    p.hasPressure = e.pressure() > 0;
    p.tilt = QPointF(e.xTilt(), e.yTilt());
    p.button = e.button();
    p.buttons = e.buttons();
    p.eraserEnd = e.pointerType() == QPointingDevice::PointerType::Eraser;
    p.modifiers = e.modifiers();
    return p;
}

PointerEvent CanvasInput::fromMouse(const QMouseEvent& e)
{
    PointerEvent p;
    p.device = PointerEvent::Device::Mouse;
    p.pointerId = 0;
    p.screen = e.position();
    // A neutral mid pressure, with hasPressure false so consumers can tell it is not measured.
    p.pressure = 0.5;
    p.hasPressure = false;
    p.button = e.button();
    p.buttons = e.buttons();
    p.modifiers = e.modifiers();
    return p;
}

bool CanvasInput::tablet(QTabletEvent* e)
{
    PointerEvent p = fromTablet(*e);
    p.timeMs = m_clock.nowMs();
    switch (e->type()) {
    case QEvent::TabletPress:
        m_router.press(p);
        return true;
    case QEvent::TabletMove:
        m_router.move(p);
        return true;
    case QEvent::TabletRelease:
        m_router.release(p);
        return true;
    default:
        return false;
    }
}

bool CanvasInput::mouse(QMouseEvent* e)
{
    // Mouse events synthesised from touch or tablet input are declined here, so one gesture is not
    // drawn twice.
    if (e->source() != Qt::MouseEventNotSynthesized)
        return false;
    PointerEvent p = fromMouse(*e);
    p.timeMs = m_clock.nowMs();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        m_router.press(p);
        return true;
    case QEvent::MouseMove:
        m_router.move(p);
        return true;
    case QEvent::MouseButtonRelease:
        m_router.release(p);
        return true;
    default:
        return false;
    }
}

bool CanvasInput::mouseDoubleClick(QMouseEvent* e)
{
    // Only an unsynthesised left double click reaches the router; any other returns false so Qt
    // handles it.
    if (e->source() != Qt::MouseEventNotSynthesized || e->button() != Qt::LeftButton)
        return false;
    PointerEvent p = fromMouse(*e);
    p.timeMs = m_clock.nowMs();
    m_router.doubleClick(p);
    return true;
}

bool CanvasInput::touch(QTouchEvent* e)
{
    // All points in one touch event share a single timestamp.
    const qint64 now = m_clock.nowMs();
    for (const QEventPoint& pt : e->points()) {
        PointerEvent p;
        p.device = PointerEvent::Device::Touch;
        // Qt point id 0 becomes pointer 100 and id 1 becomes 101, never colliding with the pen (1)
        // or the mouse (0).
        p.pointerId = kTouchIdBase + pt.id();
        p.screen = pt.position();
        p.pressure = pt.pressure();
        p.hasPressure = false;
        p.contact = pt.ellipseDiameters();
        p.modifiers = e->modifiers();
        p.timeMs = now;
        // A cancelled touch cancels every point it carries, whatever each point's state.
        if (e->type() == QEvent::TouchCancel) {
            m_router.cancel(p);
            continue;
        }
        switch (pt.state()) {
        case QEventPoint::State::Pressed:
            m_router.press(p);
            break;
        case QEventPoint::State::Updated:
            m_router.move(p);
            break;
        case QEventPoint::State::Released:
            m_router.release(p);
            break;
        // Stationary points produce no router call.
        default:
            break;
        }
    }
    // Touch events are always reported as used, even when no point produced a call.
    return true;
}

} // namespace brivo::board
