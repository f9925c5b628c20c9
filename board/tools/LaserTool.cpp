/*
 * Records laser-pointer trails in the context's shared trail list. A press opens a new trail, each
 * move appends a point, and a release or cancel marks the trail as no longer drawing. Points are
 * stored in display coordinates with their time. Every change only asks the view to re-render; no
 * document object is touched.
 */
#include "board/tools/LaserTool.h"

#include "board/edit/ToolContext.h"

#include <cmath>

namespace brivo::board {
namespace {
// Limits on how many trails are kept and how many points each trail holds; when a limit is
// reached, the oldest entry is dropped first.
constexpr size_t kMaxTrails = 64;
constexpr size_t kMaxTrailPoints = 20000;
} // namespace

void LaserTool::pointerDown(const PointerEvent& e)
{
    auto& trails = m_ctx.laserTrails;
    // At 64 trails the oldest is erased before the new one is added, so the list never holds more
    // than 64.
    if (trails.size() >= kMaxTrails)
        trails.erase(trails.begin());
    LaserTrail trail;
    trail.color = m_ctx.settings().laserColor;
    const double size = m_ctx.settings().laserSize;
    // A non-finite or non-positive size falls back to 1, and larger sizes are capped at 10.
    trail.size = std::isfinite(size) && size > 0 ? std::min(size, 10.0) : 1;
    trail.drawing = true;
    trails.push_back(std::move(trail));
    m_drawing = true;
    addPoint(e);
}

void LaserTool::pointerMove(const PointerEvent& e)
{
    if (m_drawing)
        addPoint(e);
}

void LaserTool::pointerUp(const PointerEvent&)
{
    cancel();
}

void LaserTool::cancel()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    if (!m_ctx.laserTrails.empty())
        m_ctx.laserTrails.back().drawing = false; // it fades from now on
    m_ctx.doc.requestViewRender();
}

void LaserTool::addPoint(const PointerEvent& e)
{
    // With no trail there is nothing to extend.
    if (m_ctx.laserTrails.empty())
        return;
    LaserTrail& trail = m_ctx.laserTrails.back();
    if (trail.points.size() >= kMaxTrailPoints)
        trail.points.erase(trail.points.begin());
    // Points are kept in display coordinates, so the trail follows the pages as they are shown.
    trail.points.push_back({m_ctx.doc.geometry().toDisplay(e.world), double(e.timeMs)});
    m_ctx.doc.requestViewRender();
}

} // namespace brivo::board
