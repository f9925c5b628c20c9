// Writes the open notebook into the notebook store: every 1500 ms when something changed
// and no gesture is in progress, serialising and writing on the save worker so that the
// pen never waits; at once on flush. A failed write keeps the notebook dirty and retries.
#pragma once

#include "board/model/BoardDocument.h"
#include "board/model/SaveWorker.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace brivo {
class KvStore;
}

namespace brivo::board {

class Autosaver : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1500;
    static constexpr int kFlushWaitMs = 4000;

    Autosaver(BoardDocument& doc, KvStore& store, SaveWorker& worker, QObject* parent = nullptr);

    // The store key written to (none: nothing is written) and the text already stored; a null
    // text means "as loaded, not serialised": the next change is written without comparing.
    void setTarget(std::optional<QString> key, QByteArray lastWritten);
    std::optional<QString> key() const { return m_key; }
    QByteArray lastWritten() const { return m_lastWritten; }

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    void tick();
    // Writes now if the notebook differs from what was last written; false when that failed.
    bool flush();
    bool isWriting() const { return m_job != nullptr; }
    QString statusText() const { return m_status; }

signals:
    void saved(const QString& key);
    void statusChanged(const QString& text); // empty while saving works

private:
    struct Job {
        NotebookContent content;
        std::optional<QString> key;
        QByteArray lastWritten;
        QByteArray text;
        enum class Outcome { Unchanged, NoTarget, Written, Failed } outcome = Outcome::Unchanged;
        bool finished = false;
    };
    static void runJob(Job& job, KvStore& store);
    void finish(const std::shared_ptr<Job>& job);
    void setStatus(const QString& text);

    BoardDocument& m_doc;
    KvStore& m_store;
    SaveWorker& m_worker;
    QTimer m_timer;
    std::optional<QString> m_key;
    QByteArray m_lastWritten;
    std::shared_ptr<Job> m_job;
    QString m_status;
};

} // namespace brivo::board
