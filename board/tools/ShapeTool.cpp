/*
 * Drags out a dynamic shape from the catalog. The press stores the start point, and each move
 * rebuilds a draft shape with the id "draft". The release builds the final shape with a fresh id,
 * adds it after one undo snapshot, selects it, switches to the after-place tool when a switcher is
 * set, and shows a tip toast.
 */
#include "board/tools/ShapeTool.h"

#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "figures/dynamic/ShapeCatalog.h"
#include "figures/dynamic/ShapeFactory.h"

namespace brivo::board {

BoardObject ShapeTool::makeShape(QPointF end, bool square, const QString& id) const
{
    const ToolSettings& s = m_ctx.settings();
    // An unknown current subtype in the settings falls back to pyramid_quad_sa.
    const QString subtype =
        figures::findCatalogEntry(s.currentShapeSubtype) ? s.currentShapeSubtype : QStringLiteral("pyramid_quad_sa");
    const figures::CatalogEntry* entry = figures::findCatalogEntry(subtype);
    figures::ShapeOptions opts;
    opts.color = s.color;
    opts.lineWidth = s.lineWidth;
    opts.dashStyle = s.dashStyle;
    // Solid shapes follow the 3D label setting and flat shapes follow the 2D one.
    opts.showLabels = entry->solid ? s.auto3DLabels : s.auto2DLabels;
    // left/right keep the drag direction (segments and vectors point the way they were drawn).
    const QRectF box = figures::shapeDragBox(*m_start, end, square);
    return BoardObject(figures::createDynamicShape(id, subtype, box.left(), box.top(), box.right(), box.bottom(), opts));
}

void ShapeTool::pointerDown(const PointerEvent& e)
{
    m_start = e.world;
    m_draft = {};
}

void ShapeTool::pointerMove(const PointerEvent& e)
{
    if (!m_start)
        return;
    m_draft = makeShape(e.world, e.modifiers & Qt::ShiftModifier, QStringLiteral("draft"));
    m_ctx.doc.requestViewRender();
}

void ShapeTool::pointerUp(const PointerEvent& e)
{
    if (!m_start)
        return;
    // The release needs no earlier move, so a click without moving still places a shape.
    const BoardObject shape = makeShape(e.world, e.modifiers & Qt::ShiftModifier, BoardDocument::nextId(m_ctx.now()));
    // The start is reset before the document changes, so busy() is already false when the tool
    // switch runs.
    m_start.reset();
    m_draft = {};
    m_ctx.doc.pushUndoSnapshot();
    m_ctx.doc.addObject(shape);
    setSelectionIds(m_ctx.doc, {shape.id()});
    if (m_ctx.switchTool)
        m_ctx.switchTool(m_afterTool);
    emit m_ctx.doc.toast(QStringLiteral("Mẹo: Kéo các chấm xanh để chỉnh đỉnh, kéo ↻ hoặc nút cam 3D↻ để xoay hình!"));
}

void ShapeTool::cancel()
{
    if (!m_start)
        return;
    m_start.reset();
    m_draft = {};
    m_ctx.doc.requestViewRender();
}

} // namespace brivo::board
