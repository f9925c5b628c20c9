/*
 * Drives runDoubleTap through a BoardHarness. Every editor callback is swapped for a lambda that
 * appends a line to a list, so each test reads from the log which editor opened and with what id.
 * It then checks selection, tool and toast state on the harness's document. Mouse double clicks go
 * through the router after the clock moves on; stylus taps go through down and up events.
 */
#include "board/input/BoardHarness.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {
// Wires every editor to a log line "editor:id" (or "text@x,y" for a new text box).
void recordEditors(BoardHarness& b, QStringList& log)
{
    // The lambdas capture `log` by reference, so the list must outlive every double click the
    // harness routes.
    DoubleTapEditors& ed = b.ctx.editors;
    ed.optics = [&log](const QString& id) { log << "optics:" + id; };
    // A new text box logs where it was asked for, so a double click at (300, 500) yields
    // "text@300,500".
    ed.newText = [&log](QPointF at) { log << QStringLiteral("text@%1,%2").arg(at.x()).arg(at.y()); };
    ed.editText = [&log](const QString& id) { log << "editText:" + id; };
    ed.figureStudio = [&log](const QString& id) { log << "studio:" + id; };
    ed.graphDrawer = [&log](const QString& id) { log << "graph:" + id; };
    ed.tableCell = [&log](const QString& id, QPointF) { log << "cell:" + id; };
    ed.renamePoint = [&log](const QString& id) { log << "rename:" + id; };
    ed.cycleAngleMark = [&log](const QString& id) { log << "angle:" + id; };
}

void doubleClick(BoardHarness& b, QPointF at)
{
    // Moves the clock a full second ahead, so this double click never falls inside the 450 ms
    // window after the previous one, where it would be ignored.
    b.clock.advance(1000);
    b.router.doubleClick(b.event(at.x(), at.y()));
}
} // namespace

TEST(DoubleTapRules, EachKindOpensItsEditor)
{
    struct Case {
        const char* type;
        const char* editor;
        bool selects;
    };
    // Figures, graphs and tables are selected as well as opened; a text box or a point opens its
    // editor without becoming the selection.
    const Case cases[] = {{"figure", "studio", true},
                          {"graph", "graph", true},
                          {"table", "cell", true},
                          {"text", "editText", false},
                          {"point", "rename", false}};
    for (const Case& c : cases) {
        BoardHarness b;
        QStringList log;
        recordEditors(b, log);
        b.useTool("select");
        const QString id =
            QString(c.type) == "text"
                ? b.addObject(JsonObject{{"type", "text"}, {"x", 200.0}, {"y", 200.0}, {"text", "Ôn tập"}, {"fontSize", 20.0}})
            : QString(c.type) == "point" ? b.addObject(JsonObject{{"type", "point"}, {"x", 205.0}, {"y", 205.0}})
                                         : b.addRectKind(c.type, {150, 150, 400, 400});
        // (206, 206) lies inside the 150–400 rectangles, one pixel off the point at (205, 205) and
        // near the text box's corner at (200, 200).
        doubleClick(b, {206, 206});
        EXPECT_EQ(log, QStringList{QString(c.editor) + ":" + id}) << c.type;
        EXPECT_EQ(b.doc.state().selection.selectedId == id, c.selects) << c.type;
    }
}

TEST(DoubleTapRules, EmptyPaperLockedObjectsAndOptics)
{
    BoardHarness b;
    QStringList log;
    recordEditors(b, log);
    b.useTool("select");
    doubleClick(b, {300, 500});
    EXPECT_EQ(log, QStringList{"text@300,500"});
    doubleClick(b, {300, 5}); // above the first page: not paper
    EXPECT_EQ(log.size(), 1);

    const QString fig = b.addRectKind("figure", {100, 100, 300, 300});
    // Locking the figure makes the double click show the lock toast and open no editor, so the log
    // keeps its single text-box line.
    b.doc.replaceObject(b.find(fig)->with("locked", true));
    doubleClick(b, {200, 200});
    EXPECT_EQ(b.lastToast(), "Đối tượng đang khoá (bấm ổ khoá hoặc chuột phải để mở khoá)");
    EXPECT_EQ(log.size(), 1);

    // A lab picture reopens the lab with the select tool; with a pen the mouse picks it instead.
    const QString lab = b.addObject(JsonObject{
        {"type", "image"}, {"x1", 400.0}, {"y1", 400.0}, {"x2", 600.0}, {"y2", 600.0}, {"optics", JsonObject{{"v", 1.0}}}});
    doubleClick(b, {500, 500});
    EXPECT_EQ(log.last(), "optics:" + lab);
    b.useTool("pen_smooth");
    doubleClick(b, {500, 500});
    EXPECT_EQ(b.doc.state().tools.tool, "select");
    EXPECT_EQ(b.doc.state().selection.selectedId, lab);
    EXPECT_EQ(log.size(), 2);

    // A second double tap within 450 ms of the first is ignored.
    b.clock.advance(1000);
    b.router.doubleClick(b.event(300, 700));
    // This click comes 200 ms after the first, inside the 450 ms window, so (320, 700) opens
    // nothing and the last line stays at 300,700.
    b.clock.advance(200);
    b.router.doubleClick(b.event(320, 700));
    EXPECT_EQ(log.last(), "text@300,700");
}

TEST(DoubleTapRules, AStylusWritingOnAPictureOpensNothing)
{
    BoardHarness b;
    QStringList log;
    recordEditors(b, log);
    b.addRectKind("figure", {100, 100, 400, 400});
    const QString img = b.addRectKind("image", {150, 150, 350, 350});
    for (int i = 0; i < 2; ++i) {
        b.down(200, 200, PointerEvent::Device::Pen);
        b.up(200, 200, PointerEvent::Device::Pen);
        // Two pen taps 100 ms apart on the same spot; the checks below show they leave dots rather
        // than opening or picking the picture.
        b.clock.advance(100);
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth");
    EXPECT_FALSE(b.doc.state().selection.selectedId == img);
    EXPECT_EQ(b.objects().size(), 4u); // the two dots stay
}
