#include "host/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace brivo::host {
namespace {

void lowerThisThread()
{
#ifdef Q_OS_LINUX
    // Linux schedules threads one by one: this lowers only the calling thread, which belongs
    // to the background pool alone. Failure (a sandbox that forbids it) keeps the normal
    // priority, which is slower for the pen but still correct.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kBackgroundNice);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

// One thread, owned by the application: its destructor waits for the running job, so a
// backup being written when the program quits is finished before the process ends.
QThreadPool& backgroundPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

} // namespace

void runInBackground(std::function<void()> job)
{
    backgroundPool().start([job = std::move(job)] {
        lowerThisThread();
        job();
    });
}

} // namespace brivo::host
