/*
 * Builds and runs the canvas's right-click menu from the object found under the click. A locked
 * object gets unlock entries; an unlocked object is made the selection first, then gets copy,
 * duplicate, PNG copy, alignment when two or more are selected, layer order, lock and delete;
 * empty space gets paste, select-all-on-page, page PNG copy and unlock-all. Each entry runs its
 * action through the canvas or the tool context when chosen.
 */
#include "board/ui/CanvasMenu.h"

#include "board/edit/HitTest.h"
#include "board/edit/SelectionOps.h"
#include "board/ui/BoardCanvas.h"

#include <QMenu>

namespace brivo::board {
namespace {

void addItem(QMenu& menu, const QString& text, const QString& keys, std::function<void()> fn)
{
    // A tab before the key text makes QMenu show the shortcut in its right-hand column.
    QAction* a = menu.addAction(keys.isEmpty() ? text : text + u'\t' + keys);
    // The menu is the connection's context object, so the connection is dropped when the menu is
    // destroyed.
    QObject::connect(a, &QAction::triggered, &menu, std::move(fn));
}

int lockedCount(const BoardDocument& doc)
{
    int n = 0;
    for (const BoardObject& o : doc.content().objects)
        n += o.locked();
    return n;
}

} // namespace

void showCanvasMenu(BoardCanvas& canvas, QPoint globalPos, QPointF world)
{
    ToolContext& ctx = canvas.toolContext();
    BoardDocument& doc = ctx.doc;
    QMenu menu(&canvas);
    menu.setObjectName(QStringLiteral("canvasCtxMenu"));
    const auto& objects = doc.content().objects;
    // A negative result means no object lies under the click.
    const int hit = findTopObjectAt(objects, world, ctx.zoom, true, ctx.boxes);
    const int locked = lockedCount(doc);
    // Locked objects offer only unlocking, so they cannot be moved, reordered or deleted from
    // here.
    if (hit >= 0 && objects[size_t(hit)].locked()) {
        const QString id = objects[size_t(hit)].id();
        addItem(menu, QStringLiteral("Mở khoá đối tượng"), {}, [&ctx, id] { unlockObject(ctx, id); });
        // Unlock all is offered only when another locked object exists besides this one.
        if (locked > 1)
            addItem(menu, QStringLiteral("Mở khoá tất cả (%1)").arg(locked), {}, [&ctx] { unlockAllObjects(ctx); });
    } else if (hit >= 0) {
        const QString id = objects[size_t(hit)].id();
        // Right-clicking an unselected object replaces the selection with it, so every entry below
        // acts on that object.
        if (!selectedIds(doc).contains(id)) {
            const QString tool = doc.state().tools.tool;
            // Select and lasso keep their tool; any other tool switches to select so the selection
            // is shown.
            if (tool != u"select" && tool != u"lasso")
                canvas.setTool(QStringLiteral("select"));
            setSelectionIds(doc, {id});
        }
        addItem(menu, QStringLiteral("Sao chép"), QStringLiteral("Ctrl+C"), [&canvas] { canvas.copySelection(); });
        addItem(menu, QStringLiteral("Nhân bản"), QStringLiteral("Ctrl+D"), [&ctx] { duplicateSelection(ctx); });
        addItem(menu, QStringLiteral("Chép ảnh PNG"), QStringLiteral("Ctrl+Shift+C"), [&canvas] { canvas.copyAsPng(); });
        if (selectedIds(doc).size() >= 2) {
            QMenu* align = menu.addMenu(QStringLiteral("Căn thẳng hàng"));
            const std::pair<const char*, Align> aligns[] = {{"Căn trái", Align::Left},        {"Căn giữa ngang", Align::CenterH},
                                                            {"Căn phải", Align::Right},       {"Căn trên", Align::Top},
                                                            {"Căn giữa dọc", Align::CenterV}, {"Căn dưới", Align::Bottom}};
            for (const auto& [text, how] : aligns) {
                // The binding is copied into a plain local so the lambda captures an ordinary
                // value.
                const Align a = how;
                QObject::connect(align->addAction(QString::fromUtf8(text)), &QAction::triggered, &menu,
                                 [&ctx, a] { alignSelection(ctx, a); });
            }
        }
        menu.addSeparator();
        addItem(menu, QStringLiteral("Đưa lên trên cùng"), QStringLiteral("Ctrl+Shift+]"),
                [&ctx] { reorderSelection(ctx, LayerMove::Front); });
        addItem(menu, QStringLiteral("Đưa lên một lớp"), QStringLiteral("Ctrl+]"),
                [&ctx] { reorderSelection(ctx, LayerMove::Forward); });
        addItem(menu, QStringLiteral("Đưa xuống một lớp"), QStringLiteral("Ctrl+["),
                [&ctx] { reorderSelection(ctx, LayerMove::Backward); });
        addItem(menu, QStringLiteral("Đưa xuống dưới cùng"), QStringLiteral("Ctrl+Shift+["),
                [&ctx] { reorderSelection(ctx, LayerMove::Back); });
        menu.addSeparator();
        addItem(menu, QStringLiteral("Khoá vị trí"), QStringLiteral("Ctrl+Shift+L"), [&ctx] { lockSelection(ctx); });
        addItem(menu, QStringLiteral("Xoá"), QStringLiteral("Del"), [&ctx] { deleteSelection(ctx); });
    } else {
        // Paste appears only when the clipboard holds something.
        if (!canvas.clipboard().isEmpty()) {
            addItem(menu, QStringLiteral("Dán tại đây"), QStringLiteral("Ctrl+V"),
                    [&canvas, &ctx, world] { canvas.clipboard().pasteObjects(ctx, world, canvas.visibleSpan()); });
        }
        addItem(menu, QStringLiteral("Chọn tất cả trang này"), QStringLiteral("Ctrl+A"),
                [&canvas, &ctx] { selectAllOnPage(ctx, canvas.currentPageIndex()); });
        addItem(menu, QStringLiteral("Chép trang thành PNG"), QStringLiteral("Ctrl+Shift+C"), [&canvas] { canvas.copyAsPng(); });
        if (locked > 0)
            addItem(menu, QStringLiteral("Mở khoá tất cả"), {}, [&ctx] { unlockAllObjects(ctx); });
    }
    // exec blocks until the menu closes, so the references captured by the entries stay valid
    // while they can run.
    menu.exec(globalPos);
}

} // namespace brivo::board
