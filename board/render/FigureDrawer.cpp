/*
 * Draws figure objects. The record's corner fields give a box, the code text is compiled through a
 * FigureCache keyed by that text, and the compiled figure is rendered into the box under a clip,
 * with an angle, pitch and zoom read from the record. The cache is the shared one from the render
 * context when there is one; otherwise a throwaway cache is used, so the code is compiled again on
 * every draw.
 */
#include "board/render/FigureDrawer.h"

#include "board/render/RenderCaches.h"
#include "figures/language/FigureCompiler.h"
#include "figures/view/FigureRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

constexpr double kMinPitch = -1.5;
constexpr double kMaxPitch = 1.56;
constexpr double kMaxBoxSide = 20000; // world units; a box beyond this is not a figure on a page

double finiteOr(const JsonValue& v, double fallback)
{
    const double d = v.toDouble(fallback);
    return std::isfinite(d) ? d : fallback;
}

} // namespace

std::shared_ptr<const figures::CompiledFigure> FigureCache::get(const QString& code)
{
    if (auto it = m_items.constFind(code); it != m_items.constEnd())
        return *it;
    // At capacity every entry is dropped before the insert, so the 61st distinct code leaves a
    // cache of one. Callers that hold earlier figures keep them through their shared pointers.
    if (m_items.size() >= kCapacity)
        m_items.clear();
    auto fig = std::make_shared<const figures::CompiledFigure>(figures::compileFigureCode(code));
    m_items.insert(code, fig);
    return fig;
}

void drawFigureObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx)
{
    const double x1 = finiteOr(obj.value(u"x1"), NAN), y1 = finiteOr(obj.value(u"y1"), NAN);
    const double x2 = finiteOr(obj.value(u"x2"), NAN), y2 = finiteOr(obj.value(u"y2"), NAN);
    if (!std::isfinite(x1 + y1 + x2 + y2))
        return;
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (box.width() > kMaxBoxSide || box.height() > kMaxBoxSide)
        return;
    const QString code = obj.value(u"code").toString();
    FigureCache local;
    FigureCache& cache = ctx.caches ? ctx.caches->figures : local;
    const auto fig = cache.get(code);

    figures::FigureViewState view;
    view.mode3 = obj.value(u"mode3") != JsonValue(false); // only an explicit false is flat
    view.th = finiteOr(obj.value(u"th"), -0.45);
    view.ph = std::clamp(finiteOr(obj.value(u"ph"), 0.32), kMinPitch, kMaxPitch);
    view.zoom = std::clamp(finiteOr(obj.value(u"figZoom"), 1), 0.05, 20.0);
    const figures::FigurePalette palette = ctx.darkPaper ? figures::FigurePalette::dark() : figures::FigurePalette{};
    p.save();
    // IntersectClip keeps any clip the caller already set, and restore() removes the box clip
    // afterwards.
    p.setClipRect(box, Qt::IntersectClip);
    figures::renderCompiledFigure(p, *fig, view, box, palette);
    p.restore();
}

} // namespace brivo::board
