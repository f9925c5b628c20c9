/*
 * Handles a double tap on a picture. It finds the topmost unlocked image under the tap, but only
 * for pen tools, the line tool, select or the eraser. A stylus with a pen tool leaves its taps as
 * ink. Otherwise, outside the select role, it removes up to three tiny strokes from the end of the
 * paint order with their undo entries and switches to select. The picture is then selected and a
 * toast explains it.
 */
#include "board/input/DoubleTapImage.h"

#include "board/edit/HitTest.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/input/ToolRegistry.h"

namespace brivo::board {
namespace {
// Hit tolerance for images, passed to hitTestObject.
constexpr double kImageTolerance = 2;
constexpr double kTinyPx = 18;
constexpr size_t kTinyMaxPoints = 4;
// A tiny stroke spans under 18 screen pixels both ways and has at most 4 points; at most 3 are
// removed per tap.
constexpr int kMaxTinyStrokes = 3;

QString imageAt(ToolContext& ctx, QPointF p)
{
    const auto& objects = ctx.doc.content().objects;
    // Walks from the end of the paint order, so the topmost image wins; returns an empty id when
    // none is hit.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->type() == u"image" && !it->locked() && hitTestObject(*it, p, kImageTolerance, ctx.boxes))
            return it->id();
    }
    return {};
}

// A stroke of at most 4 points whose points span less than 18 screen pixels both ways.
bool tinyStroke(const BoardObject& o, double zoom)
{
    if (o.type() != u"stroke")
        return false;
    const JsonArray& pts = o.value(u"points").array();
    // A stroke with no points or more than 4 is never tiny.
    if (pts.empty() || pts.size() > kTinyMaxPoints)
        return false;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const JsonValue& v : pts) {
        const double x = v.object().value(u"x").toDouble(), y = v.object().value(u"y").toDouble();
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The pixel limit becomes stored units: at zoom 2, 18 / 2 = 9, so a stroke spanning 8.9 by 3
    // counts and one spanning 9 does not. A zoom at or below zero counts as 1.
    const double limit = kTinyPx / (zoom > 0 ? zoom : 1);
    return x1 - x0 < limit && y1 - y0 < limit;
}

} // namespace

bool selectImageOnDoubleTap(ToolContext& ctx, const PointerEvent& e, bool selectRole)
{
    const QString tool = ctx.settings().tool;
    if (!(ToolRegistry::isPenId(tool) || tool == u"line_tool" || tool == u"select" || tool == u"eraser"))
        return false;
    const QString image = imageAt(ctx, e.world);
    if (image.isEmpty())
        return false;
    // Returns true without selecting, so the caller treats the tap as handled.
    if (e.isPen() && ToolRegistry::isPenId(tool))
        return true; // writing on the picture: the taps stay ink
    if (!selectRole) {
        const auto& objects = ctx.doc.content().objects;
        // objects refers to the live content, so back() is re-read after each removal; the loop
        // stops at the first non-tiny last object, an empty board or three removals.
        for (int i = 0; i < kMaxTinyStrokes && !objects.empty() && tinyStroke(objects.back(), ctx.zoom); ++i) {
            ctx.doc.removeObjects({objects.back().id()});
            // One undo entry is dropped for each stroke removed.
            ctx.doc.dropLastUndo();
        }
        // The switch happens only from another tool and only when the router has set the callback.
        if (tool != u"select" && ctx.switchTool)
            ctx.switchTool(QStringLiteral("select"));
    }
    // Runs in the select role too, where nothing is removed and the tool stays as it is.
    setSelectionIds(ctx.doc, {image});
    emit ctx.doc.toast(QStringLiteral("Đã chọn ảnh: kéo để di chuyển, kéo góc để co giãn, bấm ✕ hoặc phím Delete để xoá"));
    return true;
}

} // namespace brivo::board
