// Holds the main window's close until the interface has flushed its notebook: the first
// request raises "before-close" and starts a fallback timer; the interface's confirmation
// or the timer, whichever comes first, lets the close through.
//
// The fallback is a timer on the GUI thread: Qt windows can only be closed from that thread.
// It therefore fires for an interface that never answers, but not while the GUI thread is
// blocked; a blocked GUI thread delays the close until it returns to the event loop.
#pragma once

#include "host/CloseFlushState.h"

#include <QObject>

namespace brivo::host {

constexpr int kCloseFallbackMs = 700;

class CloseHandshake : public QObject {
    Q_OBJECT
public:
    CloseHandshake(CloseFlushState& state, int fallbackMs, QObject* parent = nullptr);

    // Called for every close request; true when the window may close now.
    bool closeRequested();
    // The interface finished flushing.
    void confirmReady();

signals:
    void beforeClose(); // raised once per process
    void closeNow();    // close the audience window, then the main window

private:
    CloseFlushState& m_state;
    int m_fallbackMs;
};

} // namespace brivo::host
