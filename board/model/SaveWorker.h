// Runs save jobs one at a time away from the interface thread. Tests use the inline
// worker, which runs a job at once on the calling thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

namespace brivo::board {

class SaveWorker {
public:
    virtual ~SaveWorker() = default;
    // Runs job on the worker, then done on the thread of context (unless context is gone).
    virtual void run(std::function<void()> job, QObject* context, std::function<void()> done) = 0;
    // Waits until no job is running; false when the time ran out.
    virtual bool waitForDone(int timeoutMs) = 0;
};

class ThreadSaveWorker : public SaveWorker {
public:
    ThreadSaveWorker() { m_pool.setMaxThreadCount(1); }
    ~ThreadSaveWorker() override { m_pool.waitForDone(); }

    void run(std::function<void()> job, QObject* context, std::function<void()> done) override
    {
        QPointer<QObject> guard(context);
        m_pool.start([job = std::move(job), guard, done = std::move(done)] {
            job();
            if (guard)
                QMetaObject::invokeMethod(guard, done, Qt::QueuedConnection);
        });
    }
    bool waitForDone(int timeoutMs) override { return m_pool.waitForDone(timeoutMs); }

private:
    QThreadPool m_pool;
};

class InlineSaveWorker : public SaveWorker {
public:
    void run(std::function<void()> job, QObject*, std::function<void()> done) override
    {
        job();
        done();
    }
    bool waitForDone(int) override { return true; }
};

} // namespace brivo::board
