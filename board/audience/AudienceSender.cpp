/*
 * Turns the teacher's board, read through AudienceSource, into messages on the channel's Main end.
 * Three timers pace it: a single-shot 16 ms frame timer for views, a single-shot settle timer for
 * boards, and a repeating 200 ms calculator poll. Request calls only mark or queue work.
 * frameTick, the timers and interactionEnded do the sending, and each checks m_on and m_frozen
 * first. The hello answer and the black toggle are the exceptions. A stroke being drawn goes out
 * in increments tracked by id, sent count and last point.
 */
#include "board/audience/AudienceSender.h"

namespace brivo::board {

bool sameContent(const NotebookContent& a, const NotebookContent& b)
{
    // Cheap fields are compared first. Objects are compared pairwise with sameAs, so the same
    // objects in another order count as different.
    if (a.paperTemplate != b.paperTemplate || a.pageCount != b.pageCount || a.bookmarks != b.bookmarks || a.pageRot != b.pageRot
        || a.objects.size() != b.objects.size())
        return false;
    for (size_t i = 0; i < a.objects.size(); ++i)
        if (!a.objects[i].sameAs(b.objects[i]))
            return false;
    return true;
}

AudienceSender::AudienceSender(AudienceSource& source, AudienceChannel& channel, QObject* parent)
    : QObject(parent), m_source(source), m_channel(channel)
{
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &AudienceSender::frameTick);
    m_boardTimer.setSingleShot(true);
    // The settle timer can fire after a freeze or stop started in between, so the state is checked
    // again here. The board is unforced, which skips an unchanged notebook.
    connect(&m_boardTimer, &QTimer::timeout, this, [this] {
        if (m_on && !m_frozen)
            sendBoard(false);
    });
    m_calcTimer.setInterval(kCalcPollMs);
    connect(&m_calcTimer, &QTimer::timeout, this, &AudienceSender::pollCalculators);
}

void AudienceSender::start()
{
    if (m_on)
        return;
    // Attaching before open means a hello arriving right away already reaches receive.
    m_channel.attach(AudienceChannel::End::Main, this, [this](const AudienceMessage& m) { receive(m); });
    m_channel.open();
    m_on = true;
    m_frozen = false;
    m_black = false;
    m_viewPending = false;
    m_contentInFrame = false;
    m_lastBoard.reset();
    m_lastView.reset();
    m_lastCalc.reset();
    resetStream();
    m_calcTimer.start();
}

void AudienceSender::stop()
{
    if (!m_on)
        return;
    // Close goes out before the channel closes; sends on a closed channel return false and would
    // be lost.
    m_channel.send(AudienceChannel::End::Main, AudienceMessage::close());
    m_channel.close();
    m_channel.detach(AudienceChannel::End::Main);
    m_on = false;
    m_viewPending = false;
    m_frameTimer.stop();
    m_boardTimer.stop();
    m_calcTimer.stop();
    // Clearing here releases the shared copy of the notebook held since the last board.
    m_lastBoard.reset(); // no old notebook kept alive
}

void AudienceSender::receive(const AudienceMessage& m)
{
    if (m.t != AudienceMessage::Type::Hello || !m_on)
        return;
    // A new audience window: everything again, even while frozen, and the stroke from its start.
    resetStream();
    sendBoard(true);
    sendView();
}

void AudienceSender::resetStream()
{
    m_streamId.clear();
    m_streamSent = 0;
    m_streamLast = JsonValue();
}

void AudienceSender::setFrozen(bool frozen)
{
    if (!m_on || frozen == m_frozen)
        return;
    m_frozen = frozen;
    // Freezing drops any queued view and pending board. Unfreezing sends both at once, forced, so
    // the students catch up in one step.
    if (frozen) {
        m_viewPending = false;
        m_frameTimer.stop();
        m_boardTimer.stop();
        return;
    }
    sendBoard(true);
    sendView();
}

void AudienceSender::setBlack(bool black)
{
    if (!m_on || black == m_black)
        return;
    m_black = black;
    if (!m_frozen) {
        sendView();
        return;
    }
    // Frozen: the students keep the picture they had, only covered or uncovered.
    AudienceView v = m_lastView ? *m_lastView : m_source.currentView();
    v.black = m_black;
    m_lastView = v;
    if (m_channel.send(AudienceChannel::End::Main, AudienceMessage::ofView(std::move(v))))
        ++m_viewsSent;
}

void AudienceSender::queueView()
{
    m_viewPending = true;
    // start restarts a running QTimer. requestView therefore returns while a view is pending, so
    // repeated requests never push the frame out past 16 ms.
    m_frameTimer.start();
}

void AudienceSender::requestView()
{
    if (!m_on || m_frozen || m_viewPending)
        return;
    queueView();
}

void AudienceSender::requestContent()
{
    if (!m_on || m_frozen)
        return;
    // The settle timer is started here or in frameTick and restarted on each change, so a burst of
    // edits yields one board 120 ms (700 ms with the pointer down) after the last.
    if (m_viewPending) {
        // One message per frame; the notebook's timer starts when the frame goes out.
        m_contentInFrame = true;
        return;
    }
    queueView();
    m_boardTimer.start(m_source.pointerActive() ? kBoardSettleDrawingMs : kBoardSettleMs);
}

void AudienceSender::frameTick()
{
    if (!m_viewPending || !m_on || m_frozen)
        return;
    if (m_contentInFrame)
        m_boardTimer.start(m_source.pointerActive() ? kBoardSettleDrawingMs : kBoardSettleMs);
    sendView();
}

void AudienceSender::interactionEnded()
{
    if (!m_on || m_frozen)
        return;
    m_boardTimer.stop();
    sendBoard(false);
    sendView();
}

void AudienceSender::pollCalculators()
{
    if (!m_on || m_frozen)
        return;
    AudienceCalc calc = m_source.calculators();
    // With nothing sent yet, only a non-empty set goes out. After that, any difference is sent,
    // including a set that became empty when the last calculator closed.
    if (m_lastCalc ? *m_lastCalc == calc : calc.items.empty())
        return;
    m_lastCalc = calc;
    m_channel.send(AudienceChannel::End::Main, AudienceMessage::ofCalc(std::move(calc)));
}

void AudienceSender::sendBoard(bool force)
{
    const NotebookContent& now = m_source.content();
    if (!force && m_lastBoard && sameContent(*m_lastBoard, now))
        return;
    // The copy is taken at send time, so later edits to the teacher's notebook do not reach this
    // board. It is remembered even when the send fails, so an unchanged notebook is not retried.
    auto content = std::make_shared<const NotebookContent>(now); // shares every object
    m_lastBoard = content;
    if (m_channel.send(AudienceChannel::End::Main, AudienceMessage::ofBoard(std::move(content))))
        ++m_boardsSent;
}

void AudienceSender::sendView()
{
    // Clearing the pending flags and stopping the frame timer here lets every send path (frame,
    // hello, unfreeze, gesture end) absorb a queued view.
    m_viewPending = false;
    m_contentInFrame = false;
    m_frameTimer.stop();
    AudienceView v = buildView();
    AudienceView geometry = v;
    geometry.dinc.reset();
    geometry.draft.reset();
    geometry.laser.clear();
    m_lastView = std::move(geometry);
    if (m_channel.send(AudienceChannel::End::Main, AudienceMessage::ofView(std::move(v))))
        ++m_viewsSent;
}

AudienceView AudienceSender::buildView()
{
    AudienceView v = m_source.currentView();
    v.scrollDir = QStringLiteral("vertical");
    v.slideX = 0;
    v.black = m_black;
    if (const BoardObject* d = m_source.drawing()) {
        if (d->type() == u"stroke") {
            const JsonValue points = d->value(u"points");
            const JsonArray& pts = points.array();
            const int count = int(pts.size());
            const QString id = d->id();
            if (id != m_streamId) {
                m_streamId = id;
                m_streamSent = 0;
            }
            // Example: 5 points sent, last pts[4]. If the stroke now has 8 points with pts[4]
            // unchanged, from is 5 and points 5 to 7 go out. If it shrank to 2 points, from
            // becomes 0.
            int from = m_streamSent;
            // A stroke that got shorter or whose last sent point moved (a straight line held
            // with Shift) starts again from its first point.
            if (from > count || (from > 0 && pts[size_t(from - 1)] != m_streamLast))
                from = 0;
            StrokeIncrement inc;
            inc.id = id;
            inc.from = from;
            inc.pts.assign(pts.begin() + from, pts.end());
            // Only a restart carries the stroke's other fields, with points taken out because they
            // travel in pts.
            if (from == 0) {
                JsonObject meta = d->data();
                meta.remove(u"points");
                inc.meta = std::move(meta);
            }
            m_streamSent = count;
            m_streamLast = count > 0 ? pts.back() : JsonValue();
            v.dinc = std::move(inc);
        } else {
            v.draft = *d;
        }
    }
    if (const std::vector<LaserTrail>* trails = m_source.laser()) {
        const double now = m_source.nowMs();
        for (const LaserTrail& t : *trails) {
            AudienceLaserTrail a;
            a.drawing = t.drawing;
            a.color = t.color;
            a.size = t.size;
            a.points.reserve(t.points.size());
            for (const LaserTrail::Point& p : t.points)
                a.points.push_back({p.pos.x(), p.pos.y(), now - p.t});
            v.laser.push_back(std::move(a));
        }
    }
    return v;
}

} // namespace brivo::board
