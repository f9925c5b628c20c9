// The teacher's side of audience mode: what goes to the audience window and when. Views
// go out once per frame of the teacher's window, the notebook once changes settle (120 ms,
// 700 ms while the pointer is down) and only when it differs from the last one sent, the
// open calculators five times a second when they changed. Frozen sends nothing but the
// answer to a hello and the black toggles. Building a message never serialises the notebook:
// a board shares the notebook's immutable objects.
#pragma once

#include "board/audience/AudienceChannel.h"
#include "board/render/LaserTrail.h"

#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace brivo::board {

// What the sender reads of the teacher's board.
class AudienceSource {
public:
    virtual ~AudienceSource() = default;
    virtual const NotebookContent& content() const = 0;
    // w, h, zoom, scrollY, panXOffset and curPage of the teacher's view.
    virtual AudienceView currentView() = 0;
    // The object being drawn (a pen stroke, a line or shape), null when none.
    virtual const BoardObject* drawing() = 0;
    virtual const std::vector<LaserTrail>* laser() = 0;
    virtual double nowMs() = 0;
    virtual bool pointerActive() = 0;
    // The open calculators; empty when none is open.
    virtual AudienceCalc calculators() { return {}; }
};

class AudienceSender : public QObject {
    Q_OBJECT
public:
    static constexpr int kBoardSettleMs = 120;
    static constexpr int kBoardSettleDrawingMs = 700;
    static constexpr int kCalcPollMs = 200;
    // A view waits for the teacher's next frame, at most this long.
    static constexpr int kFrameMs = 16;

    AudienceSender(AudienceSource& source, AudienceChannel& channel, QObject* parent = nullptr);

    // Opens the channel: on, not frozen, not black, nothing sent yet.
    void start();
    // Sends close and closes the channel.
    void stop();
    bool isOn() const { return m_on; }
    bool frozen() const { return m_frozen; }
    bool black() const { return m_black; }
    void setFrozen(bool frozen);
    void setBlack(bool black);

    // The teacher's view needs drawing (scroll, zoom, hover, laser, a stroke growing).
    void requestView();
    // The notebook changed.
    void requestContent();
    // The teacher's window drew a frame: a pending view goes out now.
    void frameTick();
    // A pointer gesture ended: the notebook (when it changed) and a view go out now.
    void interactionEnded();
    void pollCalculators();

    bool viewPending() const { return m_viewPending; }
    int boardsSent() const { return m_boardsSent; }
    int viewsSent() const { return m_viewsSent; }

private:
    void receive(const AudienceMessage& m);
    void sendView();
    void sendBoard(bool force);
    AudienceView buildView();
    void queueView();
    void resetStream();

    AudienceSource& m_source;
    AudienceChannel& m_channel;
    QTimer m_frameTimer;
    QTimer m_boardTimer;
    QTimer m_calcTimer;
    bool m_on = false;
    bool m_frozen = false;
    bool m_black = false;
    bool m_viewPending = false;
    bool m_contentInFrame = false;
    std::shared_ptr<const NotebookContent> m_lastBoard;
    std::optional<AudienceView> m_lastView; // geometry of the last view sent
    std::optional<AudienceCalc> m_lastCalc;
    QString m_streamId; // the stroke being streamed
    int m_streamSent = 0;
    JsonValue m_streamLast; // the last point sent, to notice a stroke that was redrawn
    int m_boardsSent = 0;
    int m_viewsSent = 0;
};

// Same paper, pages, bookmarks, rotations and the very same objects in the same order.
bool sameContent(const NotebookContent& a, const NotebookContent& b);

} // namespace brivo::board
