/*
 * Runs the notebook export on a pool thread and brings its progress and its result back to the
 * job's own thread. A shared cancel flag lets cancel() and the destructor stop the worker, and
 * start refuses while an export is running.
 */
#include "board/pdf/PdfExportJob.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace brivo::board {

class PdfExportJob::Watcher : public QFutureWatcher<ExportResult> {};

PdfExportJob::PdfExportJob(QObject* parent) : QObject(parent), m_watcher(std::make_unique<Watcher>())
{
    connect(m_watcher.get(), &QFutureWatcherBase::finished, this, &PdfExportJob::onWorkDone);
}

PdfExportJob::~PdfExportJob()
{
    if (m_cancel)
        m_cancel->store(true);
    // Disconnecting first keeps the finished signal from reaching onWorkDone during teardown.
    // Waiting keeps the worker, which holds `this` through the progress lambda, from calling
    // report afterwards.
    m_watcher->disconnect(this);
    m_watcher->waitForFinished();
}

bool PdfExportJob::start(const NotebookContent& content, const QString& path)
{
    if (m_running)
        return false;
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    auto cancel = m_cancel;
    // This runs on the worker, so report only queues the signal to the job's thread.
    auto progress = [this](int done, int total) { report(done, total); };
    m_watcher->setFuture(QtConcurrent::run(
        [content, path, cancel, progress] { return writeNotebookPdfFile(content, path, progress, cancel.get()); }));
    return true;
}

void PdfExportJob::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void PdfExportJob::report(int done, int total)
{
    QMetaObject::invokeMethod(
        this,
        [this, done, total] { emit progress(done, total, QStringLiteral("Đang xuất trang %1 / %2...").arg(done).arg(total)); },
        Qt::QueuedConnection);
}

void PdfExportJob::onWorkDone()
{
    m_running = false;
    emit finished(m_watcher->result());
}

} // namespace brivo::board
