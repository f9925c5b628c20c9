/*
 * Edits on the current selection: reading and setting it, and deleting, duplicating, reordering,
 * locking, aligning and nudging its objects. Each edit reads the unlocked selected objects through
 * selectedObjects. With none it returns false or 0 without touching the document; otherwise it
 * pushes one undo snapshot before changing objects. setSelectionIds stores either one selectedId
 * or a multi list of two or more ids, never both.
 */
#include "board/edit/SelectionOps.h"

#include "board/edit/ObjectTransform.h"
#include "board/edit/ToolContext.h"

#include <QSet>

#include <algorithm>

namespace brivo::board {
namespace {

// A linear scan. The pointer points into the document's content and holds only until that content
// changes.
const BoardObject* findObject(const BoardDocument& doc, const QString& id)
{
    for (const BoardObject& o : doc.content().objects) {
        if (o.id() == id)
            return &o;
    }
    return nullptr;
}

void toast(ToolContext& ctx, const QString& text)
{
    emit ctx.doc.toast(text);
}

std::function<QString()> idMaker(ToolContext& ctx)
{
    // The lambda holds ctx by reference, so it must not be called once ctx is gone.
    return [&ctx] { return BoardDocument::nextId(ctx.now()); };
}

} // namespace

QStringList selectedIds(const BoardDocument& doc)
{
    const Selection& s = doc.state().selection;
    // A multi list takes precedence over selectedId.
    if (!s.multi.isEmpty())
        return s.multi;
    return s.selectedId ? QStringList{*s.selectedId} : QStringList{};
}

std::vector<BoardObject> selectedObjects(const BoardDocument& doc)
{
    const QStringList ids = selectedIds(doc);
    std::vector<BoardObject> out;
    if (ids.isEmpty())
        return out;
    // Results follow document order, not selection order, and skip locked objects even when their
    // ids are selected.
    const QSet<QString> wanted(ids.begin(), ids.end());
    for (const BoardObject& o : doc.content().objects) {
        if (!o.locked() && wanted.contains(o.id()))
            out.push_back(o);
    }
    return out;
}

void setSelectionIds(BoardDocument& doc, const QStringList& ids)
{
    QStringList kept;
    for (const QString& id : ids) {
        const BoardObject* o = findObject(doc, id);
        // Unknown, locked and repeated ids are dropped. {"a","a"} keeps one "a", which becomes
        // selectedId.
        if (o && !o->locked() && !kept.contains(id))
            kept << id;
    }
    Selection& s = doc.mutableState().selection;
    s = {};
    if (kept.size() == 1)
        s.selectedId = kept.first();
    else if (kept.size() > 1)
        s.multi = kept;
    doc.requestViewRender();
}

void clearSelection(BoardDocument& doc)
{
    setSelectionIds(doc, {});
}

std::optional<QRectF> selectionBox(ToolContext& ctx)
{
    return ctx.boxes.unionOf(selectedObjects(ctx.doc));
}

bool deleteSelection(ToolContext& ctx)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    QStringList ids;
    for (const BoardObject& o : objs)
        ids << o.id();
    ctx.doc.pushUndoSnapshot();
    ctx.doc.removeObjects(ids);
    // The selection is cleared so it never names removed ids.
    clearSelection(ctx.doc);
    return true;
}

bool duplicateSelection(ToolContext& ctx)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    // A single copy is offset by 26 in x and y; several are offset by 24.
    const double offset = objs.size() == 1 ? 26 : 24;
    std::vector<BoardObject> copies = cloneObjectsWithRemap(objs, offset, offset, idMaker(ctx));
    const int pages = ctx.doc.content().pageCount;
    QStringList ids;
    for (BoardObject& c : copies) {
        // The offset can push an image off the paper, so each copy is kept on it.
        c = keepImageOnPaper(c, pages);
        ids << c.id();
    }
    ctx.doc.pushUndoSnapshot();
    ctx.doc.addObjects(std::move(copies));
    // The copies become the selection in place of the originals.
    setSelectionIds(ctx.doc, ids);
    if (ids.size() > 1)
        toast(ctx, QStringLiteral("Đã nhân bản vùng chọn"));
    return true;
}

std::vector<BoardObject> reorderedList(const std::vector<BoardObject>& list, const QStringList& selected, LayerMove move)
{
    const QSet<QString> sel(selected.begin(), selected.end());
    const auto isSel = [&](const BoardObject& o) { return sel.contains(o.id()); };
    std::vector<BoardObject> out = list;
    switch (move) {
    case LayerMove::Front:
        // stable_partition keeps order within each side. [a, S, b, T] becomes [a, b, S, T] for
        // Front and [S, T, a, b] for Back.
        std::stable_partition(out.begin(), out.end(), [&](const BoardObject& o) { return !isSel(o); });
        break;
    case LayerMove::Back:
        std::stable_partition(out.begin(), out.end(), isSel);
        break;
    case LayerMove::Forward:
        // Walking from the end moves each selected object past at most one neighbour: [S, T, a]
        // gives [S, a, T], then [a, S, T]. A forward walk would carry S along with each swap.
        for (int i = int(out.size()) - 2; i >= 0; --i) {
            if (isSel(out[size_t(i)]) && !isSel(out[size_t(i) + 1]))
                std::swap(out[size_t(i)], out[size_t(i) + 1]);
        }
        break;
    case LayerMove::Backward:
        // The mirror case, walking from the start: [a, S, T] gives [S, a, T], then [S, T, a].
        for (size_t i = 1; i < out.size(); ++i) {
            if (isSel(out[i]) && !isSel(out[i - 1]))
                std::swap(out[i], out[i - 1]);
        }
        break;
    }
    return out;
}

bool reorderSelection(ToolContext& ctx, LayerMove move)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    QStringList ids;
    for (const BoardObject& o : objs)
        ids << o.id();
    ctx.doc.pushUndoSnapshot();
    ctx.doc.reorderObjects(reorderedList(ctx.doc.content().objects, ids, move));
    // Indexed by the LayerMove value, so the texts follow the enum's order.
    static const char* const kToasts[] = {"Đã đưa lên trên cùng", "Đã đưa lên một lớp", "Đã đưa xuống một lớp",
                                          "Đã đưa xuống dưới cùng"};
    toast(ctx, QString::fromUtf8(kToasts[int(move)]));
    return true;
}

bool lockSelection(ToolContext& ctx)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    std::vector<BoardObject> locked;
    for (const BoardObject& o : objs)
        locked.push_back(o.with(QStringLiteral("locked"), true));
    ctx.doc.pushUndoSnapshot();
    ctx.doc.replaceObjects(locked);
    // Locked objects cannot stay selected, since selectedObjects skips them.
    clearSelection(ctx.doc);
    toast(ctx, QStringLiteral("Đã khoá vị trí (bấm ổ khoá hoặc chuột phải để mở khoá)"));
    return true;
}

bool unlockObject(ToolContext& ctx, const QString& id)
{
    const BoardObject* o = findObject(ctx.doc, id);
    if (!o || !o->locked())
        return false;
    // The data is copied before the document changes, because `o` points into its content.
    JsonObject data = o->data();
    data.remove(u"locked");
    ctx.doc.pushUndoSnapshot();
    ctx.doc.replaceObject(BoardObject(std::move(data)));
    // Switches to the select tool before selecting, when the context has a switchTool callback.
    if (ctx.switchTool)
        ctx.switchTool(QStringLiteral("select"));
    setSelectionIds(ctx.doc, {id});
    toast(ctx, QStringLiteral("Đã mở khoá đối tượng"));
    return true;
}

// Unlocks every locked object in one undo entry and returns their count. When none is locked it
// returns 0 with no undo entry and no toast.
int unlockAllObjects(ToolContext& ctx)
{
    std::vector<BoardObject> changed;
    for (const BoardObject& o : ctx.doc.content().objects) {
        if (!o.locked())
            continue;
        JsonObject data = o.data();
        data.remove(u"locked");
        changed.emplace_back(std::move(data));
    }
    if (changed.empty())
        return 0;
    ctx.doc.pushUndoSnapshot();
    ctx.doc.replaceObjects(changed);
    toast(ctx, QStringLiteral("Đã mở khoá %1 đối tượng").arg(changed.size()));
    return int(changed.size());
}

bool alignSelection(ToolContext& ctx, Align how)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    const auto box = ctx.boxes.unionOf(objs);
    // Needs two unlocked objects and a union box.
    if (objs.size() < 2 || !box)
        return false;
    const int pages = ctx.doc.content().pageCount;
    std::vector<BoardObject> moved;
    for (const BoardObject& o : objs) {
        const auto b = ctx.boxes.get(o);
        // An object without a box stays where it is.
        if (!b)
            continue;
        double dx = 0, dy = 0;
        switch (how) {
        case Align::Left:
            // Each object moves by the gap between its edge or centre and the union's. With the
            // union's left at 100 and the object's at 140, dx = −40.
            dx = box->left() - b->left();
            break;
        case Align::CenterH:
            dx = box->center().x() - b->center().x();
            break;
        case Align::Right:
            dx = box->right() - b->right();
            break;
        case Align::Top:
            dy = box->top() - b->top();
            break;
        case Align::CenterV:
            dy = box->center().y() - b->center().y();
            break;
        case Align::Bottom:
            dy = box->bottom() - b->bottom();
            break;
        }
        // keepImageOnPaper can pull an image back, leaving it short of the aligned line.
        moved.push_back(keepImageOnPaper(moveObjectBy(o, dx, dy), pages));
    }
    ctx.doc.pushUndoSnapshot();
    ctx.doc.replaceObjects(moved);
    return true;
}

int selectAllOnPage(ToolContext& ctx, int page)
{
    // An object is picked when its box touches [top, top + kPageH], ends included, so one crossing
    // two pages is picked on both.
    const double top = getPageTopY(page), bottom = top + kPageH;
    QStringList ids;
    for (const BoardObject& o : ctx.doc.content().objects) {
        const auto b = ctx.boxes.get(o);
        // Locked objects are skipped here, since the selection is written directly below.
        if (!o.locked() && b && b->bottom() >= top && b->top() <= bottom)
            ids << o.id();
    }
    const QString tool = ctx.settings().tool;
    if (tool != u"select" && tool != u"lasso" && ctx.switchTool)
        ctx.switchTool(QStringLiteral("select"));
    // Several objects always form a group, so their frame moves and scales them together.
    ctx.doc.mutableState().selection = {};
    if (ids.size() == 1)
        ctx.doc.mutableState().selection.selectedId = ids.first();
    else
        ctx.doc.mutableState().selection.multi = ids;
    ctx.doc.requestViewRender();
    // The toast shows page numbers counted from 1.
    toast(ctx, ids.isEmpty() ? QStringLiteral("Trang %1 chưa có đối tượng nào").arg(page + 1)
                             : QStringLiteral("Đã chọn %1 đối tượng trên trang %2").arg(ids.size()).arg(page + 1));
    return int(ids.size());
}

bool nudgeSelection(ToolContext& ctx, double dx, double dy, qint64 nowMs)
{
    const std::vector<BoardObject> objs = selectedObjects(ctx.doc);
    if (objs.empty())
        return false;
    const int pages = ctx.doc.content().pageCount;
    std::vector<BoardObject> moved;
    for (const BoardObject& o : objs)
        moved.push_back(keepImageOnPaper(moveObjectBy(o, dx, dy), pages));
    // Unlike the other edits, this records undo through pushUndoForNudge with the time.
    ctx.doc.pushUndoForNudge(nowMs);
    ctx.doc.replaceObjects(moved);
    return true;
}

} // namespace brivo::board
