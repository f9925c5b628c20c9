// Documents into the notebook in two halves: reading the files (PDF pages rasterised,
// pictures decoded) is slow and runs on a worker; placing the result is quick and runs on
// the UI thread through BoardDocument, as one undo step.
#pragma once

#include "board/pdf/ImportOptions.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace brivo::board {

class BoardDocument;
struct NotebookContent;

struct ImportItem {
    QString src;  // data URL
    QSize pixels; // natural size
};

struct ImportBatch {
    std::vector<ImportItem> items; // in file and page order
    QStringList notices;           // "File có 100 trang, đã nhập 80 trang đầu"
    QString error;                 // the first failure, already worded for the teacher
    bool pageLimitReached = false; // files or pages were left out for the 500-page limit
    bool cancelled = false;
};

// (done, total, message) while reading; called from worker threads.
using ImportProgress = std::function<void(int done, int total, const QString& message)>;

// The files the document import takes: PDFs by name (any case) and pictures, in order.
QStringList importableFiles(const QStringList& files);

// Reads the files in order, at most maxItems pages and pictures, and stops at the first file
// that cannot be read (what was read before it is kept).
ImportBatch readImportFiles(const QStringList& files, int maxItems, const ImportProgress& progress = {},
                            const std::atomic<bool>* cancel = nullptr);

// How many pages an import can still place at `start` without passing the page limit.
int importRoom(const NotebookContent& content, const ImportOptions& options);

// Places what was read into the open notebook: pages after the last written one, the new
// objects under all existing ones, page count raised as needed. No undo step when nothing
// is placed.
ImportResult placeImport(BoardDocument& doc, const ImportBatch& batch, const ImportOptions& options, qint64 nowMs);

} // namespace brivo::board
