// The channel between the teacher's window and the audience window: messages handed over in
// order on the interface thread, each delivered a moment after it was sent, never inside
// send(). A closed channel drops what is sent; an end whose receiver is gone drops what
// reaches it. Nothing accumulates: boards and views are whole states.
#pragma once

#include "board/audience/AudienceMessage.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

namespace brivo::board {

class AudienceChannel : public QObject {
    Q_OBJECT
public:
    enum class End { Main, Audience };
    using Receiver = std::function<void(const AudienceMessage&)>;

    using QObject::QObject;

    // The receiver of one end; it is dropped when `context` is destroyed.
    void attach(End end, QObject* context, Receiver receive);
    void detach(End end);

    void open() { m_open = true; }
    // Stops further sends; messages already sent are still delivered.
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

    // Sends to the other end. False (and nothing sent) when the channel is closed.
    bool send(End from, AudienceMessage message);

private:
    struct Slot {
        QPointer<QObject> context;
        Receiver receive;
    };
    struct Queued {
        End to;
        AudienceMessage message;
    };
    void deliverOne();
    Slot& slot(End end) { return end == End::Main ? m_main : m_audience; }

    Slot m_main;
    Slot m_audience;
    std::deque<Queued> m_queue;
    bool m_open = false;
};

} // namespace brivo::board
