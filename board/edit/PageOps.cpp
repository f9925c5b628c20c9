/*
 * Edits the pages of the vertical strip: inserting, duplicating, copying and pasting, clearing,
 * deleting, rotating, bookmarking and moving. Objects store no page number. pageOfObject derives
 * it from the vertical centre of the object's cached box, and page changes move objects by whole
 * multiples of kPageStep. Each structural operation pushes an undo snapshot and then passes a
 * rebuilt object list, page count, bookmarks and page rotations to applyPages. Bookmarks and
 * rotations are keyed by page index, so they are shifted with the same rules as the objects.
 * Cached boxes in ctx.boxes are translated along with moved objects.
 */
#include "board/edit/PageOps.h"

#include "board/edit/ObjectBox.h"
#include "board/edit/ObjectTransform.h"
#include "board/edit/ToolContext.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

// Every object's page, in list order.
std::vector<int> pagesOfObjects(ToolContext& ctx)
{
    // Pages are computed once, before anything moves, and indices match content().objects one to
    // one.
    const auto& objects = ctx.doc.content().objects;
    std::vector<int> pages;
    pages.reserve(objects.size());
    for (const BoardObject& o : objects)
        pages.push_back(pageOfObject(ctx.boxes, o));
    return pages;
}

// The object moved by whole pages, its box carried along so that the next page operation
// need not measure it again.
BoardObject movedByPages(ToolContext& ctx, const BoardObject& o, int pages)
{
    // The box is read before the move so it can be cached for the moved revision, shifted by the
    // same amount.
    const std::optional<QRectF> box = ctx.boxes.get(o);
    BoardObject moved = moveObjectBy(o, 0, pages * kPageStep);
    if (box)
        ctx.boxes.put(moved, box->translated(0, pages * kPageStep));
    return moved;
}

bool validPage(const BoardDocument& doc, int page)
{
    return page >= 0 && page < doc.content().pageCount;
}

// Objects of the pages from `from` on moved by `delta` pages; objects of page `drop` left out.
std::vector<BoardObject> shiftObjects(ToolContext& ctx, int from, int delta, int drop = -1)
{
    const auto& objects = ctx.doc.content().objects;
    const std::vector<int> pages = pagesOfObjects(ctx);
    std::vector<BoardObject> out;
    out.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        // A drop of -1 means nothing is dropped. Objects without a box have page -1, so they are
        // never dropped and, since -1 is below any `from`, never moved.
        if (pages[i] == drop && drop >= 0)
            continue;
        // Example: inserting after page 2 uses from = 3 and delta = 1, so objects on pages 3 and
        // later move down one kPageStep and pages 0 to 2 stay.
        out.push_back(pages[i] >= from ? movedByPages(ctx, objects[i], delta) : objects[i]);
    }
    return out;
}

std::vector<BoardObject> copiesOf(ToolContext& ctx, const std::vector<BoardObject>& objects, double dy)
{
    // Anchors between objects of the page point to their copies; the copies keep their locks.
    std::vector<BoardObject> copies = cloneObjectsWithRemap(objects, 0, dy, [&ctx] { return BoardDocument::nextId(ctx.now()); });
    // cloneObjectsWithRemap removes every lock and returns the copies in source order, so locks
    // are restored by index.
    for (size_t i = 0; i < copies.size(); ++i)
        if (objects[i].locked())
            copies[i] = copies[i].with(QStringLiteral("locked"), true);
    return copies;
}

std::vector<BoardObject> objectsOnPage(ToolContext& ctx, int page)
{
    std::vector<BoardObject> out;
    for (const BoardObject& o : ctx.doc.content().objects)
        if (pageOfObject(ctx.boxes, o) == page)
            out.push_back(o);
    return out;
}

void pageToast(ToolContext& ctx, const QString& text)
{
    emit ctx.doc.toast(text);
}

// Inserts the given objects as the content of a new page after `after`.
int insertWith(ToolContext& ctx, int after, std::vector<BoardObject> added, std::optional<int> rotation)
{
    BoardDocument& doc = ctx.doc;
    const NotebookContent& c = doc.content();
    // A page past kMaxPages is refused with a toast and -1, before any undo snapshot is pushed.
    if (c.pageCount + 1 > kMaxPages) {
        doc.pageLimitToast();
        return -1;
    }
    // The snapshot is taken before the rebuild so one undo restores the earlier page layout.
    doc.pushUndoSnapshot();
    std::vector<BoardObject> objects = shiftObjects(ctx, after + 1, 1);
    objects.insert(objects.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    PageRotations rot = shiftedRotations(c.pageRot, after, 1);
    // A rotation of 0 is not stored; pages without an entry are unrotated.
    if (rotation && *rotation)
        rot.insert(after + 1, *rotation);
    doc.applyPages(std::move(objects), c.pageCount + 1, shiftedBookmarks(c.bookmarks, after, 1), std::move(rot));
    return after + 1;
}

} // namespace

int pageOfObject(ObjectBoxCache& boxes, const BoardObject& obj)
{
    const std::optional<QRectF> b = boxes.get(obj);
    if (!b)
        return -1;
    // The page is chosen by the box's vertical centre. Page p begins at kTopPad − kPageGap/2 +
    // p·kPageStep, so the upper half of the gap above a page counts for that page. The result is
    // clamped to [-1, kMaxPages], and -1 also means no box.
    const double v = std::floor((b->y() + b->height() / 2 - kTopPad + kPageGap / 2) / kPageStep);
    return std::isfinite(v) ? int(std::clamp(v, -1.0, double(kMaxPages))) : -1;
}

QMap<int, int> shiftedRotations(const QMap<int, int>& rotations, int page, int delta)
{
    QMap<int, int> out;
    for (auto it = rotations.begin(); it != rotations.end(); ++it) {
        // For an insert, keys after `page` move up by delta. For a delete, the key of `page` is
        // dropped and later keys move down: deleting page 2 turns {1:90, 2:180, 4:270} into {1:90,
        // 3:270}.
        if (delta > 0)
            out.insert(it.key() > page ? it.key() + delta : it.key(), it.value());
        else if (it.key() != page)
            out.insert(it.key() > page ? it.key() + delta : it.key(), it.value());
    }
    return out;
}

QList<int> shiftedBookmarks(const QList<int>& bookmarks, int page, int delta)
{
    QList<int> out;
    for (int b : bookmarks) {
        // A delete drops the deleted page's bookmark. The result is sorted in both cases.
        if (delta < 0 && b == page)
            continue;
        out << (b > page ? b + delta : b);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList pageObjectIds(ToolContext& ctx, int page)
{
    QStringList ids;
    // The ids of the page's objects, in the form clearPage takes.
    for (const BoardObject& o : objectsOnPage(ctx, page))
        ids << o.id();
    return ids;
}

int insertPageAfter(ToolContext& ctx, int page)
{
    if (!validPage(ctx.doc, page))
        return -1;
    const int at = insertWith(ctx, page, {}, std::nullopt);
    if (at >= 0)
        pageToast(ctx, QStringLiteral("Đã chèn trang trống %1").arg(page + 2));
    return at;
}

int duplicatePage(ToolContext& ctx, int page)
{
    if (!validPage(ctx.doc, page))
        return -1;
    // The copies move down one kPageStep onto the new page directly after the original, keep their
    // locks and take over its rotation.
    std::vector<BoardObject> copies = copiesOf(ctx, objectsOnPage(ctx, page), kPageStep);
    const int at = insertWith(ctx, page, std::move(copies), ctx.doc.content().pageRot.value(page, 0));
    if (at >= 0)
        pageToast(ctx, QStringLiteral("Đã nhân đôi trang %1").arg(page + 1));
    return at;
}

PageCopy copyPage(ToolContext& ctx, int page)
{
    PageCopy copy;
    if (!validPage(ctx.doc, page))
        return copy;
    copy.objects = objectsOnPage(ctx, page);
    // The original top is kept so a paste can shift the copies by the difference to the target
    // page's top, whichever page that is.
    copy.top = getPageTopY(page);
    copy.rotation = ctx.doc.content().pageRot.value(page, 0);
    pageToast(ctx, QStringLiteral("Đã sao chép trang %1. Bấm ⌄ ở trang khác → Dán trang").arg(page + 1));
    return copy;
}

int pastePage(ToolContext& ctx, int after, const PageCopy& copy)
{
    if (!validPage(ctx.doc, after))
        return -1;
    // Example: copied from page 0 and pasted after page 3, the copies move by getPageTopY(4) −
    // getPageTopY(0).
    std::vector<BoardObject> copies = copiesOf(ctx, copy.objects, getPageTopY(after + 1) - copy.top);
    const int at = insertWith(ctx, after, std::move(copies), copy.rotation);
    if (at >= 0)
        pageToast(ctx, QStringLiteral("Đã dán thành trang %1").arg(after + 2));
    return at;
}

int clearPage(ToolContext& ctx, int page, const QStringList& ids)
{
    BoardDocument& doc = ctx.doc;
    QStringList present;
    for (const BoardObject& o : doc.content().objects)
        if (ids.contains(o.id()))
            present << o.id();
    // Only ids still in the document are removed. When none are left the call returns -1 without
    // pushing an undo snapshot.
    if (present.isEmpty())
        return -1;
    doc.pushUndoSnapshot();
    // The selection is emptied before removal.
    doc.mutableState().selection = {};
    doc.removeObjects(present);
    return page;
}

int deletePage(ToolContext& ctx, int page)
{
    BoardDocument& doc = ctx.doc;
    if (!validPage(doc, page))
        return -1;
    const NotebookContent& c = doc.content();
    doc.pushUndoSnapshot();
    if (c.pageCount > 1) {
        // Objects of the deleted page are left out, later pages move up one step, and bookmarks
        // and rotations shift to match.
        doc.applyPages(shiftObjects(ctx, page + 1, -1, page), c.pageCount - 1, shiftedBookmarks(c.bookmarks, page, -1),
                       shiftedRotations(c.pageRot, page, -1));
    } else {
        // The only page is emptied but kept.
        doc.applyPages(shiftObjects(ctx, kMaxPages + 1, 0, page), 1, {}, {});
    }
    // The page to show next: the same index, or the new last page when the last was deleted.
    // Deleting page 4 of 5 returns 3.
    return std::min(page, doc.content().pageCount - 1);
}

int rotatePage(ToolContext& ctx, int page, int degrees)
{
    BoardDocument& doc = ctx.doc;
    // Only multiples of 90 are accepted.
    if (!validPage(doc, page) || degrees % 90 != 0)
        return -1;
    const NotebookContent& c = doc.content();
    // The sum is brought into [0, 360), also for negative turns: 90 − 180 = -90, which % 360 keeps
    // at -90, plus 360 gives 270. A result of 0 removes the entry.
    const int now = ((c.pageRot.value(page, 0) + degrees) % 360 + 360) % 360;
    doc.pushUndoSnapshot();
    PageRotations rot = c.pageRot;
    if (now)
        rot.insert(page, now);
    else
        rot.remove(page);
    doc.setPageRotations(std::move(rot));
    return page;
}

void toggleBookmark(ToolContext& ctx, int page)
{
    if (!validPage(ctx.doc, page))
        return;
    // Bookmarks change without an undo snapshot.
    QList<int> marks = ctx.doc.content().bookmarks;
    if (marks.contains(page))
        marks.removeAll(page);
    else
        marks << page;
    ctx.doc.setBookmarks(std::move(marks));
}

int movePage(ToolContext& ctx, int from, int to)
{
    BoardDocument& doc = ctx.doc;
    if (!validPage(doc, from) || !validPage(doc, to) || from == to)
        return -1;
    // Where each page goes: `from` to `to`, the pages between one step towards `from`.
    const auto target = [from, to](int p) {
        if (p == from)
            return to;
        if (from < to && p > from && p <= to)
            return p - 1;
        if (to < from && p >= to && p < from)
            return p + 1;
        return p;
    };
    const NotebookContent& c = doc.content();
    doc.pushUndoSnapshot();
    const std::vector<int> pages = pagesOfObjects(ctx);
    std::vector<BoardObject> objects;
    objects.reserve(c.objects.size());
    for (size_t i = 0; i < c.objects.size(); ++i) {
        const int p = pages[i];
        // Objects whose page is -1 or beyond the page count keep their place.
        const int q = p >= 0 && p < c.pageCount ? target(p) : p;
        objects.push_back(q == p ? c.objects[i] : movedByPages(ctx, c.objects[i], q - p));
    }
    PageRotations rot;
    for (auto it = c.pageRot.begin(); it != c.pageRot.end(); ++it)
        rot.insert(target(it.key()), it.value());
    QList<int> marks;
    for (int b : c.bookmarks)
        marks << (b < c.pageCount ? target(b) : b);
    std::sort(marks.begin(), marks.end());
    doc.applyPages(std::move(objects), c.pageCount, std::move(marks), std::move(rot));
    return to;
}

} // namespace brivo::board
