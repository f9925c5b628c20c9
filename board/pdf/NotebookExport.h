// The notebook leaves the board: a PDF of its used pages (one JPEG picture per page, written
// to the file page by page) and PNG pictures of a page or of some objects. Every file is
// written beside its target and renamed over it, so a failure leaves the old file.
#pragma once

#include "board/model/NotebookContent.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QIODevice;

namespace brivo::board {

class RenderCaches;

constexpr double kExportScale = 2; // pixels per page unit: 1800 × 2520 pictures
constexpr int kExportJpegQuality = 92;

struct ExportResult {
    bool ok = false;
    bool cancelled = false;
    bool writeFailed = false; // the file could not be written (else: a page could not be drawn)
    int pages = 0;
    QString path;
    QString message; // Vietnamese: the success toast or the failure text
};

// (done, total) after each page; called on the exporting thread.
using ExportProgress = std::function<void(int done, int total)>;

// The pages up to the last one holding any object (at least 1, at most the page count).
int exportPageCount(const NotebookContent& content);

// Page `page` (from 0) at export scale on the paper colour, turned pages shrunk into the
// upright page on white; RGB, 1800 × 2520.
QImage renderExportPage(const NotebookContent& content, int page, RenderCaches* caches = nullptr);

// The PDF written to `device` as it is made (tests and the in-memory path of the host).
ExportResult writeNotebookPdf(const NotebookContent& content, QIODevice& device, const ExportProgress& progress = {},
                              const std::atomic<bool>* cancel = nullptr);
// The PDF written atomically to `path`.
ExportResult writeNotebookPdfFile(const NotebookContent& content, const QString& path, const ExportProgress& progress = {},
                                  const std::atomic<bool>* cancel = nullptr);

// A PNG picture of page `page` (from 0) at `scale` pixels per unit.
ExportResult writePagePng(const NotebookContent& content, int page, const QString& path, double scale = kExportScale);
// The objects with these ids, in list order: their union box plus a margin, on the paper
// colour, at most 4096 pixels a side. Null when no id names an object with a box.
QImage renderSelectionImage(const NotebookContent& content, const QStringList& ids);
ExportResult writeSelectionPng(const NotebookContent& content, const QStringList& ids, const QString& path);

// "Brivo-YYYY-MM-DD-HHMM.pdf" in local time.
QString defaultPdfFileName(const QDateTime& now);

} // namespace brivo::board
