/*
 * Turns a press, drag and release into one stroke object. A press on a page fixes every field of
 * the stroke except its points and starts a StrokeCapture clamped to that page. Moves feed the
 * capture, or make a straight line while Shift is held, and the release hands the finished stroke
 * to finishStroke. While drawing, draft() rebuilds the preview only after the points have changed,
 * so repeated paints between moves reuse the same object.
 */
#include "board/tools/PenTool.h"

#include "board/edit/ToolContext.h"
#include "board/tools/StrokeFinish.h"

namespace brivo::board {

PenTool::PenTool(ToolContext& ctx, QString penId) : m_ctx(ctx), m_id(std::move(penId))
{
}

JsonObject PenTool::strokeFields() const
{
    const ToolSettings& s = m_ctx.settings();
    // The highlighter, fountain and calligraphy pens are always solid; only the highlighter uses
    // its own colour and an alpha.
    const bool highlighter = m_id == u"pen_highlighter";
    const bool solidOnly = highlighter || m_id == u"pen_fountain" || m_id == u"pen_calligraphy";
    JsonObject o;
    // The id is taken at the press, so the draft and the finished stroke share it.
    o.append(QStringLiteral("id"), BoardDocument::nextId(m_ctx.now()));
    o.append(QStringLiteral("type"), "stroke");
    o.append(QStringLiteral("nib"), m_id);
    o.append(QStringLiteral("color"), highlighter ? s.highlighterColor : s.color);
    o.append(QStringLiteral("lineWidth"), s.lineWidth);
    o.append(QStringLiteral("dashStyle"), solidOnly ? QStringLiteral("solid") : s.dashStyle);
    // penInput marks strokes whose pressure came from stylus dynamics.
    if (m_capture.dynamics())
        o.append(QStringLiteral("penInput"), true);
    if (highlighter)
        o.append(QStringLiteral("alpha"), s.highlighterAlpha);
    return o;
}

void PenTool::pointerDown(const PointerEvent& e)
{
    const auto page = pageRectAt(e.world, m_ctx.doc.content().pageCount);
    // A press off every page starts nothing: the state stays Idle, so the following moves and the
    // release are ignored.
    if (!page)
        return; // ink starts only on paper
    const ToolSettings& s = m_ctx.settings();
    StrokeCapture::Setup setup;
    setup.stylus = e.isPen();
    // Pressure and tilt are used only for a stylus with dynamics switched on; a mouse or a touch
    // gets pressure from speed instead.
    setup.dynamics = e.isPen() && s.stylusDynamics;
    setup.curve = s.stylusPressureCurve;
    setup.zoom = m_ctx.zoom;
    setup.page = page->rect;
    m_capture.start(e, setup);
    m_fields = strokeFields();
    m_draftStale = true;
    m_state = State::Drawing;
    m_ctx.doc.requestViewRender();
}

void PenTool::pointerMove(const PointerEvent& e)
{
    if (m_state != State::Drawing)
        return;
    bool changed = false;
    // Each Shift move replaces every point after the first with a single end point, so freehand
    // points dropped this way do not come back when Shift is released.
    if (e.modifiers & Qt::ShiftModifier) {
        m_capture.straightLine(e.world);
        changed = true;
    } else {
        changed = m_capture.add(e);
    }
    if (changed) {
        m_draftStale = true;
        m_ctx.doc.requestViewRender();
    }
}

void PenTool::pointerUp(const PointerEvent&)
{
    if (m_state != State::Drawing)
        return;
    m_state = State::Idle;
    // The state is reset before finishing, so busy() is already false while finishStroke runs.
    finishStroke(m_ctx, makeStroke(m_fields, m_capture.points()));
    m_draft = {};
}

void PenTool::cancel()
{
    if (m_state == State::Idle)
        return;
    m_state = State::Idle;
    m_draft = {};
    m_ctx.doc.requestViewRender();
}

const BoardObject* PenTool::draft() const
{
    if (m_state != State::Drawing)
        return nullptr;
    // m_draft and m_draftStale are mutable so that this const getter can cache the rebuilt
    // preview.
    if (m_draftStale) {
        m_draft = makeStroke(m_fields, m_capture.points());
        m_draftStale = false;
    }
    return &m_draft;
}

// Each captured point becomes an object with x, y and p; t is added only when the point has a
// time, and tl and ta only when both are present.
BoardObject makeStroke(const JsonObject& fields, const std::vector<CapturedPoint>& points)
{
    JsonArray pts;
    pts.reserve(points.size());
    for (const CapturedPoint& p : points) {
        JsonObject o;
        o.reserve(6);
        o.append(QStringLiteral("x"), p.x);
        o.append(QStringLiteral("y"), p.y);
        o.append(QStringLiteral("p"), p.p);
        if (p.t)
            o.append(QStringLiteral("t"), *p.t);
        if (p.tl && p.ta) {
            o.append(QStringLiteral("tl"), *p.tl);
            o.append(QStringLiteral("ta"), *p.ta);
        }
        pts.emplace_back(std::move(o));
    }
    // The fields are copied, so the same m_fields can build every draft and the final stroke.
    JsonObject o = fields;
    o.set(QStringLiteral("points"), JsonValue(std::move(pts)));
    return BoardObject(std::move(o));
}

} // namespace brivo::board
