/*
 * Adds a released stroke to the document after one undo snapshot. When the stroke's lowest point
 * lies near the last page's lower edge, it also appends one page and shows a toast with the new
 * page count.
 */
#include "board/tools/StrokeFinish.h"

#include "board/edit/ToolContext.h"
#include "board/pens/StrokeData.h"

namespace brivo::board {
namespace {
constexpr double kAppendAbove = 95;
constexpr double kAppendBelow = 20;
} // namespace

bool strokeEndsNearLastPageBottom(const BoardObject& stroke, int pageCount)
{
    const StrokeData s = readStroke(stroke);
    if (s.points.empty() || pageCount < 1)
        return false;
    const double bottom = getPageTopY(pageCount - 1) + kPageH;
    const double lowest = s.pointBounds().bottom();
    // With the last page's bottom at 1000, lowest points from 905 to 1020 count as near.
    return lowest >= bottom - kAppendAbove && lowest <= bottom + kAppendBelow;
}

void finishStroke(ToolContext& ctx, BoardObject stroke)
{
    BoardDocument& doc = ctx.doc;
    // The snapshot is taken before both the add and the page append, so one undo removes both.
    doc.pushUndoSnapshot();
    const bool append = strokeEndsNearLastPageBottom(stroke, doc.content().pageCount);
    doc.addObject(std::move(stroke));
    if (append && doc.appendPages(1))
        emit doc.toast(QStringLiteral("Đã tự động nối thêm Trang %1 bên dưới!").arg(doc.content().pageCount));
}

} // namespace brivo::board
