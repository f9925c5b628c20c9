#include "board/model/Autosaver.h"

#include "board/model/Snapshot.h"
#include "common/KvStore.h"

namespace brivo::board {
namespace {
const QString kRetryText = QStringLiteral("⚠ Chưa lưu được, đang thử lại");
}

Autosaver::Autosaver(BoardDocument& doc, KvStore& store, SaveWorker& worker, QObject* parent)
    : QObject(parent), m_doc(doc), m_store(store), m_worker(worker)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Autosaver::tick);
}

void Autosaver::setTarget(std::optional<QString> key, QByteArray lastWritten)
{
    m_key = std::move(key);
    m_lastWritten = std::move(lastWritten);
    m_doc.setDirty(false);
    setStatus({});
}

void Autosaver::runJob(Job& job, KvStore& store)
{
    job.text = serializeBoard(job.content);
    if (!job.lastWritten.isNull() && job.text == job.lastWritten)
        job.outcome = Job::Outcome::Unchanged;
    else if (!job.key)
        job.outcome = Job::Outcome::NoTarget;
    else
        job.outcome = store.set(*job.key, job.text) ? Job::Outcome::Written : Job::Outcome::Failed;
}

void Autosaver::tick()
{
    if (m_job || !m_doc.isDirty() || m_doc.gestureActive())
        return;
    m_doc.setDirty(false);
    auto job = std::make_shared<Job>();
    job->content = m_doc.content(); // shares the objects: cheap on this thread
    job->key = m_key;
    job->lastWritten = m_lastWritten;
    m_job = job;
    KvStore& store = m_store;
    m_worker.run([job, &store] { runJob(*job, store); }, this, [this, job] { finish(job); });
}

void Autosaver::finish(const std::shared_ptr<Job>& job)
{
    if (job->finished)
        return;
    job->finished = true;
    if (m_job == job)
        m_job.reset();
    if (job->key != m_key)
        return; // the notebook changed meanwhile; this result is about another one
    switch (job->outcome) {
    case Job::Outcome::Unchanged:
        break;
    case Job::Outcome::NoTarget:
        m_lastWritten = job->text;
        break;
    case Job::Outcome::Written:
        m_lastWritten = job->text;
        setStatus({});
        emit saved(*job->key);
        break;
    case Job::Outcome::Failed:
        m_doc.setDirty(true);
        setStatus(kRetryText);
        break;
    }
}

bool Autosaver::flush()
{
    // Nothing changed since the last completed save: no need to serialise a large notebook.
    if (!m_job && !m_doc.isDirty())
        return true;
    if (m_job) {
        // The result is applied now rather than when its queued call arrives; a write that is
        // still running after the wait is left to finish on its own.
        if (!m_worker.waitForDone(kFlushWaitMs))
            return false;
        // finish() resets m_job: it is handed a copy, never the member it clears.
        if (const std::shared_ptr<Job> job = m_job)
            finish(job);
    }
    if (!m_doc.isDirty())
        return true;
    const QByteArray text = serializeBoard(m_doc.content());
    if (!m_lastWritten.isNull() && text == m_lastWritten) {
        m_doc.setDirty(false);
        return true;
    }
    if (!m_key) {
        m_lastWritten = text;
        return true;
    }
    if (!m_store.set(*m_key, text)) {
        m_doc.setDirty(true);
        setStatus(kRetryText);
        return false;
    }
    m_lastWritten = text;
    m_doc.setDirty(false);
    setStatus({});
    emit saved(*m_key);
    return true;
}

void Autosaver::setStatus(const QString& text)
{
    if (m_status == text)
        return;
    m_status = text;
    emit statusChanged(text);
}

} // namespace brivo::board
