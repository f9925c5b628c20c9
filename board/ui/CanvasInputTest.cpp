/*
 * Widget-level tests that drive a shown board window with synthetic stylus, mouse, touch and key
 * events and then check the document. ShownPane owns the document, an in-memory settings store and
 * the window, and maps board coordinates to canvas pixels through the viewport. Tablet events come
 * from one static test stylus device. The checks cover strokes with and without pressure, undo and
 * redo through toolbar buttons, the two-finger tap, tool switching by button and key, and whether
 * the partially redrawn eraser frame matches a full redraw.
 */
#include "board/pens/StrokeData.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

struct ShownPane {
    // The window is built from doc and settings, which are declared before it and so are
    // constructed first.
    ShownPane() : window(doc, settings)
    {
        window.resize(1100, 800);
        window.show();
        // Processing pending events lets the window lay out and show before any input is sent.
        QCoreApplication::processEvents();
    }
    BoardCanvas& canvas() { return window.canvas(); }
    // Converts a board (world) point into the integer canvas pixel where an event must land to hit
    // it.
    QPoint at(QPointF world) { return canvas().viewport().displayToSurface(world).toPoint(); }

    BoardDocument doc;
    MemorySettingsStore settings;
    BoardWindow window;
};

const QPointingDevice* stylus()
{
    // The device declares pressure and tilt capabilities and is static so every event can point at
    // the same live device.
    static const QPointingDevice device(QStringLiteral("test stylus"), 42, QInputDevice::DeviceType::Stylus,
                                        QPointingDevice::PointerType::Pen,
                                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure
                                            | QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt,
                                        1, 3);
    return &device;
}

void sendTablet(QWidget* w, QEvent::Type type, QPointF pos, double pressure, Qt::MouseButton button, Qt::MouseButtons buttons,
                double xTilt = 0, double yTilt = 0)
{
    // Z, tangential pressure and rotation are sent as 0; only position, pressure, tilt and buttons
    // vary.
    QTabletEvent e(type, stylus(), pos, w->mapToGlobal(pos), pressure, float(xTilt), float(yTilt), 0, 0, 0, Qt::NoModifier,
                   button, buttons);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(CanvasInput, StylusEventsWriteAStrokeWithPressureAndTilt)
{
    ShownPane p;
    QWidget* c = &p.canvas();
    // Press at world (100, 100) with pressure 0.8 and tilt (30, 40), then five moves 10 units
    // apart to (150, 100).
    sendTablet(c, QEvent::TabletPress, p.at({100, 100}), 0.8, Qt::LeftButton, Qt::LeftButton, 30, 40);
    for (int i = 1; i <= 5; ++i)
        sendTablet(c, QEvent::TabletMove, p.at({100.0 + 10 * i, 100}), 0.8, Qt::NoButton, Qt::LeftButton, 30, 40);
    // The release carries pressure 0 and no held buttons.
    sendTablet(c, QEvent::TabletRelease, p.at({150, 100}), 0, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(p.doc.content().objects.size(), 1u);
    const StrokeData s = readStroke(p.doc.content().objects[0]);
    EXPECT_TRUE(s.penInput);
    EXPECT_NEAR(s.points[0].p, 0.8, 1e-6);
    // The first point keeps the pen's tilt as the value tl; the stroke must be marked as pen input
    // with its pressure recorded.
    EXPECT_NEAR(s.points[0].tl, 0.71, 1e-9);
    EXPECT_GE(s.points.size(), 5u);
}

TEST(CanvasInput, MouseWritesWithoutPressureAndUndoButtonTakesItBack)
{
    ShownPane p;
    QWidget* c = &p.canvas();
    QTest::mousePress(c, Qt::LeftButton, {}, p.at({100, 200}));
    for (int i = 1; i <= 4; ++i) {
        // Each move is sent by hand with LeftButton in the held buttons, so the canvas reads it as
        // a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p.at({100.0 + 20 * i, 200})),
                         c->mapToGlobal(QPointF(p.at({100.0 + 20 * i, 200}))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
    }
    QTest::mouseRelease(c, Qt::LeftButton, {}, p.at({180, 200}));
    ASSERT_EQ(p.doc.content().objects.size(), 1u);
    // A mouse stroke is stored as not coming from a pen.
    EXPECT_FALSE(readStroke(p.doc.content().objects[0]).penInput);
    auto* undo = p.window.findChild<QToolButton*>(QStringLiteral("btnUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->toolTip(), "Hoàn tác (Ctrl+Z)");
    // Undo empties the notebook, and redo must then be enabled and bring the one stroke back.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(p.doc.content().objects.empty());
    auto* redo = p.window.findChild<QToolButton*>(QStringLiteral("btnRedo"));
    ASSERT_TRUE(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    EXPECT_EQ(p.doc.content().objects.size(), 1u);
}

TEST(CanvasInput, TouchWritesAndTwoFingerTapUndoes)
{
    ShownPane p;
    QWidget* c = &p.canvas();
    QPointingDevice* screen = QTest::createTouchDevice();
    // One finger draws from world (100, 300) to (180, 300), which must produce one stroke.
    QTest::touchEvent(c, screen).press(0, p.at({100, 300}));
    QTest::touchEvent(c, screen).move(0, p.at({140, 300}));
    QTest::touchEvent(c, screen).move(0, p.at({180, 300}));
    QTest::touchEvent(c, screen).release(0, p.at({180, 300}));
    ASSERT_EQ(p.doc.content().objects.size(), 1u);
    // Two fingers pressed in the same event and released together count as a tap that undoes the
    // stroke.
    QTest::touchEvent(c, screen).press(0, p.at({300, 500})).press(1, p.at({400, 500}));
    QTest::touchEvent(c, screen).release(0, p.at({300, 500})).release(1, p.at({400, 500}));
    EXPECT_TRUE(p.doc.content().objects.empty());
}

TEST(CanvasInput, ToolButtonsAndKeysSwitchTools)
{
    ShownPane p;
    auto* eraser = p.window.findChild<QToolButton*>(QStringLiteral("eraser"));
    ASSERT_NE(eraser, nullptr);
    QTest::mouseClick(eraser, Qt::LeftButton);
    EXPECT_EQ(p.doc.state().tools.tool, "eraser");
    EXPECT_TRUE(eraser->isChecked());
    p.canvas().setFocus();
    // Keys only reach the canvas once it has focus; O selects the lasso and L the laser.
    QTest::keyClick(&p.canvas(), Qt::Key_O);
    EXPECT_EQ(p.doc.state().tools.tool, "lasso");
    EXPECT_TRUE(p.window.findChild<QToolButton*>(QStringLiteral("btnLasso"))->isChecked());
    EXPECT_FALSE(eraser->isChecked());
    QTest::keyClick(&p.canvas(), Qt::Key_L);
    EXPECT_EQ(p.doc.state().tools.tool, "laser");
    // The laser leaves nothing in the notebook.
    QTest::mousePress(&p.canvas(), Qt::LeftButton, {}, p.at({100, 100}));
    QMouseEvent move(QEvent::MouseMove, QPointF(p.at({110, 100})), p.canvas().mapToGlobal(QPointF(p.at({110, 100}))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p.canvas(), &move);
    QTest::mouseRelease(&p.canvas(), Qt::LeftButton, {}, p.at({120, 100}));
    EXPECT_TRUE(p.doc.content().objects.empty());
    // The laser stroke exists only as one trail in the tool context.
    EXPECT_EQ(p.canvas().toolContext().laserTrails.size(), 1u);
}

TEST(CanvasInput, ErasingRedrawsOnlyWhatChangedAndMatchesAFullFrame)
{
    ShownPane p;
    NotebookContent c;
    // Sixty strokes of eleven points each, spread across x and staggered in y, give the eraser
    // many strokes to cross.
    for (int i = 0; i < 60; ++i) {
        JsonArray pts;
        for (int k = 0; k <= 10; ++k)
            pts.emplace_back(JsonObject{{"x", 60.0 + 7 * i + 3 * k}, {"y", 80.0 + 30 * k + (i % 7) * 5}, {"p", 0.5}});
        c.objects.emplace_back(JsonObject{{"id", QStringLiteral("s%1").arg(i)},
                                          {"type", "stroke"},
                                          {"nib", "pen_smooth"},
                                          {"color", "#111827"},
                                          {"lineWidth", 2.5},
                                          {"points", JsonArray(pts)}});
    }
    p.doc.resetContent(c);
    p.canvas().setTool(QStringLiteral("eraser"));
    // Painting a complete frame first means later repaints only patch the erased regions.
    p.canvas().repaint();
    QWidget* w = &p.canvas();
    QTest::mousePress(w, Qt::LeftButton, {}, p.at({100, 200}));
    for (int i = 1; i <= 10; ++i) {
        const QPointF at(p.at({100.0 + 30 * i, 200.0 + 10 * i}));
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        // Repainting after every move forces a partial redraw per eraser step instead of one at
        // the end.
        p.canvas().repaint();
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, p.at({400, 300}));
    // More than sixty objects means the eraser split strokes rather than only removing them.
    ASSERT_GT(p.doc.content().objects.size(), 60u); // strokes were cut
    // Leaving the router clears the eraser ring, which a full redraw would not show.
    p.canvas().router().leave();                    // no ring in the picture
    const QImage patched = p.canvas().grab().toImage();
    p.doc.requestRender(); // forces a whole new frame
    const QImage full = p.canvas().grab().toImage();
    ASSERT_EQ(patched.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QColor a = patched.pixelColor(x, y), b = full.pixelColor(x, y);
            // A pixel counts as differing when its red, green and blue differences sum to more
            // than 60.
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
        }
    }
    // Fewer than one pixel in a thousand may differ; on a 1000 by 800 canvas that is under 800
    // pixels.
    EXPECT_LT(differing, full.width() * full.height() / 1000) << differing;
}
