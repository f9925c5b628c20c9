/*
 * Tests the eraser tool through BoardHarness: cutting a stroke where the eraser passes, taking no
 * undo entry when nothing is touched, removing writing but not pictures, whole-stroke mode, locked
 * strokes, the on-screen radius at different zooms, and the stylus barrel button. The reference
 * namespace is a simpler eraser that walks every object in paint order for each sample. A
 * parameterised sweep drives the real tool and the reference with the same random gestures over
 * 260 random objects. After each gesture it compares both object lists (with ids made by the
 * eraser normalised) and undo depths, then undoes both in step.
 */
#include "board/edit/HitTest.h"
#include "board/edit/ObjectBox.h"
#include "board/input/BoardHarness.h"
#include "board/pens/StrokeData.h"
#include "board/tools/StrokeCutter.h"

#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace brivo;
using namespace brivo::board;

namespace {
// Returns n + 1 evenly spaced points from a to b, both ends included; with n = 20 from (100, 300)
// to (300, 300) the points are 10 units apart.
std::vector<QPointF> line(QPointF a, QPointF b, int n)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= n; ++i)
        pts.push_back(a + (b - a) * (double(i) / n));
    return pts;
}
} // namespace

TEST(EraserTool, CutsTheMiddleKeepingTheFirstPieceIdAndTheUntouchedPoints)
{
    BoardHarness b;
    const QString id = b.addStroke(line({100, 300}, {300, 300}, 20));
    b.useTool("eraser");
    // A vertical pass across the stroke at x = 200 splits it into a left piece and a right piece.
    b.drag({200, 280}, {200, 320}, 4);
    ASSERT_EQ(b.objects().size(), 2u);
    const StrokeData left = readStroke(b.objects()[0]);
    const StrokeData right = readStroke(b.objects()[1]);
    // The left piece starts with the stroke's first point, so it keeps the old id; the right piece
    // gets a new one.
    EXPECT_EQ(b.objects()[0].id(), id);
    EXPECT_NE(b.objects()[1].id(), id);
    // Both pieces stop more than 14 units short of the cut line, which is the eraser's ring at
    // zoom 1.
    EXPECT_LT(left.pointBounds().right(), 200 - 14);
    EXPECT_GT(right.pointBounds().left(), 200 + 14);
    EXPECT_DOUBLE_EQ(left.points.front().x, 100);
    EXPECT_DOUBLE_EQ(right.points.back().x, 300);
    // The recorded points between the cuts are kept as they were (10 units apart).
    EXPECT_DOUBLE_EQ(left.points[1].x, 110);
    // The left piece holds only the recorded points from x = 100 up to the cut, so it has no more
    // than 10.
    EXPECT_LE(left.points.size(), 10u);
    // The whole drag is one undo entry, and undoing it brings back the single stroke with its
    // original id.
    EXPECT_EQ(b.undoDepth(), 1);
    b.doc.undo();
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), id);
}

TEST(EraserTool, TouchingNothingTakesNoUndoEntry)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    b.useTool("eraser");
    // This drag runs along y = 600, 300 units below the stroke, so it touches nothing.
    b.drag({100, 600}, {400, 600});
    EXPECT_EQ(b.undoDepth(), 0);
    EXPECT_EQ(b.objects().size(), 1u);
}

TEST(EraserTool, RemovesWritingOverAPictureAndLeavesThePicture)
{
    BoardHarness b;
    const QString img = b.addRectKind("image", {100, 100, 300, 300});
    b.addStroke(line({150, 200}, {250, 200}, 10));
    b.addObject(JsonObject{{"type", "text"}, {"x", 150.0}, {"y", 240.0}, {"text", "abc"}, {"fontSize", 20.0}});
    b.useTool("eraser");
    // The first drag runs the length of the stroke; the second passes over the text at (150, 240).
    // Only the picture underneath is left.
    b.drag({140, 200}, {260, 200}, 12);
    b.drag({160, 250}, {170, 250}, 2);
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), img);
    EXPECT_EQ(b.undoDepth(), 2); // one per gesture
}

TEST(EraserTool, WholeModeRemovesTheStrokeAndLockedStrokesAreSkipped)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    const QString locked = b.addStroke(line({100, 400}, {300, 400}, 20));
    b.doc.replaceObject(b.find(locked)->with("locked", true));
    b.doc.mutableState().tools.eraserWhole = true;
    b.useTool("eraser");
    // In whole mode, touching only the stroke's end point at (300, 300) removes the whole stroke.
    b.drag({300, 290}, {300, 310}, 2);
    // This drag crosses the locked stroke along its length, and the stroke is still kept.
    b.drag({100, 390}, {300, 410}, 10);
    ASSERT_EQ(b.objects().size(), 1u);
    EXPECT_EQ(b.objects()[0].id(), locked);
}

TEST(EraserTool, RadiusIsTheSameOnScreenAtEveryZoom)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    b.setZoom(2);
    b.useTool("eraser");
    // 10 units above the stroke is 20 px on screen at zoom 2: beyond the 14 px ring.
    b.drag({150, 290}, {250, 290}, 10);
    EXPECT_EQ(b.objects().size(), 1u);
    // 5 units above is 10 px on screen at zoom 2, inside the ring, so this pass cuts the stroke in
    // two.
    b.drag({150, 295}, {250, 295}, 10);
    EXPECT_EQ(b.objects().size(), 2u);
}

TEST(EraserTool, StylusBarrelErasesWhileHeldAndAClickTogglesTheTool)
{
    BoardHarness b;
    b.addStroke(line({100, 300}, {300, 300}, 20));
    PointerEvent e = b.event(200, 300, PointerEvent::Device::Pen);
    e.button = Qt::LeftButton;
    // Holding the right button with the left one on a pen event stands for the barrel button
    // pressed while writing.
    e.buttons = Qt::LeftButton | Qt::RightButton;
    b.router.press(e);
    e.screen = b.screenOf({200, 320});
    // The press lasts 300 ms and moves from the stroke to 20 units below it. The test expects it
    // to erase and not to switch tools.
    b.clock.advance(300);
    e.timeMs = b.clock.nowMs();
    b.router.release(e);
    EXPECT_EQ(b.objects().size(), 2u);                 // erased while held
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth"); // and no toggle

    // The next press is at a blank spot and lasts only 100 ms. The test expects it to switch to
    // the eraser, and a second such press to switch back to the pen.
    e.screen = b.screenOf({500, 900});
    e.timeMs = b.clock.nowMs() + 10;
    b.router.press(e);
    e.timeMs += 100;
    b.router.release(e);
    EXPECT_EQ(b.doc.state().tools.tool, "eraser");
    EXPECT_EQ(b.lastToast(), "🧽 Đã chuyển sang Tẩy (nút sườn bút)");
    e.timeMs += 100;
    b.router.press(e);
    e.timeMs += 100;
    b.router.release(e);
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth");
    EXPECT_EQ(b.lastToast(), "✏️ Đã quay lại Bút viết");
}

// The eraser as it was before it asked the spatial index: every object tested in paint order,
// each stroke's points read from its record and cut by a plain walk. The tool must give the
// same objects, in the same order, with the same undo entries.
namespace reference {

// A point read from a record; x and y start as NaN and stay NaN if they cannot be read.
struct Pt {
    double x = NAN, y = NAN;
    // A point is usable only when both coordinates are finite.
    bool valid() const { return std::isfinite(x) && std::isfinite(y); }
};

Pt readPt(const JsonValue& v)
{
    const JsonObject& o = v.object();
    return {o.value(u"x").toDouble(NAN), o.value(u"y").toDouble(NAN)};
}

// Builds a point between a and b at fraction t. x and y are linear, and p is blended only if at
// least one end has it, with 0.55 for a missing side. The time is b's, and tilt (tl, ta) is copied
// from the nearer end when that end has both fields.
JsonValue interpolate(const JsonValue& a, const JsonValue& b, double t)
{
    const JsonObject& oa = a.object();
    const JsonObject& ob = b.object();
    JsonObject o;
    o.append(QStringLiteral("x"), oa.value(u"x").toDouble() * (1 - t) + ob.value(u"x").toDouble() * t);
    o.append(QStringLiteral("y"), oa.value(u"y").toDouble() * (1 - t) + ob.value(u"y").toDouble() * t);
    const JsonValue pa = oa.value(u"p"), pb = ob.value(u"p");
    if (pa.isNumber() || pb.isNumber())
        o.append(QStringLiteral("p"), pa.toDouble(0.55) * (1 - t) + pb.toDouble(0.55) * t);
    if (const JsonValue* time = ob.find(u"t"))
        o.append(QStringLiteral("t"), *time);
    // The nearer end is a for t < 0.5 and b otherwise; for example, t = 0.3 takes a's tilt.
    const JsonObject& near = t < 0.5 ? oa : ob;
    if (near.contains(u"tl") && near.contains(u"ta")) {
        o.append(QStringLiteral("tl"), near.value(u"tl"));
        o.append(QStringLiteral("ta"), near.value(u"ta"));
    }
    return JsonValue(std::move(o));
}

// Samples each segment between readable points in steps no longer than step. A sample within
// radius of at ends the current piece. Samples outside build pieces from the recorded points, plus
// one interpolated point at each edge of a cut.
CutResult cut(const JsonArray& points, QPointF at, double radius, double step)
{
    CutResult out;
    JsonArray current;
    std::optional<JsonValue> pendingEnd;
    const auto close = [&] {
        // A piece with fewer than two points is dropped.
        if (current.size() >= 2)
            out.pieces.push_back(std::move(current));
        current.clear();
        pendingEnd.reset();
    };
    // A recorded point is always appended. An interpolated point is appended only when it starts a
    // piece; otherwise it is held as pendingEnd, and each later interpolated sample replaces it.
    const auto outside = [&](const JsonValue& p, bool recorded) {
        if (recorded || current.empty()) {
            current.push_back(p);
            pendingEnd.reset();
        } else {
            pendingEnd = p;
        }
    };
    const auto inside = [&] {
        out.touched = true;
        // The held point is added so the piece ends at the last outside sample before the cut.
        if (pendingEnd)
            current.push_back(*pendingEnd);
        close();
    };
    // Only readable points take part in the walk; unreadable ones are passed over.
    std::vector<size_t> usable;
    for (size_t i = 0; i < points.size(); ++i)
        if (readPt(points[i]).valid())
            usable.push_back(i);
    if (usable.empty())
        return out;
    const auto within = [&](double x, double y) { return std::hypot(x - at.x(), y - at.y()) <= radius; };
    const Pt first = readPt(points[usable[0]]);
    // With one readable point the stroke is either erased or kept as that single point, skipping
    // the two-point rule.
    if (usable.size() == 1) {
        out.touched = within(first.x, first.y);
        if (!out.touched) {
            out.pieces.push_back({points[usable[0]]});
            out.firstKept = true;
        }
        return out;
    }
    // The first point opens a piece if it lies outside, or marks the stroke as touched if it lies
    // inside.
    within(first.x, first.y) ? inside() : outside(points[usable[0]], true);
    for (size_t k = 1; k < usable.size(); ++k) {
        const JsonValue& a = points[usable[k - 1]];
        const JsonValue& b = points[usable[k]];
        const Pt pa = readPt(a), pb = readPt(b);
        // For a segment 10 long with step 4.9, n = ceil(2.04) = 3, so samples fall at t = 1/3, 2/3
        // and 1. A zero-length segment gives n = 0 and adds no sample.
        const int n = int(std::min(100000.0, std::ceil(std::hypot(pb.x - pa.x, pb.y - pa.y) / step)));
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n;
            if (within(pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t))
                inside();
            else
                outside(i == n ? b : interpolate(a, b, t), i == n);
        }
    }
    close();
    if (!out.touched)
        out.pieces = {points};
    // The first piece may keep the stroke's id only if it begins with the first readable point and
    // that point was outside the eraser.
    out.firstKept =
        !out.pieces.empty() && !out.pieces[0].empty() && out.pieces[0][0] == points[usable[0]] && !within(first.x, first.y);
    return out;
}

// Types the reference's point-hit pass never removes; strokes are handled by the cutting pass
// instead.
bool neverErased(const QString& t)
{
    return t == u"stroke" || t == u"image" || t == u"figure" || t == u"graph" || t == u"table";
}

// Holds one board's reference eraser. erased is reset by the caller at each gesture start, so
// first() takes exactly one undo snapshot per gesture that changes something. newIds numbers the
// new piece ids new1, new2 and so on.
struct Eraser {
    BoardDocument& doc;
    ObjectBoxCache boxes;
    bool erased = false;
    int newIds = 0;

    void first()
    {
        if (!erased)
            doc.pushUndoSnapshot();
        erased = true;
    }
    // Handles one eraser sample. First it collects stroke cuts or removals and applies them after
    // the loop, so the list is not changed while it is being walked. Then it removes at most one
    // other hit object, searching from the top of paint order down.
    void at(QPointF p, double r, bool whole, double zoom)
    {
        std::vector<std::pair<QString, std::vector<BoardObject>>> edits;
        for (const BoardObject& o : doc.content().objects) {
            const auto box = boxes.get(o);
            // A stroke is skipped when the sample lies outside its box grown by r on every side,
            // or when it is locked or has no box.
            if (o.type() != u"stroke" || o.locked() || !box || !box->adjusted(-r, -r, r, r).contains(p))
                continue;
            if (whole) {
                // In whole mode a hit stroke is replaced by nothing, which removes it.
                if (hitTestObject(o, p, r, boxes))
                    edits.push_back({o.id(), {}});
                continue;
            }
            const double lw = std::clamp(o.value(u"lineWidth").toDouble(2.5), 0.0, 200.0);
            // The reach grows by half the line width, or 2.5 times it for the highlighter nib.
            // With r = 14 and lineWidth 4, that is 16, or 24 for a highlighter.
            const double reach = r + lw * (o.value(u"nib").toString() == u"pen_highlighter" ? 2.5 : 0.5);
            // The walk step is 0.35 r but never below 1: r = 14 gives 4.9, r = 5.6 gives 1.96.
            CutResult c = cut(o.value(u"points").array(), p, reach, std::max(1.0, 0.35 * r));
            if (!c.touched)
                continue;
            std::vector<BoardObject> pieces;
            for (size_t i = 0; i < c.pieces.size(); ++i) {
                JsonObject data = o.data();
                data.set(QStringLiteral("points"), JsonValue(std::move(c.pieces[i])));
                // Every piece except a kept first piece gets a fresh id.
                if (!(i == 0 && c.firstKept))
                    data.set(QStringLiteral("id"), QStringLiteral("new%1").arg(++newIds));
                pieces.emplace_back(std::move(data));
            }
            edits.push_back({o.id(), std::move(pieces)});
        }
        if (!edits.empty())
            first();
        for (auto& [id, pieces] : edits)
            doc.spliceObject(id, std::move(pieces));
        const auto& objects = doc.content().objects;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            // The hit radius for other objects is min(r, 10 / zoom); at zoom 1 with r = 14 that is
            // 10.
            if (!it->locked() && !neverErased(it->type()) && hitTestObject(*it, p, std::min(r, 10 / zoom), boxes)) {
                first();
                doc.removeObjects({it->id()});
                break;
            }
        }
    }
};

// The list with every id the eraser made replaced by "new", field for field.
std::vector<JsonObject> comparable(const std::vector<BoardObject>& objects, const QSet<QString>& known)
{
    std::vector<JsonObject> out;
    for (const BoardObject& o : objects) {
        JsonObject d = o.data();
        // Ids that existed before erasing are compared as they are; ids the eraser made become
        // "new" on both sides.
        if (!known.contains(o.id()))
            d.set(QStringLiteral("id"), QStringLiteral("new"));
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace reference

namespace {

// Builds a random walk of n points. Each step is about 6 units along a fixed heading with jitter,
// and the t values are 8 apart. About two thirds of the points have pressure and one in 40 is
// unreadable. pen_smooth is picked twice as often as the other nibs, and one stroke in 25 is
// locked.
JsonObject randomStroke(QRandomGenerator& rng, int n)
{
    static const char* const kNibs[] = {"pen_smooth", "pen_highlighter", "pen_fountain", "pen_smooth"};
    JsonArray pts;
    double x = 60 + rng.bounded(700.0), y = 60 + rng.bounded(700.0);
    const double heading = rng.bounded(6.28);
    for (int i = 0; i < n; ++i) {
        x += 6 * std::cos(heading + rng.bounded(1.0)) + rng.bounded(2.0);
        y += 6 * std::sin(heading + rng.bounded(1.0));
        JsonObject p{{"x", x}, {"y", y}, {"t", 1000.0 + i * 8}};
        if (rng.bounded(3) != 0)
            p.append(QStringLiteral("p"), 0.3 + rng.bounded(0.6));
        if (rng.bounded(40) == 0)
            p = JsonObject{{"x", "?"}, {"y", 1.0}}; // a point that cannot be read is passed over
        pts.emplace_back(std::move(p));
    }
    JsonObject o{{"type", "stroke"},
                 {"nib", kNibs[rng.bounded(4)]},
                 {"color", "#111827"},
                 {"lineWidth", 1.0 + rng.bounded(6.0)},
                 {"points", std::move(pts)}};
    if (rng.bounded(25) == 0)
        o.append(QStringLiteral("locked"), true);
    return o;
}

// Builds one of five small non-stroke kinds at a random spot; the image kind lets the sweep check
// that pictures survive.
JsonObject randomSmallObject(QRandomGenerator& rng)
{
    const double x = 60 + rng.bounded(700.0), y = 60 + rng.bounded(700.0);
    switch (rng.bounded(5)) {
    case 0:
        return {{"type", "point"}, {"x", x}, {"y", y}, {"label", "M"}};
    case 1:
        return {{"type", "dyn_segment"}, {"x1", x}, {"y1", y}, {"x2", x + 80}, {"y2", y + 30}};
    case 2:
        return {{"type", "sshape"}, {"kind", "rect"}, {"x1", x}, {"y1", y}, {"x2", x + 60}, {"y2", y + 40}};
    case 3:
        return {{"type", "image"}, {"x1", x}, {"y1", y}, {"x2", x + 90}, {"y2", y + 90}};
    default:
        return {{"type", "shape"},
                {"category", "2d"},
                {"subtype", "line"},
                {"vertices", JsonArray{JsonObject{{"key", "A"}, {"x", x}, {"y", y}},
                                       JsonObject{{"key", "B"}, {"x", x + 70}, {"y", y - 50}}}}};
    }
}

struct SweepCase {
    const char* name;
    bool whole;
    double zoom;
    // eraserSize in screen pixels; the world radius is eraserPx / zoom.
    double eraserPx;
};

class EraserMatchesTheWalkOverEveryObject : public ::testing::TestWithParam<SweepCase> {};

TEST_P(EraserMatchesTheWalkOverEveryObject, SameObjectsAndUndoEntries)
{
    const SweepCase& c = GetParam();
    // A fixed seed makes the board and gestures the same on every run.
    QRandomGenerator rng(11);
    BoardHarness b;
    for (int i = 0; i < 260; ++i)
        b.addObject(i % 13 == 0 ? randomSmallObject(rng) : randomStroke(rng, 4 + int(rng.bounded(40))));
    b.doc.mutableState().tools.eraserWhole = c.whole;
    b.doc.mutableState().tools.eraserSize = c.eraserPx;
    b.setZoom(c.zoom);
    b.useTool("eraser");
    BoardDocument refDoc;
    // The reference board starts from a copy of the same content.
    refDoc.resetContent(b.doc.content());
    reference::Eraser ref{refDoc};
    Tool* tool = b.tools.find(QStringLiteral("eraser"));
    const double r = c.eraserPx / c.zoom;
    QSet<QString> known;
    // Ids present before any erasing; comparable() keeps these and normalises all others.
    for (const BoardObject& o : b.objects())
        known.insert(o.id());

    for (int gesture = 0; gesture < 12; ++gesture) {
        QPointF last(60 + rng.bounded(700.0), 60 + rng.bounded(700.0));
        PointerEvent e;
        e.world = last;
        tool->pointerDown(e);
        // Resetting erased lets the next gesture push its own undo snapshot, matching the tool's
        // one entry per gesture.
        ref.erased = false;
        ref.at(last, r, c.whole, c.zoom);
        for (int m = 0; m < 30; ++m) {
            const QPointF next = last + QPointF(rng.bounded(30.0) - 15, rng.bounded(30.0) - 15);
            e.world = next;
            tool->pointerMove(e);
            // The reference samples each move at spacing no more than r / 2, between 1 and 2000
            // samples. With r = 14 a move 15 long gives ceil(15 / 7) = 3 samples.
            const int n =
                int(std::clamp(std::ceil(std::hypot(next.x() - last.x(), next.y() - last.y()) / (0.5 * r)), 1.0, 2000.0));
            for (int i = 1; i <= n; ++i)
                ref.at(last + (next - last) * (double(i) / n), r, c.whole, c.zoom);
            last = next;
        }
        tool->pointerUp(e);
        // Lists and undo depths are checked after each gesture, so a mismatch names the first
        // gesture that went wrong.
        ASSERT_EQ(reference::comparable(b.objects(), known), reference::comparable(refDoc.content().objects, known))
            << "gesture " << gesture;
        ASSERT_EQ(b.doc.history().undoDepth(), refDoc.history().undoDepth());
    }
    EXPECT_GE(b.undoDepth(), 6); // most sweeps did cut or remove something
    // One undo per erasing gesture, back to the same lists.
    while (refDoc.undo()) {
        ASSERT_TRUE(b.doc.undo());
        ASSERT_EQ(b.objects().size(), refDoc.content().objects.size());
    }
    EXPECT_EQ(b.undoDepth(), 0);
}

// Four cases: cuts at zoom 1, zoom 2.5 and zoom 0.5 with a 30 px eraser, plus whole-stroke mode.
// Each name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Sweeps, EraserMatchesTheWalkOverEveryObject,
                         ::testing::Values(SweepCase{"cuts", false, 1, 14}, SweepCase{"cutsZoomedIn", false, 2.5, 14},
                                           SweepCase{"wideEraserZoomedOut", false, 0.5, 30},
                                           SweepCase{"wholeStrokes", true, 1, 14}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
