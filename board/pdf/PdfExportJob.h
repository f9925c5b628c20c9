// Writing the notebook's PDF off the UI thread, for the window: progress per page, cancel,
// and the result on the UI thread. The content is a snapshot taken at start (objects are
// shared and immutable), so the teacher can keep writing meanwhile.
#pragma once

#include "board/model/NotebookContent.h"
#include "board/pdf/NotebookExport.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace brivo::board {

class PdfExportJob : public QObject {
    Q_OBJECT
public:
    explicit PdfExportJob(QObject* parent = nullptr);
    ~PdfExportJob() override; // cancels and waits

    // False when an export is already running.
    bool start(const NotebookContent& content, const QString& path);
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void progress(int done, int total, const QString& message); // "Đang xuất trang 3 / 12..."
    // "Đã lưu bài giảng ra PDF (N trang)!" or "Không lưu được PDF: …"; nothing is written when cancelled.
    void finished(const brivo::board::ExportResult& result);

private:
    void report(int done, int total);
    void onWorkDone();

    std::shared_ptr<std::atomic<bool>> m_cancel;
    class Watcher;
    std::unique_ptr<Watcher> m_watcher;
    bool m_running = false;
};

} // namespace brivo::board
