/*
 * Gtest cases drive PointerRouter through a BoardHarness whose clock the tests advance. They feed
 * finger, pen and mouse events and check the objects written, the scroll and zoom, the undo depth
 * and the toasts. The finger helpers below stamp each event with the harness clock's time and
 * offset pointer ids by 100. Case-table tests build a fresh harness for each row, so no state
 * leaks between rows.
 */
#include "board/input/BoardHarness.h"
#include "board/tools/PressureCurve.h"
#include "common/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brivo;
using namespace brivo::board;
using Device = PointerEvent::Device;

namespace {
// contact defaults to an empty size; the palm guard judges touches by it.
PointerEvent finger(BoardHarness& b, int id, QPointF screen, QSizeF contact = {})
{
    PointerEvent e;
    e.device = Device::Touch;
    e.pointerId = 100 + id;
    e.screen = screen;
    e.contact = contact;
    e.timeMs = b.clock.nowMs();
    return e;
}
void fingerDown(BoardHarness& b, int id, QPointF at, QSizeF contact = {})
{
    b.router.press(finger(b, id, at, contact));
}
void fingerMove(BoardHarness& b, int id, QPointF at)
{
    b.router.move(finger(b, id, at));
}
void fingerUp(BoardHarness& b, int id, QPointF at)
{
    b.router.release(finger(b, id, at));
}
} // namespace

TEST(PressureCurve, Table)
{
    struct Case {
        double raw;
        const char* curve;
        double expected;
    };
    // Rows: soft raises 0.5 and firm lowers it, a tiny input rises to 0.12, NaN gives 0.55 and
    // over-range input is capped at 1.
    const Case cases[] = {{0.5, "soft", 0.6071},  {0.5, "normal", 0.5},  {0.5, "firm", 0.3660},
                          {0.01, "normal", 0.12}, {NAN, "normal", 0.55}, {1.7, "firm", 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(applyPressureCurve(c.raw, QString::fromLatin1(c.curve)), c.expected, 1e-4) << c.raw << c.curve;
}

TEST(PointerRouter, PalmSizedTouchesNeverWrite)
{
    struct Case {
        QSizeF contact;
        bool writes;
    };
    for (const Case c :
         {Case{{50, 50}, false}, Case{{49, 49}, false}, Case{{40, 40}, true}, Case{{60, 30}, true}, Case{{0, 0}, true}}) {
        BoardHarness b;
        fingerDown(b, 1, {100, 100}, c.contact);
        fingerMove(b, 1, {140, 100});
        fingerUp(b, 1, {140, 100});
        EXPECT_EQ(b.objects().size(), c.writes ? 1u : 0u) << c.contact.width() << "x" << c.contact.height();
    }
}

TEST(PointerRouter, PenOnlyFingerPansExceptJustAfterThePenLifted)
{
    struct Case {
        qint64 afterLiftMs;
        bool pans;
    };
    // 300 ms after the pen lifts a finger is still swallowed. At 500 ms it pans by the 100 px it
    // dragged.
    for (const Case c : {Case{300, false}, Case{500, true}}) {
        BoardHarness b;
        b.doc.mutableState().tools.penOnly = true;
        b.drag({100, 100}, {150, 100}, 3, Device::Pen);
        b.clock.advance(c.afterLiftMs);
        fingerDown(b, 1, {300, 400});
        b.clock.advance(16);
        fingerMove(b, 1, {300, 300});
        fingerUp(b, 1, {300, 300});
        EXPECT_EQ(b.viewport.scrollY(), c.pans ? 100 : 0) << c.afterLiftMs;
        EXPECT_EQ(b.objects().size(), 1u); // fingers never write in pen-only mode
    }
}

TEST(PointerRouter, ThePenCancelsATouchPanThatJustBegan)
{
    BoardHarness b;
    b.doc.mutableState().tools.penOnly = true;
    fingerDown(b, 1, {300, 400});
    fingerMove(b, 1, {300, 300});
    // In pen-only mode a lone finger pans the page.
    EXPECT_EQ(b.viewport.scrollY(), 100);
    b.clock.advance(100);
    // The pen comes 100 ms after the pan began, within kPenOverTouchPanMs 220, so the scroll is
    // reverted and the pen writes.
    b.drag({100, 100}, {150, 100}, 3, Device::Pen);
    EXPECT_EQ(b.viewport.scrollY(), 0);
    EXPECT_EQ(b.objects().size(), 1u);
}

TEST(PointerRouter, TwoAndThreeFingerTaps)
{
    struct Case {
        int fingers;
        qint64 holdMs;
        double wiggle;
        bool gestures;
        int undoDepthAfter;
        const char* toast;
    };
    // Only the first row is a tap that undoes. The long hold, the 20 px wiggle and gestures off
    // leave the stroke, and the three-finger tap finds nothing to redo.
    const Case cases[] = {
        {2, 200, 0, true, 0, "↶ Hoàn tác (chạm 2 ngón)"},
        {2, 400, 0, true, 1, ""},
        {2, 200, 20, true, 1, ""},
        {2, 200, 0, false, 1, ""},
        {3, 200, 0, true, 1, "Không còn bước làm lại"},
    };
    for (const Case& c : cases) {
        BoardHarness b;
        b.doc.mutableState().tools.touchGestures = c.gestures;
        b.doc.mutableState().tools.penOnly = true;
        // The pen stroke gives one undo step, and the second's wait lets the palm guard admit
        // fingers again.
        b.drag({100, 100}, {150, 100}, 3, Device::Pen);
        b.clock.advance(1000);
        b.toasts.clear();
        for (int i = 0; i < c.fingers; ++i)
            fingerDown(b, i, {300.0 + 50 * i, 400});
        fingerMove(b, 0, {300 + c.wiggle, 400});
        b.clock.advance(c.holdMs);
        for (int i = 0; i < c.fingers; ++i)
            fingerUp(b, i, {300.0 + 50 * i, 400});
        EXPECT_EQ(b.undoDepth(), c.undoDepthAfter) << c.fingers << " " << c.holdMs << " " << c.wiggle;
        EXPECT_EQ(b.lastToast(), QString::fromUtf8(c.toast));
        EXPECT_EQ(b.objects().size(), size_t(c.undoDepthAfter));
    }
}

TEST(PointerRouter, PinchZoomsUpToThreeAndAHalfKeepingThePaperUnderTheFingers)
{
    BoardHarness b;
    b.viewport.setSurface({1280, 800});
    const QPointF mid(600, 400);
    const QPointF paper = b.viewport.surfaceToDisplay(mid);
    fingerDown(b, 1, mid - QPointF(50, 0));
    fingerDown(b, 2, mid + QPointF(50, 0));
    fingerMove(b, 1, mid - QPointF(100, 0));
    fingerMove(b, 2, mid + QPointF(100, 0));
    // The finger spread doubles from 100 to 200 px, so the zoom doubles while the paper under the
    // midpoint stays within 1 px.
    EXPECT_NEAR(b.viewport.zoom(), 2, 1e-9);
    const QPointF shown = b.viewport.displayToSurface(paper);
    EXPECT_NEAR(shown.x(), mid.x(), 1);
    EXPECT_NEAR(shown.y(), mid.y(), 1);
    fingerMove(b, 1, mid - QPointF(400, 0));
    fingerMove(b, 2, mid + QPointF(400, 0));
    // An 800 px spread would be 8x, but the zoom is capped at 3.5.
    EXPECT_DOUBLE_EQ(b.viewport.zoom(), 3.5);
    fingerUp(b, 1, {});
    fingerUp(b, 2, {});
    EXPECT_TRUE(b.objects().empty()); // the first finger's stroke was dropped
    EXPECT_FALSE(b.router.interactionRunning());
}

TEST(PointerRouter, MouseRolePanScrollsWhileTheStylusWrites)
{
    BoardHarness b;
    b.doc.mutableState().tools.mouseRoleWithPen = "pan";
    b.dragScreen({300, 500}, {300, 400});
    // With the mouse role "pan", a mouse drag scrolls 100 px and writes nothing, and a pen still
    // draws, marked penInput.
    EXPECT_EQ(b.viewport.scrollY(), 100);
    EXPECT_TRUE(b.objects().empty());
    b.drag({100, 300}, {150, 300}, 3, Device::Pen);
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_TRUE(b.objects()[0].value(u"penInput").truthy());
}

TEST(PointerRouter, OnePointerOwnsTheInteractionAndALostReleaseKeepsTheStroke)
{
    BoardHarness b;
    b.down(100, 100, Device::Pen);
    b.move(120, 100, Device::Pen);
    // A mouse move, which doesn't own the pen stroke, must leave it running.
    b.move(300, 300);                     // another pointer's move is ignored
    EXPECT_TRUE(b.router.wheelBlocked()); // no wheel while a stroke is drawn
    PointerEvent hover = b.event(140, 100, Device::Pen);
    hover.pressure = 0; // the tip left without a release
    b.router.move(hover);
    EXPECT_FALSE(b.router.interactionRunning());
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_FALSE(b.doc.gestureActive());
}

TEST(PointerRouter, BadInputNeverCrashesNorSticks)
{
    BoardHarness b;
    const double inf = std::numeric_limits<double>::infinity();
    // NaN, infinite and huge positions, each moved and pressed during the stroke, must not break
    // or end it.
    const QPointF bad[] = {{NAN, 100}, {100, NAN}, {inf, 0}, {1e12, 1e12}, {-1e300, 5}};
    b.down(100, 100, Device::Pen);
    for (QPointF p : bad) {
        PointerEvent e = b.event(0, 0, Device::Pen);
        e.screen = p;
        e.buttons = Qt::LeftButton;
        b.router.move(e);
        b.router.press(e);
    }
    PointerEvent e = b.event(130, 100, Device::Pen);
    e.buttons = Qt::LeftButton;
    // Pressures out of range must be stored between 0.12 and 1.
    for (double pressure : {-3.0, 7.0, double(NAN), inf}) {
        e.pressure = pressure;
        e.hasPressure = true;
        e.screen += QPointF(5, 0);
        b.router.move(e);
    }
    b.up(200, 100, Device::Pen);
    ASSERT_EQ(b.objects().size(), 1u);
    for (const JsonValue& p : b.objects()[0].value(u"points").array()) {
        const JsonObject& o = p.object();
        EXPECT_TRUE(std::isfinite(o.value(u"x").toDouble(NAN)) && std::isfinite(o.value(u"y").toDouble(NAN)));
        EXPECT_GE(o.value(u"p").toDouble(), 0.12);
        EXPECT_LE(o.value(u"p").toDouble(), 1);
    }
    // Ten fingers: no pinch sticks, no stroke, and the board still writes afterwards.
    for (int i = 0; i < 10; ++i)
        fingerDown(b, i, {100.0 + 30 * i, 500});
    for (int i = 0; i < 10; ++i)
        fingerMove(b, i, {110.0 + 30 * i, 520});
    for (int i = 0; i < 10; ++i)
        fingerUp(b, i, {110.0 + 30 * i, 520});
    EXPECT_FALSE(b.router.interactionRunning());
    EXPECT_EQ(b.viewport.zoom(), 1);
    // A pointer that never releases: blur ends the gesture and keeps what it drew.
    b.down(100, 700, Device::Pen);
    b.move(150, 700, Device::Pen);
    b.router.resetTransientState();
    EXPECT_FALSE(b.router.interactionRunning());
    EXPECT_FALSE(b.doc.gestureActive());
    // The earlier stroke plus the one the blur ended.
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(PointerRouter, FingerFlickKeepsScrollingThenStops)
{
    BoardHarness b;
    b.doc.mutableState().tools.penOnly = true;
    fingerDown(b, 1, {300, 600});
    // Four 20 px steps 10 ms apart make a fast upward flick.
    for (int i = 1; i <= 4; ++i) {
        b.clock.advance(10);
        fingerMove(b, 1, {300, 600 - 20.0 * i});
    }
    b.clock.advance(10);
    fingerUp(b, 1, {300, 520});
    const double released = b.viewport.scrollY();
    ASSERT_TRUE(b.router.inertiaRunning());
    int frames = 0;
    // The 100-frame cap ends the loop even if inertia never stops.
    while (b.router.tickInertia(b.clock.nowMs()) && frames < 100) {
        b.clock.advance(16);
        ++frames;
    }
    EXPECT_GT(b.viewport.scrollY(), released);
    EXPECT_LE(frames, 28); // 420 ms at most
}

TEST(PointerRouter, DoubleTapOnAPictureSelectsItAndRemovesTheTapDots)
{
    BoardHarness b;
    const QString img = b.addRectKind("image", {100, 100, 400, 400});
    b.pressure = 0.5;
    for (int i = 0; i < 2; ++i) {
        fingerDown(b, 1, {200, 200});
        b.clock.advance(50);
        fingerUp(b, 1, {200, 200});
        b.clock.advance(100);
    }
    // Two quick taps on the picture leave no object and no undo step behind them.
    EXPECT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.undoDepth(), 0);
    // The double tap switched to select and selected the picture.
    EXPECT_EQ(b.doc.state().tools.tool, "select");
    EXPECT_EQ(b.doc.state().selection.selectedId, img);
}

TEST(PointerRouter, FirstStylusTurnsPenOnlyOnWhereFingersWork)
{
    struct Case {
        const char* name;
        bool touchScreen;
        bool fingerFirst;
        const char* storedChoice; // brPenOnly before, or null
        bool penOnly;
        const char* toast;
    };
    // Pen-only switches on for a touch screen or fingers seen first. A stored "0" keeps it off
    // silently, and a tablet with no touch gets a hint.
    const Case cases[] = {
        {"touch screen", true, false, nullptr, true, "Chỉ viết bằng bút: một ngón tay kéo trang, hai ngón phóng to"},
        {"fingers seen", false, true, nullptr, true, "Chỉ viết bằng bút: một ngón tay kéo trang, hai ngón phóng to"},
        {"teacher chose off", true, false, "0", false, ""},
        {"drawing tablet", false, false, nullptr, false,
         "🖊 Đã nhận bút bảng vẽ — tuỳ chỉnh lực nhấn & vai trò chuột trong nút Cử chỉ & Bút"},
    };
    for (const Case& c : cases) {
        BoardHarness b;
        MemorySettingsStore store;
        if (c.storedChoice)
            store.setValue("brPenOnly", c.storedChoice);
        b.ctx.settingsStore = &store;
        b.router.touchScreenPresent = [&c] { return c.touchScreen; };
        int notified = 0;
        b.router.onFirstStylus = [&](bool) { ++notified; };
        if (c.fingerFirst) {
            fingerDown(b, 1, {100, 100});
            fingerUp(b, 1, {100, 100});
        }
        b.clock.advance(1000);
        // Two strokes, yet first-stylus handling must run once and toast at most once.
        b.drag({200, 200}, {260, 200}, 3, Device::Pen);
        b.drag({200, 300}, {260, 300}, 3, Device::Pen);
        EXPECT_EQ(b.doc.state().tools.penOnly, c.penOnly) << c.name;
        EXPECT_EQ(b.lastToast(), QString::fromUtf8(c.toast)) << c.name;
        EXPECT_EQ(b.toasts.size(), c.toast[0] ? 1 : 0) << c.name;
        EXPECT_EQ(notified, 1) << c.name;
        if (c.penOnly) {
            EXPECT_EQ(store.value("brPenOnly"), "1") << c.name;
        }
    }
}

TEST(PointerRouter, TabletHintShowsOnceEverAndPenOnlyFingersThenPan)
{
    MemorySettingsStore store;
    // The store is shared across runs, so the tablet hint shows only on the first.
    for (int run = 0; run < 2; ++run) {
        BoardHarness b;
        b.ctx.settingsStore = &store;
        b.router.touchScreenPresent = [] { return false; };
        b.drag({200, 200}, {260, 200}, 3, Device::Pen);
        EXPECT_EQ(b.toasts.size(), run == 0 ? 1 : 0);
    }
    BoardHarness b;
    b.ctx.settingsStore = &store;
    b.router.touchScreenPresent = [] { return true; };
    b.drag({200, 200}, {260, 200}, 3, Device::Pen); // switches pen-only on and writes
    ASSERT_TRUE(b.doc.state().tools.penOnly);
    EXPECT_EQ(b.objects().size(), 1u);
    b.clock.advance(1000);
    const double scroll = b.viewport.scrollY();
    fingerDown(b, 1, {300, 400});
    // In pen-only mode a finger dragging up 90 px scrolls instead of writing.
    for (int i = 1; i <= 3; ++i) {
        b.clock.advance(16);
        fingerMove(b, 1, {300, 400.0 - 30 * i});
    }
    fingerUp(b, 1, {300, 310});
    EXPECT_EQ(b.objects().size(), 1u);
    EXPECT_GT(b.viewport.scrollY(), scroll);
}
