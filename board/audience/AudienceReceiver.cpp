#include "board/audience/AudienceReceiver.h"

#include "board/model/PageGeometry.h"
#include "board/model/Snapshot.h"

#include <algorithm>
#include <cmath>

namespace brivo::board {

bool AudienceView::hasUsableGeometry() const
{
    return std::isfinite(w) && std::isfinite(h) && std::isfinite(zoom) && w > 0 && h > 0 && zoom > 0 && std::isfinite(scrollY)
           && std::isfinite(panXOffset);
}

ViewTransform audienceTransform(const AudienceView& main, QSizeF size, double dpr)
{
    ViewTransform v;
    v.surface = size;
    v.dpr = dpr > 0 && std::isfinite(dpr) ? dpr : 1;
    const double W = size.width();
    const double H = size.height();
    if (!main.hasUsableGeometry() || !(W > 0) || !(H > 0)) {
        v.zoom = 1;
        v.pan = QPointF((W - kPageW) / 2, 0);
        return v;
    }
    const double k = std::min(W / main.w, H / main.h);
    const double zoom = main.zoom * k;
    const double panXOffset = main.panXOffset * k;
    const double centreY = main.scrollY + main.h / (2 * main.zoom);
    const double scrollY = centreY - H / (2 * zoom);
    // Sideways as the board places the page: centred while it fits, else shifted within limits.
    const double s = kPageW * zoom;
    double panX = (W - s) / 2;
    if (s > W - 24) {
        const double limit = std::min((s - W) / 2 + 32, std::max(0.0, (s - (W - 24)) * 0.8));
        panX += std::clamp(panXOffset, -limit, limit);
    }
    v.zoom = zoom;
    v.pan = QPointF(panX, -scrollY * zoom);
    return v;
}

AudienceReceiver::AudienceReceiver(AudienceChannel& channel, const Clock& clock, QObject* parent)
    : QObject(parent), m_channel(&channel), m_clock(clock), m_content(std::make_shared<const NotebookContent>())
{
    m_helloTimer.setInterval(kHelloRepeatMs);
    connect(&m_helloTimer, &QTimer::timeout, this, &AudienceReceiver::sayHello);
}

void AudienceReceiver::start()
{
    if (m_channel)
        m_channel->attach(AudienceChannel::End::Audience, this, [this](const AudienceMessage& m) { handle(m); });
    sayHello();
    m_helloTimer.start();
}

void AudienceReceiver::sayHello()
{
    if (m_showing) {
        m_helloTimer.stop();
        return;
    }
    ++m_hellos;
    if (m_channel) // a closed channel drops it: the next hello tries again
        m_channel->send(AudienceChannel::End::Audience, AudienceMessage::hello());
}

ViewTransform AudienceReceiver::transformFor(QSizeF size, double dpr) const
{
    return audienceTransform(m_main.value_or(AudienceView{}), size, dpr);
}

namespace {

// Points near the end that the pen engine may draw differently as the stroke grows (the
// tapered end): they are redrawn with the new ones.
constexpr int kGrowthTailPoints = 12;

bool sameGeometry(const AudienceView& a, const AudienceView& b)
{
    return a.w == b.w && a.h == b.h && a.zoom == b.zoom && a.scrollY == b.scrollY && a.panXOffset == b.panXOffset;
}

} // namespace

void AudienceReceiver::handle(const AudienceMessage& m)
{
    m_growth.reset();
    switch (m.t) {
    case AudienceMessage::Type::Hello:
        return; // only the teacher's window answers hellos
    case AudienceMessage::Type::Close:
        m_helloTimer.stop();
        emit closeRequested();
        return;
    case AudienceMessage::Type::Board:
        takeBoard(m);
        break;
    case AudienceMessage::Type::View:
        takeView(m.view);
        break;
    case AudienceMessage::Type::Calc:
        m_calc = m.calc;
        break;
    }
    emit changed();
}

void AudienceReceiver::takeBoard(const AudienceMessage& m)
{
    std::shared_ptr<const NotebookContent> content = m.board;
    if (!content) {
        std::optional<NotebookContent> read = parseSnapshot(m.boardText);
        if (!read)
            return; // text that does not read is ignored
        if (read->paperTemplate.isEmpty())
            read->paperTemplate = m_content->paperTemplate;
        content = std::make_shared<const NotebookContent>(std::move(*read));
    }
    m_content = std::move(content);
    ++m_generation;
    // The kept preview goes: the board holds the finished stroke. A stroke still being written
    // stays, or its first points would be lost: the teacher's side sends only new ones.
    const auto holds = [this](const QString& id) {
        const std::vector<BoardObject>& objects = m_content->objects;
        return std::any_of(objects.rbegin(), objects.rend(), [&](const BoardObject& o) { return o.id() == id; });
    };
    if (m_streamLive && !m_streamId.isEmpty() && !holds(m_streamId))
        return;
    m_preview = {};
    m_streamId.clear();
    m_streamPts.clear();
}

void AudienceReceiver::takeView(const AudienceView& v)
{
    m_showing = true;
    m_helloTimer.stop();
    // Only points appended to the same stroke, over the same view, with no laser and no cover.
    const bool growthOnly = v.dinc && v.dinc->id == m_streamId && v.dinc->from == int(m_streamPts.size()) && !v.dinc->pts.empty()
                            && v.laser.empty() && m_laser.empty() && !v.black && !m_black && m_main && v.hasUsableGeometry()
                            && sameGeometry(*m_main, v) && !m_content->geometry().anyRotated();
    m_streamLive = v.dinc.has_value();
    if (v.dinc) {
        const StrokeIncrement& inc = *v.dinc;
        if (inc.id != m_streamId) {
            m_streamId = inc.id;
            m_streamPts.clear();
            if (inc.meta) {
                m_streamMeta = *inc.meta;
            } else {
                m_streamMeta = JsonObject{{"id", inc.id},
                                          {"type", "stroke"},
                                          {"nib", "pen_smooth"},
                                          {"color", "#111827"},
                                          {"lineWidth", kDefaultStrokeWidth}};
            }
        }
        const size_t from = size_t(std::clamp(inc.from, 0, int(m_streamPts.size())));
        m_streamPts.resize(from);
        m_streamPts.insert(m_streamPts.end(), inc.pts.begin(), inc.pts.end());
        JsonObject o = m_streamMeta;
        o.set(QStringLiteral("points"), JsonValue(m_streamPts));
        m_preview = BoardObject(std::move(o));
        if (growthOnly) {
            double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
            const size_t first = from > size_t(kGrowthTailPoints) ? from - size_t(kGrowthTailPoints) : 0;
            for (size_t i = first; i < m_streamPts.size(); ++i) {
                const JsonObject& p = m_streamPts[i].object();
                const double x = p.value(u"x").toDouble(), y = p.value(u"y").toDouble();
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            const QRectF box(QPointF(left, top), QPointF(right, bottom));
            const double width = m_streamMeta.value(u"lineWidth").toDouble(kDefaultStrokeWidth);
            const double margin = 4 + 3 * (std::isfinite(width) ? std::clamp(width, 0.0, 200.0) : kDefaultStrokeWidth);
            if (std::isfinite(box.width()) && std::isfinite(box.height()))
                m_growth = box.adjusted(-margin, -margin, margin, margin);
        }
    } else if (v.draft) {
        m_streamId.clear();
        m_preview = *v.draft;
    }
    // Otherwise the kept preview stays until the next board replaces it.
    const double now = nowMs();
    m_laser.clear();
    for (const AudienceLaserTrail& t : v.laser) {
        LaserTrail trail;
        trail.drawing = t.drawing;
        trail.color = t.color.isEmpty() ? QStringLiteral("#ff1e56") : t.color;
        trail.size = t.size > 0 && std::isfinite(t.size) ? t.size : 1;
        trail.points.reserve(t.points.size());
        for (const AudienceLaserTrail::Point& p : t.points)
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.age))
                trail.points.push_back({QPointF(p.x, p.y), now - p.age});
        m_laser.push_back(std::move(trail));
    }
    m_black = v.black;
    // A view without usable sizes keeps the last good one.
    if (v.hasUsableGeometry()) {
        AudienceView geometry = v;
        geometry.dinc.reset();
        geometry.draft.reset();
        geometry.laser.clear();
        m_main = std::move(geometry);
    }
}

} // namespace brivo::board
