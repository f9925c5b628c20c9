// Importing PDF files and pictures into the open notebook without stopping the board:
// files are read and pages rasterised on worker threads (both cores), progress is reported
// per page, and the result enters the notebook on the UI thread through BoardDocument as one
// undo step. A widget creates one job, connects the signals and calls start().
#pragma once

#include "board/pdf/ImportOptions.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

namespace brivo::board {

class BoardDocument;

class PdfImportJob : public QObject {
    Q_OBJECT
public:
    explicit PdfImportJob(BoardDocument& doc, QObject* parent = nullptr);
    ~PdfImportJob() override; // cancels and waits for the workers

    // PDF files (by name, any case) and pictures; other files are left out. False when an
    // import is already running or no file is usable (finished is then not emitted).
    bool start(const QStringList& files, const ImportOptions& options);
    // Stops at the next page; nothing is placed and finished reports cancelled.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // On the UI thread: pages done of total, and the toast text ("Đang nhập trang 3 / 12...").
    void progress(int done, int total, const QString& message);
    // After the notebook was changed (or not): the caller scrolls to startPage, picks the pen
    // and shows result.message.
    void finished(const brivo::board::ImportResult& result);

private:
    void onWorkDone();
    void report(int done, int total, const QString& message);

    BoardDocument& m_doc;
    ImportOptions m_options;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    class Watcher;
    std::unique_ptr<Watcher> m_watcher;
    bool m_running = false;
};

} // namespace brivo::board
