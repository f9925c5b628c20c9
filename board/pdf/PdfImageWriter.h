// A minimal PDF 1.4 writer: one JPEG picture drawn over the whole of each page, no fonts,
// no compression beyond the JPEG itself. Pages go to the device as they come, so only one
// page's JPEG is in memory at a time; the page count must be known at the start.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

class QIODevice;

namespace brivo::board {

class PdfImageWriter {
public:
    explicit PdfImageWriter(QIODevice& out) : m_out(out) {}

    // Header, catalogue and page tree for `pageCount` pages.
    bool begin(int pageCount);
    // The next page: `jpeg` of `pixels`, drawn over a media box of `pagePt` points.
    bool addPage(const QByteArray& jpeg, QSize pixels, QSizeF pagePt);
    // Cross-reference table and trailer; false unless every announced page was added.
    bool finish();

    qint64 bytesWritten() const { return m_pos; }

private:
    bool write(const QByteArray& bytes);
    bool beginObject(int number);

    QIODevice& m_out;
    int m_pageCount = 0;
    int m_pagesAdded = 0;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets; // by object number - 1
    bool m_failed = false;
};

} // namespace brivo::board
