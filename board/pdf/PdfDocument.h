// Reading PDF files behind one small interface of ours. The Poppler implementation lives in
// PopplerPdfDocument.cpp, the only file that sees Poppler. Every raster it makes is bounded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <memory>

namespace brivo::board {

// No page raster is larger than this, whatever the page size in the file says.
constexpr qint64 kMaxRasterPixels = 16'000'000;
constexpr int kMaxRasterSide = 8192;

class PdfDocument {
public:
    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;
    // Page size in points (1/72 inch), as the page is shown; empty when the page cannot be read.
    virtual QSizeF pageSizePt(int index) const = 0;
    // The page on white at `scale` pixels per point. The scale is lowered when the raster would
    // pass the bounds above. Null when the page cannot be drawn or `cancel` became true.
    virtual QImage renderPage(int index, double scale, const std::atomic<bool>* cancel = nullptr) const = 0;
};

struct PdfOpenResult {
    std::unique_ptr<PdfDocument> doc;
    QString error; // Vietnamese, when doc is null
};

// The bytes of a PDF file (the document keeps its own reference to them).
PdfOpenResult openPdfBytes(const QByteArray& bytes);
// A file named from outside: regular files only, size-checked before reading.
PdfOpenResult openPdfFile(const QString& path);

// The scale that keeps a page of `pagePt` points within the raster bounds: `wanted` or lower.
double boundedRasterScale(QSizeF pagePt, double wanted);

} // namespace brivo::board
