/*
 * Decides what the pointer hovers over for the select and lasso tools. It checks, in a fixed
 * order, the lock badges of locked objects, then the group selection frame, then the single-object
 * frame, then any object under the point, and the first hit wins. A badge over a handle therefore
 * takes precedence. The lasso skips badges, single frames and plain objects.
 */
#include "board/input/SelectionHover.h"

#include "board/edit/HitTest.h"
#include "board/edit/SelectionHandles.h"
#include "board/edit/ToolContext.h"

#include <QLineF>

namespace brivo::board {
namespace {
// Hit radius in screen pixels; dividing it by zoom keeps its size on screen the same at any zoom.
constexpr double kLockBadgeHitPx = 13;

// Maps a frame pick onto a hover target; no handle maps to None so the caller goes on to its next
// check.
HoverTarget fromPick(HandleHit hit)
{
    switch (hit) {
    case HandleHit::Delete:
        return HoverTarget::DeleteButton;
    case HandleHit::Duplicate:
        return HoverTarget::DuplicateButton;
    case HandleHit::Rotate:
        return HoverTarget::RotateHandle;
    case HandleHit::Corner:
        return HoverTarget::ResizeCorner;
    case HandleHit::Inside:
        return HoverTarget::SelectionBox;
    case HandleHit::None:
        break;
    }
    return HoverTarget::None;
}

bool overLockBadge(ToolContext& ctx, QPointF p)
{
    for (const BoardObject& o : ctx.doc.content().objects) {
        if (!o.locked())
            continue;
        const auto box = ctx.boxes.get(o);
        // At zoom 2 the radius is 6.5 world units: a badge counts as hit when the point lies
        // within that distance of its position.
        if (box && QLineF(lockBadgePos(*box, ctx.zoom), p).length() <= kLockBadgeHitPx / ctx.zoom)
            return true;
    }
    return false;
}

} // namespace

HoverTarget selectionHoverTarget(ToolContext& ctx, QPointF p, bool lasso)
{
    if (!lasso && overLockBadge(ctx, p))
        return HoverTarget::LockBadge;
    if (const auto group = groupFrameOf(ctx)) {
        if (const HoverTarget t = fromPick(group->pick(p).hit); t != HoverTarget::None)
            return t;
    } else if (const auto single = singleFrameOf(ctx); single && !lasso) {
        if (const HoverTarget t = fromPick(single->pick(p).hit); t != HoverTarget::None)
            return t;
        // The frame's interior counts even where pick found no handle.
        if (single->frame().contains(p))
            return HoverTarget::SelectionBox;
    }
    if (lasso)
        return HoverTarget::None;
    return findTopObjectAt(ctx.doc.content().objects, p, ctx.zoom, false, ctx.boxes) >= 0 ? HoverTarget::Object
                                                                                          : HoverTarget::None;
}

} // namespace brivo::board
