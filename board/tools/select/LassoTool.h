// The lasso: a free or rectangular path selects what it encloses; the group frame of the
// selection moves, scales, deletes and duplicates it.
#pragma once

#include "board/tools/Tool.h"
#include "board/tools/select/GroupDrag.h"

#include <QPolygonF>

#include <optional>

namespace brivo::board {

struct ToolContext;

class LassoTool : public Tool {
public:
    explicit LassoTool(ToolContext& ctx) : m_ctx(ctx), m_drag(ctx) {}

    QString id() const override { return QStringLiteral("lasso"); }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void cancel() override;
    bool busy() const override { return m_state != State::Idle; }
    bool blocksWheel() const override { return m_state == State::Drawing; }
    void paintOverlay(QPainter& p, const ViewTransform& view, const PageGeometry& geo) const override;

private:
    enum class State { Idle, Drawing, GroupDragging };

    bool pressGroup(const PointerEvent& e);
    void selectInside();

    ToolContext& m_ctx;
    GroupDrag m_drag;
    State m_state = State::Idle;
    QPolygonF m_path; // display coordinates, so it may cross turned pages
    QPointF m_press;
    QPointF m_pressDisplay;
};

// A stroke is inside when at least 60 % of its sampled points are (even-odd rule); any other
// object when its box centre is. The path is in display coordinates: objects are seen where
// their pages show them.
bool lassoContains(const QPolygonF& displayPath, const BoardObject& obj, const QRectF& box, const PageGeometry& geo);

// Where an object's box shows, for a quick rejection; none when it cannot be bounded cheaply
// (a box crossing pages while some page is turned).
std::optional<QRectF> displayBoxOf(const QRectF& box, const PageGeometry& geo);

} // namespace brivo::board
