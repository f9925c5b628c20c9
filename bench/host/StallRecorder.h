// Times every event and timer the interface thread handles and keeps each one that held the
// thread longer than a threshold, with what was running: the receiver, the event, the time
// the thread itself spent on the processor (the rest is waiting for a core), and the slowest
// event delivered inside it.
#pragma once

#include <QApplication>
#include <QString>

#include <vector>

namespace brivo::bench {

struct Stall {
    double atMs = 0; // since the recorder was last reset
    double wallMs = 0;
    double cpuMs = 0; // the interface thread's own processor time
    QString what;     // receiver class (object name) and event
    QString inner;    // the slowest event delivered inside it, if any
};

class StallRecorder : public QApplication {
public:
    StallRecorder(int& argc, char** argv, double thresholdMs);

    void reset();
    // Records a piece of work that is not an event (a direct call) under the same rules.
    void recordCall(const QString& what, double wallMs, double cpuMs);
    const std::vector<Stall>& stalls() const { return m_stalls; }
    double longestWallMs() const { return m_longestWall; }
    double longestCpuMs() const { return m_longestCpu; }
    // Layout requests that reached a window: a widget changed its size hint and the whole
    // window was laid out again.
    int windowLayouts() const { return m_windowLayouts; }

    bool notify(QObject* receiver, QEvent* event) override;

    static double threadCpuMs();

private:
    struct Receiver {
        const char* className;
        QString objectName;
        int type;
        QString text() const;
    };

    double m_threshold;
    qint64 m_startNs = 0;
    int m_depth = 0;
    double m_innerMs = 0;
    QString m_inner;
    double m_longestWall = 0;
    double m_longestCpu = 0;
    int m_windowLayouts = 0;
    std::vector<Stall> m_stalls;
};

} // namespace brivo::bench
