/*
 * Lets the lasso either drag the current group or draw a new selection path. A press first tries
 * the group frame of the current selection; otherwise it clears the multi-selection and starts a
 * path in display coordinates. Moves either feed GroupDrag or grow the path, and in rectangle mode
 * they rebuild it as the rectangle from the press. Release either finishes the drag or selects the
 * unlocked objects the path encloses as a multi-selection. The quick box rejection and the
 * containment rule are free functions, so they work on boxes in display space.
 */
#include "board/tools/select/LassoTool.h"

#include "board/edit/SelectionHandles.h"
#include "board/edit/SelectionOps.h"
#include "board/edit/ToolContext.h"
#include "board/pens/StrokeData.h"
#include "board/tools/select/SelectTool.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace brivo::board {
namespace {
constexpr double kPathStepPx = 3;
constexpr double kMinPathBox = 6;
constexpr double kStrokeShare = 0.6;
constexpr size_t kStrokeSamples = 40;
} // namespace

std::optional<QRectF> displayBoxOf(const QRectF& box, const PageGeometry& geo)
{
    // Without a turned page, display and stored coordinates agree.
    if (!geo.anyRotated())
        return box;
    // A box crossing pages while some page is turned gets no display box, so the caller runs the
    // full test.
    if (pageIdxAtY(box.top()) != pageIdxAtY(box.bottom()))
        return std::nullopt;
    // Quarter turns map a box on one page onto a box.
    return QRectF(geo.toDisplay(box.topLeft()), geo.toDisplay(box.bottomRight())).normalized();
}

bool lassoContains(const QPolygonF& path, const BoardObject& obj, const QRectF& box, const PageGeometry& geo)
{
    // Objects other than strokes count as inside by the display position of their box centre
    // alone.
    if (obj.type() != u"stroke")
        return path.containsPoint(geo.toDisplay(box.center()), Qt::OddEvenFill);
    const StrokeData s = readStroke(obj);
    if (s.points.empty())
        return false;
    // Samples about 40 points. With 100 points the step is 2, so 50 are sampled and 30 must be
    // inside; a stroke with fewer than 80 points is sampled in full.
    const size_t step = std::max<size_t>(1, s.points.size() / kStrokeSamples);
    size_t sampled = 0, inside = 0;
    for (size_t i = 0; i < s.points.size(); i += step) {
        ++sampled;
        if (path.containsPoint(geo.toDisplay(s.points[i].pos()), Qt::OddEvenFill))
            ++inside;
    }
    return double(inside) >= kStrokeShare * double(sampled);
}

bool LassoTool::pressGroup(const PointerEvent& e)
{
    const auto frame = groupFrameOf(m_ctx);
    if (!frame)
        return false;
    const HandlePick pick = frame->pick(e.world);
    switch (pick.hit) {
    case HandleHit::None:
        return false;
    case HandleHit::Delete:
        deleteSelection(m_ctx);
        return true;
    case HandleHit::Duplicate:
        duplicateSelection(m_ctx);
        return true;
    case HandleHit::Rotate:
        m_drag.startRotate(e.world, frame->box.center(), 0);
        m_state = State::GroupDragging;
        return true;
    case HandleHit::Corner:
        // The scale anchor is the corner two places on in the frame's corner list from the one
        // grabbed.
        m_drag.startScale(e.world, frame->corners()[size_t((pick.corner + 2) % 4)]);
        m_state = State::GroupDragging;
        return true;
    case HandleHit::Inside:
        // With Alt the move copies the selection first.
        m_drag.startMove(e.world, e.modifiers & Qt::AltModifier);
        m_state = State::GroupDragging;
        return true;
    }
    return false;
}

void LassoTool::pointerDown(const PointerEvent& e)
{
    m_press = e.world;
    m_pressDisplay = e.display;
    if (pressGroup(e))
        return;
    // A press away from the frame drops the multi-selection before drawing starts.
    m_ctx.doc.mutableState().selection.multi.clear();
    m_path = QPolygonF{e.display};
    m_state = State::Drawing;
    m_ctx.doc.requestViewRender();
}

void LassoTool::pointerMove(const PointerEvent& e)
{
    switch (m_state) {
    case State::Idle:
        return;
    case State::GroupDragging:
        m_drag.move(e.world, e.modifiers & Qt::ShiftModifier);
        return;
    case State::Drawing:
        if (m_ctx.settings().lassoMode == u"rect") {
            const QRectF r = QRectF(m_pressDisplay, e.display).normalized();
            m_path = QPolygonF{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        } else if (QLineF(m_path.last(), e.display).length() > kPathStepPx / m_ctx.zoom) {
            m_path << e.display;
        }
        m_ctx.doc.requestViewRender();
        return;
    }
}

void LassoTool::selectInside()
{
    const QRectF pathBox = m_path.boundingRect();
    // A path with fewer than 3 vertices, or a box of 6 or less in either direction, selects
    // nothing.
    if (m_path.size() < 3 || pathBox.width() <= kMinPathBox || pathBox.height() <= kMinPathBox)
        return;
    const PageGeometry geo = m_ctx.doc.geometry();
    QStringList ids;
    for (const BoardObject& o : m_ctx.doc.content().objects) {
        if (o.locked())
            continue;
        const auto box = m_ctx.boxes.get(o);
        if (!box)
            continue;
        const auto shown = displayBoxOf(*box, geo);
        // Skips objects whose display box, grown by 1, misses the path's bounding box; objects
        // without a display box go on to the full test.
        if (shown && !pathBox.intersects(shown->adjusted(-1, -1, 1, 1)))
            continue;
        if (lassoContains(m_path, o, *box, geo))
            ids << o.id();
    }
    if (ids.isEmpty())
        return;
    // A lasso choice is always a group, so its frame offers move, scale, delete and duplicate.
    m_ctx.doc.mutableState().selection = {};
    m_ctx.doc.mutableState().selection.multi = ids;
    emit m_ctx.doc.toast(QStringLiteral("Đã chọn %1 mục: kéo để di chuyển, kéo góc để phóng to / thu nhỏ, "
                                        "bấm màu / nét để đổi kiểu")
                             .arg(ids.size()));
}

void LassoTool::pointerUp(const PointerEvent&)
{
    // The state is read, then set to Idle before the drag or selection work runs.
    const State state = m_state;
    m_state = State::Idle;
    if (state == State::GroupDragging) {
        // Unlike the select tool, a click inside the frame with no drag leaves the selection as it
        // is.
        m_drag.finish();
    } else if (state == State::Drawing) {
        selectInside();
        m_path.clear();
    }
    m_ctx.doc.requestViewRender();
}

void LassoTool::cancel()
{
    // Changes already made during the drag stay in the document, together with the undo entry
    // committed for them.
    if (m_state == State::GroupDragging)
        m_drag.finish();
    m_state = State::Idle;
    m_path.clear();
    m_ctx.doc.requestViewRender();
}

void LassoTool::paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const
{
    // The selection frame is painted in every state, without lock badges.
    paintSelection(p, m_ctx, view, geo, false);
    if (m_state != State::Drawing || m_path.size() < 2)
        return;
    QPolygonF poly;
    for (QPointF d : m_path)
        poly << view.toView(d);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x02, 0x84, 0xc7), 1.5);
    // Dash lengths are in pen-width units; dividing by 1.5 gives 6-pixel dashes and 5-pixel gaps.
    pen.setDashPattern({6 / 1.5, 5 / 1.5});
    p.setPen(pen);
    p.setBrush(QColor(2, 132, 199, 20));
    p.drawPolygon(poly);
    p.restore();
}

} // namespace brivo::board
