/*
 * Keeps one process-wide thread pool, sized to the ideal thread count but at least one thread, and
 * fans index jobs out over it, blocking until every job returns.
 */
#include "board/render/RenderPool.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace brivo::board {
namespace {

// Set only while a pool thread runs a job, so nested calls run inline.
thread_local bool t_onRenderThread = false;

} // namespace

QThreadPool& renderPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}

void runRenderJobs(const std::vector<int>& indices, const std::function<void(int)>& job)
{
    if (t_onRenderThread || indices.size() < 2) {
        for (int i : indices)
            job(i);
        return;
    }
    QtConcurrent::blockingMap(&renderPool(), indices, [&job](int i) {
        t_onRenderThread = true;
        job(i);
        t_onRenderThread = false;
    });
}

} // namespace brivo::board
