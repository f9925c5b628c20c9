/*
 * Checks the thread contract of runInBackground. The job runs on a pool thread at the background
 * nice value. The result comes back through the event loop on the calling thread. A result for a
 * destroyed context is dropped.
 */
#include "host/BackgroundWork.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace brivo::host;

namespace {

int ownNice()
{
#ifdef Q_OS_LINUX
    // Reads the nice value of the calling thread alone, the same way the worker is lowered; on
    // other platforms the checks that use it are compiled out.
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
#else
    return 0;
#endif
}

} // namespace

TEST(BackgroundWork, RunsLoweredOffTheInterfaceThreadAndAnswersOnIt)
{
    QObject context;
    QThread* worker = nullptr;
    int niceThere = -100;
    std::optional<QByteArray> answer;
    QThread* answeredOn = nullptr;
    runInBackground<QByteArray>(
        &context,
        [&] {
            worker = QThread::currentThread();
            niceThere = ownNice();
            return QByteArray(1024, 'b');
        },
        [&](QByteArray bytes) {
            answeredOn = QThread::currentThread();
            answer = std::move(bytes);
        });
    // The answer is queued, so it cannot arrive until qWaitFor runs the event loop.
    EXPECT_FALSE(answer) << "answered inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(*answer, QByteArray(1024, 'b'));
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_EQ(answeredOn, QThread::currentThread());
#ifdef Q_OS_LINUX
    EXPECT_EQ(niceThere, kBackgroundNice);
    EXPECT_EQ(ownNice(), 0) << "the interface thread keeps its priority";
#endif
}

TEST(BackgroundWork, NoAnswerReachesAContextThatIsGone)
{
    std::atomic<bool> made = false;
    bool answered = false;
    auto* context = new QObject;
    runInBackground<int>(
        context,
        [&] {
            // The sleep keeps the job running while the context is deleted, so the queued answer
            // finds its guard null.
            QThread::msleep(50);
            made = true;
            return 1;
        },
        [&](int) { answered = true; });
    delete context;
    ASSERT_TRUE(QTest::qWaitFor([&] { return made.load(); }, 10000));
    // Gives a queued answer time to be processed before checking that none arrived.
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}
