// Long work the teacher waits for without watching (backups, large file writes) runs on a
// background thread at a lowered priority: on a busy two-core machine the interface thread
// then gets a core back as soon as it wakes, instead of waiting out the worker's time slice.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

namespace brivo::host {

/// Nice value of background threads: they still progress on a loaded machine, but the
/// scheduler prefers the interface thread and the pen about tenfold.
constexpr int kBackgroundNice = 10;

/// Runs job on the background thread, after the jobs already queued there. Call it from the
/// interface thread. The program waits for a running job before it exits.
void runInBackground(std::function<void()> job);

/// Runs make in the background, then done(result) on context's thread (skipped when context
/// is gone). The result is moved, never copied, so a large buffer is released by whoever
/// holds it last, and done may hand it on to another worker.
template <typename T> void runInBackground(QObject* context, std::function<T()> make, std::function<void(T)> done)
{
    QPointer<QObject> guard(context);
    runInBackground([guard, make = std::move(make), done = std::move(done)]() mutable {
        auto result = std::make_shared<T>(make());
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, result, done = std::move(done)] {
                if (guard)
                    done(std::exchange(*result, T()));
            },
            Qt::QueuedConnection);
    });
}

} // namespace brivo::host
