/*
 * Wraps the application's event delivery so that each outermost event handled on the recorder's
 * own thread is timed in wall time and in the thread's processor time. The longest of each is
 * kept, and a record is added for any event that exceeds the threshold. Nested deliveries are not
 * recorded on their own: the slowest direct child is remembered and attached to its outer event's
 * record. reset() restarts the clock that record times count from, and recordCall feeds directly
 * timed work into the same maxima and list.
 */
#include "StallRecorder.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMetaEnum>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <ctime>

namespace brivo::bench {
namespace {

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole seconds are scaled to nanoseconds in 64 bits, so 3 s and 5 ns give 3000000005.
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

StallRecorder::StallRecorder(int& argc, char** argv, double thresholdMs) : QApplication(argc, argv), m_threshold(thresholdMs)
{
    reset();
}

double StallRecorder::threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void StallRecorder::reset()
{
    m_stalls.clear();
    m_longestWall = 0;
    m_longestCpu = 0;
    m_windowLayouts = 0;
    m_startNs = monotonicNs();
}

void StallRecorder::recordCall(const QString& what, double wallMs, double cpuMs)
{
    m_longestWall = std::max(m_longestWall, wallMs);
    m_longestCpu = std::max(m_longestCpu, cpuMs);
    // The caller reports after the work has ended, so the start is the current offset minus the
    // duration.
    if (wallMs > m_threshold)
        m_stalls.push_back({(monotonicNs() - m_startNs) / 1e6 - wallMs, wallMs, cpuMs, what, {}});
}

QString StallRecorder::Receiver::text() const
{
    static const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    const char* typeName = types.valueToKey(type);
    QString who = QString::fromLatin1(className);
    if (!objectName.isEmpty())
        who += QStringLiteral(" '%1'").arg(objectName);
    return QStringLiteral("%1 %2").arg(who, typeName ? QString::fromLatin1(typeName) : QString::number(type));
}

bool StallRecorder::notify(QObject* receiver, QEvent* event)
{
    // Events delivered on any other thread pass through untimed, so depth and inner state are only
    // touched by the recorder's thread.
    if (thread() != QThread::currentThread())
        return QApplication::notify(receiver, event);
    // The receiver may be gone when its event returns: name it first.
    if (event->type() == QEvent::LayoutRequest && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
        ++m_windowLayouts;
    const Receiver what{receiver->metaObject()->className(), receiver->objectName(), int(event->type())};
    const qint64 start = monotonicNs();
    const double cpu0 = threadCpuMs();
    const bool outer = m_depth == 0;
    if (outer) {
        m_innerMs = 0;
        m_inner.clear();
    }
    ++m_depth;
    const bool r = QApplication::notify(receiver, event);
    --m_depth;
    const double wall = (monotonicNs() - start) / 1e6;
    if (!outer) {
        // After the decrement, depth 1 means this delivery was a direct child of the outer event.
        // Deeper deliveries are already inside some child's wall time, so only direct children
        // compete to be the reported inner event.
        if (m_depth == 1 && wall > m_innerMs) {
            m_innerMs = wall;
            m_inner = QStringLiteral("%1 %2 ms").arg(what.text()).arg(wall, 0, 'f', 1);
        }
        return r;
    }
    const double cpu = threadCpuMs() - cpu0;
    m_longestWall = std::max(m_longestWall, wall);
    m_longestCpu = std::max(m_longestCpu, cpu);
    if (wall > m_threshold)
        m_stalls.push_back({(start - m_startNs) / 1e6, wall, cpu, what.text(), m_inner});
    return r;
}

} // namespace brivo::bench
