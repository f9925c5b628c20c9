// Tests drive the tools the way a teacher does: pointer events through the router, in stored
// coordinates, with a manual clock; then they look at the objects and the undo depth.
#pragma once

#include "board/edit/ToolContext.h"
#include "board/input/PointerRouter.h"
#include "board/input/ToolRegistry.h"
#include "board/model/BoardDocument.h"
#include "board/model/DynamicObjects.h"
#include "board/model/Viewport.h"
#include "common/Clock.h"

#include <QSignalSpy>

namespace brivo::board {

// Test fixture that owns a manual clock, a document, a viewport, the tool context, the tool
// registry and the pointer router, wired so that pointer events reach the tools through the
// router. The helpers take stored points, convert them to surface pixels, advance the clock by
// stepMs before each press, move and release, and add objects under fresh ids. Members are built
// in declaration order (clock, doc, viewport, ctx, tools, router, toasts), so ctx, tools and
// router receive references to objects that already exist. Moving a member above the ones it is
// built from would hand it an unconstructed object.
class BoardHarness {
public:
    using Device = PointerEvent::Device;

    BoardHarness() : ctx(doc, clock), tools(ctx), router(ctx, tools, viewport), toasts(&doc, &BoardDocument::toast)
    {
        viewport.setSurface({900, 800}); // zoom 1, page flush with the surface: screen = stored
        installDynamicLinks(doc);        // as the program's document does
    }

    void useTool(const QString& id) { router.setTool(id); }
    void setZoom(double z)
    {
        viewport.setZoomDirect(z);
        // Copies the viewport's resulting zoom rather than z, so the tools see the same value the
        // viewport keeps.
        ctx.zoom = viewport.zoom();
    }

    // Stored point to display coordinates through the page geometry, then to surface pixels
    // through the viewport.
    QPointF screenOf(QPointF world) { return viewport.displayToSurface(doc.geometry().toDisplay(world)); }

    PointerEvent event(double x, double y, Device device = Device::Mouse)
    {
        PointerEvent e;
        e.device = device;
        // Each device kind gets its own id: mouse 0, pen 1, anything else 100.
        e.pointerId = device == Device::Mouse ? 0 : device == Device::Pen ? 1 : 100;
        e.screen = screenOf({x, y});
        e.modifiers = mods;
        e.pressure = pressure;
        // Every event carries the pressure value, but only a pen with pressure above zero marks it
        // as real.
        e.hasPressure = device == Device::Pen && pressure > 0;
        e.tilt = tilt;
        // The event time is read from the clock, so callers advance the clock before building an
        // event.
        e.timeMs = clock.nowMs();
        return e;
    }
    void down(double x, double y, Device device = Device::Mouse)
    {
        // Each press, move and release advances the clock by stepMs first, so a drag with 5 steps
        // takes 7 events at 8 ms apart, 56 ms in all.
        clock.advance(stepMs);
        PointerEvent e = event(x, y, device);
        e.button = Qt::LeftButton;
        e.buttons = Qt::LeftButton;
        router.press(e);
    }
    void move(double x, double y, Device device = Device::Mouse)
    {
        clock.advance(stepMs);
        PointerEvent e = event(x, y, device);
        // Moves report the held button in buttons but set no button change.
        e.buttons = Qt::LeftButton;
        router.move(e);
    }
    void up(double x, double y, Device device = Device::Mouse)
    {
        clock.advance(stepMs);
        PointerEvent e = event(x, y, device);
        e.button = Qt::LeftButton;
        router.release(e);
    }
    void drag(QPointF from, QPointF to, int steps = 5, Device device = Device::Mouse)
    {
        down(from.x(), from.y(), device);
        for (int i = 1; i <= steps; ++i) {
            // i starts at 1, so the press point is not repeated and the last move lands on `to`;
            // from (0,0) to (100,0) in 5 steps moves to x = 20, 40, 60, 80, 100.
            const QPointF p = from + (to - from) * (double(i) / steps);
            move(p.x(), p.y(), device);
        }
        up(to.x(), to.y(), device);
    }
    void cancel() { router.resetTransientState(); }

    int undoDepth() const { return int(doc.history().undoDepth()); }
    const std::vector<BoardObject>& objects() const { return doc.content().objects; }
    // Each spy entry is the argument list of one emission; the first argument of the last one is
    // returned, or an empty QString when no toast was sent.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().at(0).toString(); }

    QString addObject(JsonObject o)
    {
        // The id comes from the manual clock's current time and is written into the object before
        // it is added.
        const QString id = BoardDocument::nextId(clock.nowMs());
        o.set(QStringLiteral("id"), id);
        doc.addObject(BoardObject(std::move(o)));
        return id;
    }
    QString addStroke(const std::vector<QPointF>& pts, double width = 2.5)
    {
        JsonArray arr;
        // Every point gets the same pressure, 0.5.
        for (QPointF p : pts)
            arr.emplace_back(JsonObject{{"x", p.x()}, {"y", p.y()}, {"p", 0.5}});
        return addObject(JsonObject{
            {"type", "stroke"}, {"nib", "pen_smooth"}, {"color", "#111827"}, {"lineWidth", width}, {"points", JsonArray(arr)}});
    }
    struct Corners {
        double x1, y1, x2, y2;
    };
    QString addRectKind(const char* type, Corners c)
    {
        return addObject(JsonObject{{"type", type}, {"x1", c.x1}, {"y1", c.y1}, {"x2", c.x2}, {"y2", c.y2}});
    }
    // A press, moves and a release at surface pixels (for gestures that scroll the page).
    void dragScreen(QPointF from, QPointF to, Device device = Device::Mouse, int steps = 5)
    {
        // event() supplies device, modifiers, pressure and tilt; the screen position is then
        // overwritten with raw surface pixels, skipping screenOf.
        PointerEvent e = event(0, 0, device);
        e.screen = from;
        e.button = Qt::LeftButton;
        e.buttons = Qt::LeftButton;
        // The press does not advance the clock; only each move does, and the release reuses the
        // last move's time and position.
        router.press(e);
        e.button = Qt::NoButton;
        for (int i = 1; i <= steps; ++i) {
            clock.advance(stepMs);
            e.timeMs = clock.nowMs();
            e.screen = from + (to - from) * (double(i) / steps);
            router.move(e);
        }
        e.button = Qt::LeftButton;
        e.buttons = Qt::NoButton;
        router.release(e);
    }
    const BoardObject* find(const QString& id) const
    {
        for (const BoardObject& o : objects()) {
            if (o.id() == id)
                return &o;
        }
        return nullptr;
    }

    ManualClock clock;
    BoardDocument doc;
    Viewport viewport;
    ToolContext ctx;
    ToolRegistry tools;
    PointerRouter router;
    QSignalSpy toasts;
    // Starts empty; it is copied into every event built by event().
    Qt::KeyboardModifiers mods;
    double pressure = 0.5;
    QPointF tilt;
    // Milliseconds added to the clock before each down, move and up.
    qint64 stepMs = 8;
};

} // namespace brivo::board
