// One pointer sample of ours, whatever device made it: the canvas builds it from Qt's tablet,
// mouse and touch events, the router fills in the stored position, and tools read only this.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <Qt>

namespace brivo::board {

struct PointerEvent {
    enum class Device { Mouse, Pen, Touch };

    Device device = Device::Mouse;
    int pointerId = 0;                     // mouse 0, stylus 1, fingers their touch id + 100
    QPointF screen;                        // logical pixels of the surface
    QPointF world;                         // stored coordinates of unrotated pages
    QPointF display;                       // display coordinates: the strip as shown, pages turned
    double pressure = 0.5;                 // 0..1; only meaningful when hasPressure
    bool hasPressure = false;              // a mouse has none; a stylus reporting 0 has none either
    QPointF tilt;                          // degrees, stylus only
    Qt::MouseButton button = Qt::NoButton; // the button that went down or up
    Qt::MouseButtons buttons;              // buttons held after the event
    bool eraserEnd = false;                // the stylus is turned to its eraser end
    QSizeF contact;                        // touch contact size in pixels; 0 × 0 when unknown
    Qt::KeyboardModifiers modifiers;
    qint64 timeMs = 0; // from the injected clock

    bool isPen() const { return device == Device::Pen; }
    bool isTouch() const { return device == Device::Touch; }
    bool isMouse() const { return device == Device::Mouse; }
    // A stylus side button held (drivers report it as the right or the middle button).
    bool barrelHeld() const { return isPen() && (buttons & (Qt::RightButton | Qt::MiddleButton)); }
};

// Makes an event safe to route: false when its position is not a usable number; pressure
// outside [0, 1] is clamped, a non-number pressure counts as not reported, tilt is bounded.
bool sanitizePointerEvent(PointerEvent& e);

} // namespace brivo::board
