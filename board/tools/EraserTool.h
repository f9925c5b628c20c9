// The eraser: cuts strokes (or removes them whole) and removes small objects, never pictures,
// figures, graphs or tables. Its radius is the same on screen at every zoom.
#pragma once

#include "board/spatial/SpatialIndex.h"
#include "board/tools/Tool.h"

#include <functional>
#include <optional>

namespace brivo::board {

struct ToolContext;

class EraserTool : public Tool {
public:
    explicit EraserTool(ToolContext& ctx);

    QString id() const override { return QStringLiteral("eraser"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_state == State::Erasing; }
    void hover(const PointerEvent& e) override;
    void leave() override;
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

    // The gesture removed or cut something (a barrel press that erased nothing may be a click).
    bool erasedAnything() const { return m_erased; }
    // Erases at one stored point; true when something changed.
    bool eraseAt(QPointF p);

private:
    enum class State { Idle, Erasing };

    double radius() const;
    bool eraseStrokes(QPointF p, double r);
    bool eraseSmallObject(QPointF p, double r);
    // The objects the index finds near the point that pass `keep`, in paint order.
    std::vector<const SpatialIndex::Item*> nearby(QPointF p, double r,
                                                  const std::function<bool(const SpatialIndex::Item&)>& keep);
    void beforeFirstChange();
    // Makes one change and notes the object it touched, as it was.
    void logged(const std::function<void()>& edit, const BoardObject& before, std::optional<QRectF> area = std::nullopt);

    ToolContext& m_ctx;
    SpatialIndex m_index; // boxes the eraser can reach objects by
    State m_state = State::Idle;
    QPointF m_last;
    bool m_erased = false;
    std::optional<QPointF> m_ring; // where the ring shows, stored coordinates
};

// A smooth-pen stroke without pressure, solid and without arrows: its ink is its points drawn
// with a round pen, so it never reaches beyond its selection box and a cut changes it locally.
bool isPlainStroke(const BoardObject& o);

} // namespace brivo::board
