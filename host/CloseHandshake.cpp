/*
 * The first close request emits beforeClose and arms a single-shot fallback; confirmReady or the
 * timer then sets ready and emits closeNow.
 */
#include "host/CloseHandshake.h"

#include <QTimer>

namespace brivo::host {

CloseHandshake::CloseHandshake(CloseFlushState& state, int fallbackMs, QObject* parent)
    : QObject(parent), m_state(state), m_fallbackMs(fallbackMs)
{
}

bool CloseHandshake::closeRequested()
{
    if (m_state.ready.load())
        return true;
    if (m_state.closeRequested.exchange(true))
        return false;
    emit beforeClose();
    QTimer::singleShot(m_fallbackMs, this, [this] {
        // The exchange stops the timer from emitting closeNow again once ready is already set.
        if (!m_state.ready.exchange(true))
            emit closeNow();
    });
    return false;
}

void CloseHandshake::confirmReady()
{
    m_state.ready.store(true);
    emit closeNow();
}

} // namespace brivo::host
