// PDF pages as JPEG pictures about 1500 pixels wide, the way documents enter the notebook.
// Pages are drawn by several workers at once, each with its own reader of the same bytes.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

namespace brivo::board {

constexpr int kMaxPdfImportPages = 80;      // per file
constexpr double kImportRasterWidth = 1500; // pixels
constexpr double kImportMaxScale = 3;       // pixels per point
constexpr int kImportJpegQuality = 82;

struct RasterPage {
    QByteArray jpeg;
    QSize pixels;
};

struct PdfRaster {
    int pageCount = 0;             // pages in the file
    std::vector<RasterPage> pages; // the first pages, in order (all asked for unless error)
    QString error;                 // Vietnamese: why the file or a page could not be read
    bool cancelled = false;
};

// (pages done, pages asked for); called from worker threads.
using RasterProgress = std::function<void(int done, int total)>;

// The scale for a page of `pagePt` points: about 1500 pixels wide, at most 3× and bounded.
double importRasterScale(double pageWidthPt, double pageHeightPt);

// The first min(page count, maxPages) pages. workers 0 means one per core (at most 4).
PdfRaster rasterizePdf(const QByteArray& bytes, int maxPages, const RasterProgress& progress = {},
                       const std::atomic<bool>* cancel = nullptr, int workers = 0);

} // namespace brivo::board
