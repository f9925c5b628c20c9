/*
 * Tests the cursor choice twice. A table checks chooseCursor over tools, devices, pan and eraser
 * flags, the precision setting and hover targets, then checks two toQCursor shapes. A second test
 * goes through the harness and the router: hovering over an image, its corner and its buttons, and
 * over a stroke's handle, changes the cursor. A pen stroke sends no cursor changes, and holding
 * space switches to grab and back.
 */
#include "board/input/CursorChoice.h"
#include "board/edit/SelectionOps.h"
#include "board/input/BoardHarness.h"

#include <QCursor>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;
using Device = PointerEvent::Device;
using K = CursorKind;
using T = HoverTarget;

TEST(CursorChoice, Table)
{
    const QColor ink(0x11, 0x18, 0x27);
    struct Case {
        const char* tool;
        Device device;
        bool space, interaction, panning, eraser, precision;
        T target;
        K expected;
    };
    // Each row reads tool, device, space, interaction, panning, eraser, precision setting, target
    // and the expected kind; every row gets the same ink.
    const Case cases[] = {
        // tool, device, space, interaction, panning, eraser, precision setting, under the pointer
        {"pen_smooth", Device::Pen, false, false, false, false, true, T::None, K::Precision},
        {"line_tool", Device::Pen, false, true, false, false, true, T::None, K::Precision},
        {"pen_smooth", Device::Pen, false, false, false, false, false, T::None, K::Pen},
        {"pen_brush", Device::Mouse, false, false, false, false, true, T::None, K::Pen},
        {"pen_smooth", Device::Mouse, true, false, false, false, true, T::None, K::Grab},
        {"pen_smooth", Device::Touch, false, true, true, false, true, T::None, K::Grabbing},
        {"pan", Device::Mouse, false, false, false, false, true, T::Object, K::Grab},
        {"eraser", Device::Mouse, false, false, false, true, true, T::None, K::EraserMark},
        {"pen_smooth", Device::Pen, false, false, false, true, true, T::None, K::EraserMark},
        {"text_note", Device::Mouse, false, false, false, false, true, T::None, K::Text},
        {"laser", Device::Mouse, false, false, false, false, true, T::None, K::Crosshair},
        {"lasso", Device::Mouse, false, false, false, false, true, T::Object, K::Crosshair},
        {"lasso", Device::Mouse, false, false, false, false, true, T::ResizeCorner, K::NwseResize},
        {"select", Device::Mouse, false, false, false, false, true, T::None, K::Arrow},
        {"select", Device::Mouse, false, false, false, false, true, T::Object, K::Move},
        {"select", Device::Mouse, false, false, false, false, true, T::SelectionBox, K::Move},
        {"select", Device::Mouse, false, false, false, false, true, T::LockBadge, K::Pointer},
        {"select", Device::Mouse, false, false, false, false, true, T::DeleteButton, K::Pointer},
        {"select", Device::Mouse, false, false, false, false, true, T::DuplicateButton, K::Pointer},
        {"select", Device::Mouse, false, false, false, false, true, T::VertexHandle, K::Pointer},
        {"select", Device::Mouse, false, false, false, false, true, T::ResizeCorner, K::NwseResize},
        {"select", Device::Mouse, false, false, false, false, true, T::RotateHandle, K::Grab},
        {"select", Device::Mouse, false, false, false, false, true, T::OrbitHandle, K::Grab},
        {"select", Device::Mouse, false, false, false, false, true, T::TableColumnLine, K::ColResize},
        {"select", Device::Mouse, false, false, false, false, true, T::TableRowLine, K::RowResize},
        {"select", Device::Mouse, false, true, false, false, true, T::ResizeCorner, K::Arrow},
        {"pen_smooth", Device::Mouse, false, false, false, false, true, T::AddPage, K::Pointer},
        {"eraser", Device::Mouse, false, false, false, true, true, T::RulerOrProtractor, K::Move},
        {"pen_smooth", Device::Mouse, false, false, false, false, true, T::Object, K::Pen},
    };
    for (const Case& c : cases) {
        CursorInput in;
        in.tool = QString::fromLatin1(c.tool);
        in.device = c.device;
        in.spaceHeld = c.space;
        in.interaction = c.interaction;
        in.panning = c.panning;
        in.eraserHover = c.eraser;
        in.precisionCursor = c.precision;
        in.ink = ink;
        in.target = c.target;
        const CursorSpec got = chooseCursor(in);
        // Kinds are compared as ints, and the message names the tool, device and target of a
        // failing row.
        EXPECT_EQ(int(got.kind), int(c.expected)) << c.tool << " device " << int(c.device) << " target " << int(c.target);
        // A precision cursor must carry the input ink unchanged.
        if (got.kind == K::Precision) {
            EXPECT_EQ(got.color, ink);
        }
    }
    EXPECT_EQ(toQCursor({K::NwseResize}).shape(), Qt::SizeFDiagCursor);
    // The precision dot is a drawn pixmap, so Qt reports a bitmap shape rather than a standard
    // one.
    EXPECT_EQ(toQCursor({K::Precision, ink}).shape(), Qt::BitmapCursor);
}

TEST(CursorChoice, TheRouterFollowsHandlesAndStaysQuietWhileDrawing)
{
    BoardHarness b;
    std::vector<CursorSpec> seen;
    b.router.onCursorChanged = [&seen](const CursorSpec& c) { seen.push_back(c); };
    // A hover is a move with no press: pressure is zeroed and the clock advances 8 ms, then the
    // router's current cursor kind is returned.
    auto hover = [&](QPointF at, Device d = Device::Mouse) {
        b.clock.advance(8);
        PointerEvent e = b.event(at.x(), at.y(), d);
        e.pressure = 0;
        e.hasPressure = false;
        b.router.move(e);
        return b.router.cursor().kind;
    };
    b.useTool("select");
    // The image spans x 100 to 300 and y 100 to 200; (500,500) lies outside it and (200,150)
    // inside.
    const QString img = b.addRectKind("image", {100, 100, 300, 200});
    EXPECT_EQ(hover({500, 500}), K::Arrow);
    EXPECT_EQ(hover({200, 150}), K::Move);
    // A click in the middle selects the image, and the selection handles appear.
    b.down(200, 150);
    b.up(200, 150);
    ASSERT_EQ(b.doc.state().selection.selectedId, img);
    // (310,210) lies 10 past the bottom-right corner (300,200), where the resize corner is hit.
    EXPECT_EQ(hover({310, 210}), K::NwseResize);
    // 30 to the right of and 30 above the top-right corner (300,100).
    EXPECT_EQ(hover({330, 70}), K::Pointer); // the delete button
    const QString s = b.addStroke({{400, 400}, {500, 400}});
    // The selection is set directly, with no pointer events.
    setSelectionIds(b.doc, {s});
    // 42.5 above the stroke's midpoint (450,400).
    EXPECT_EQ(hover({450, 357.5}), K::Grab); // the rotation handle

    // A stylus over paper shows the fine dot in the ink of dark paper; writing changes nothing.
    b.doc.setPaper(QStringLiteral("chalk_dark"));
    b.useTool("pen_smooth");
    EXPECT_EQ(hover({300, 600}, Device::Pen), K::Precision);
    // The dot's colour differs from this fixed value after the paper change, so the ink is
    // resolved against the paper.
    EXPECT_NE(b.router.cursor().color, QColor(0x11, 0x18, 0x27));
    // Counts the cursor callbacks so far; the 20 moves of the stroke must add none.
    const size_t before = seen.size();
    b.down(300, 600, Device::Pen);
    for (int i = 1; i <= 20; ++i)
        b.move(300 + i * 3, 600, Device::Pen);
    EXPECT_EQ(seen.size(), before);
    b.up(360, 600, Device::Pen);
    b.mods = {};
    // Space changes the cursor with no pointer event; releasing it brings back the stylus dot, as
    // the pen was the last pointer seen.
    b.router.setSpaceHeld(true);
    EXPECT_EQ(b.router.cursor().kind, K::Grab);
    b.router.setSpaceHeld(false);
    EXPECT_EQ(b.router.cursor().kind, K::Precision);
}
