/*
 * Runs one import at a time. start filters the files and, unless the layout is Split, reads them
 * on a pool thread that shares a cancel flag with the job. The watcher's finished signal brings
 * the batch back to this object's thread, where placeImport puts it into the document. In Split
 * layout nothing is read and the job finishes at once with an empty batch.
 */
#include "board/pdf/PdfImportJob.h"

#include "board/model/BoardDocument.h"
#include "board/pdf/DocumentImport.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

namespace brivo::board {

class PdfImportJob::Watcher : public QFutureWatcher<ImportBatch> {};

PdfImportJob::PdfImportJob(BoardDocument& doc, QObject* parent)
    : QObject(parent), m_doc(doc), m_watcher(std::make_unique<Watcher>())
{
    connect(m_watcher.get(), &QFutureWatcherBase::finished, this, &PdfImportJob::onWorkDone);
}

PdfImportJob::~PdfImportJob()
{
    if (m_cancel)
        m_cancel->store(true);
    // Disconnecting before waiting means a batch that completes during teardown is never placed
    // into the document.
    m_watcher->disconnect(this);
    m_watcher->waitForFinished();
}

bool PdfImportJob::start(const QStringList& files, const ImportOptions& options)
{
    if (m_running)
        return false;
    const QStringList usable = importableFiles(files);
    if (usable.isEmpty())
        return false;
    m_options = options;
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    if (options.layout == DocLayout::Split) {
        // The side pane takes these files; nothing is read here.
        m_watcher->setFuture(QtFuture::makeReadyFuture(ImportBatch{}));
        return true;
    }
    // The room is taken from the document before the worker starts. The worker's lambda captures
    // only this number, never the document.
    const int room = importRoom(m_doc.content(), options);
    auto cancel = m_cancel;
    auto progress = [this](int done, int total, const QString& message) { report(done, total, message); };
    m_watcher->setFuture(
        QtConcurrent::run([usable, room, cancel, progress] { return readImportFiles(usable, room, progress, cancel.get()); }));
    return true;
}

void PdfImportJob::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void PdfImportJob::report(int done, int total, const QString& message)
{
    // Called on a worker: the signal is raised on the job's own thread.
    QMetaObject::invokeMethod(
        this, [this, done, total, message] { emit progress(done, total, message); }, Qt::QueuedConnection);
}

void PdfImportJob::onWorkDone()
{
    m_running = false;
    ImportResult result;
    if (m_options.layout == DocLayout::Split) {
        result.mode = DocLayout::Split;
    } else {
        ImportBatch batch = m_watcher->result();
        // A cancel that arrived after the last page still marks the batch as cancelled, so
        // placeImport sees the flag even when reading had already finished.
        if (m_cancel->load())
            batch.cancelled = true;
        result = placeImport(m_doc, batch, m_options, QDateTime::currentMSecsSinceEpoch());
    }
    emit finished(result);
}

} // namespace brivo::board
