#include "board/audience/AudienceChannel.h"

namespace brivo::board {

void AudienceChannel::attach(End end, QObject* context, Receiver receive)
{
    slot(end) = Slot{context, std::move(receive)};
}

void AudienceChannel::detach(End end)
{
    slot(end) = Slot{};
}

bool AudienceChannel::send(End from, AudienceMessage message)
{
    if (!m_open)
        return false;
    m_queue.push_back(Queued{from == End::Main ? End::Audience : End::Main, std::move(message)});
    // One posted call per message: posted calls run in the order they were posted.
    QMetaObject::invokeMethod(this, &AudienceChannel::deliverOne, Qt::QueuedConnection);
    return true;
}

void AudienceChannel::deliverOne()
{
    if (m_queue.empty())
        return;
    Queued q = std::move(m_queue.front());
    m_queue.pop_front();
    const Slot& s = slot(q.to);
    if (s.context && s.receive) {
        const Receiver receive = s.receive; // the receiver may detach itself
        receive(q.message);
    }
}

} // namespace brivo::board
