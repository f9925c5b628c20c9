/*
 * Decides what a double tap does, in order. In the select role, an image with optics data opens
 * the optics editor. Then the picture rule of selectImageOnDoubleTap applies. Then the kind of the
 * topmost object picks an editor from a table, with figures, graphs and tables selected first. A
 * tap on empty board either reports a locked object or, in the select role on a page, clears the
 * selection and opens a new text box. False means nothing took the tap.
 */
#include "board/input/DoubleTapRules.h"

#include "board/edit/HitTest.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/input/DoubleTapImage.h"
#include "board/model/PageGeometry.h"

namespace brivo::board {
namespace {
constexpr double kImageTapTolerance = 2;

const BoardObject* opticsImageAt(ToolContext& ctx, QPointF p)
{
    const auto& objects = ctx.doc.content().objects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        // The topmost hit image decides: if it has no optics object, the search stops with null
        // instead of looking at images below it.
        if (it->type() == u"image" && !it->locked() && hitTestObject(*it, p, kImageTapTolerance, ctx.boxes))
            return it->value(u"optics").isObject() ? &*it : nullptr;
    }
    return nullptr;
}

// Opening an editor by the kind of the object under the tap; `select` picks it first.
struct KindRule {
    QStringView kind;
    bool select;
    void (*open)(const DoubleTapEditors&, const QString& id, QPointF at);
};

// An unset editor is skipped without error, and the caller still reports the tap as handled.
template <typename F, typename... A> void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

// Points, angle marks and text open their editor without changing the selection; any kind not
// listed makes runDoubleTap return false.
const KindRule kKindRules[] = {
    {u"figure", true, [](const DoubleTapEditors& ed, const QString& id, QPointF) { call(ed.figureStudio, id); }},
    {u"graph", true, [](const DoubleTapEditors& ed, const QString& id, QPointF) { call(ed.graphDrawer, id); }},
    {u"table", true, [](const DoubleTapEditors& ed, const QString& id, QPointF at) { call(ed.tableCell, id, at); }},
    {u"point", false, [](const DoubleTapEditors& ed, const QString& id, QPointF) { call(ed.renamePoint, id); }},
    {u"angle_mark", false, [](const DoubleTapEditors& ed, const QString& id, QPointF) { call(ed.cycleAngleMark, id); }},
    {u"text", false, [](const DoubleTapEditors& ed, const QString& id, QPointF) { call(ed.editText, id); }},
};

bool emptySpot(ToolContext& ctx, const PointerEvent& e, bool selectRole)
{
    const auto& objects = ctx.doc.content().objects;
    // Reached only after the search with false found nothing; a hit when searching with true shows
    // the lock toast and consumes the tap.
    if (findTopObjectAt(objects, e.world, ctx.zoom, true, ctx.boxes) >= 0) {
        emit ctx.doc.toast(QStringLiteral("Đối tượng đang khoá (bấm ổ khoá hoặc chuột phải để mở khoá)"));
        return true;
    }
    // A new text box needs the select role and a point inside one of the pages.
    if (!selectRole || !pageRectAt(e.world, ctx.doc.content().pageCount))
        return false;
    clearSelection(ctx.doc);
    call(ctx.editors.newText, e.world);
    return true;
}

} // namespace

bool runDoubleTap(ToolContext& ctx, const PointerEvent& e, bool selectRole)
{
    // Optics comes first and only in the select role; with no optics editor set, the tap falls
    // through to selecting the image.
    if (selectRole) {
        if (const BoardObject* img = opticsImageAt(ctx, e.world); img && ctx.editors.optics) {
            ctx.editors.optics(img->id());
            return true;
        }
    }
    if (selectImageOnDoubleTap(ctx, e, selectRole))
        return true;
    const auto& objects = ctx.doc.content().objects;
    const int top = findTopObjectAt(objects, e.world, ctx.zoom, false, ctx.boxes);
    if (top < 0)
        return emptySpot(ctx, e, selectRole);
    const BoardObject obj = objects[size_t(top)];
    const QString kind = obj.type();
    // The first rule whose kind matches opens its editor and ends the search.
    for (const KindRule& rule : kKindRules) {
        if (rule.kind != kind)
            continue;
        if (rule.select)
            setSelectionIds(ctx.doc, {obj.id()});
        rule.open(ctx.editors, obj.id(), e.world);
        return true;
    }
    return false;
}

} // namespace brivo::board
