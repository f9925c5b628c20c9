/*
 * Writes a PDF in one pass. begin lays down the header, the catalogue and the page tree with fixed
 * object numbers. addPage appends each page's three objects in order. finish writes the
 * cross-reference table from the offsets recorded along the way. Every byte goes through write,
 * which advances the position used for those offsets and latches the first short write, so every
 * later call fails.
 */
#include "board/pdf/PdfImageWriter.h"

#include <QIODevice>

namespace brivo::board {
namespace {

// Points with two decimals, whatever the locale.
QByteArray pt(double v)
{
    return QByteArray::number(v, 'f', 2);
}

QByteArray num(qint64 v)
{
    return QByteArray::number(v);
}

} // namespace

bool PdfImageWriter::write(const QByteArray& bytes)
{
    if (m_failed)
        return false;
    // A short write sets m_failed. From then on every write, and so every later addPage or finish,
    // returns false.
    if (m_out.write(bytes) != bytes.size()) {
        m_failed = true;
        return false;
    }
    m_pos += bytes.size();
    return true;
}

bool PdfImageWriter::beginObject(int number)
{
    if (number < 1 || size_t(number) > m_offsets.size())
        return false;
    m_offsets[size_t(number - 1)] = m_pos;
    return write(num(number) + " 0 obj\n");
}

bool PdfImageWriter::begin(int pageCount)
{
    if (pageCount < 1 || m_pos != 0)
        return false;
    m_pageCount = pageCount;
    // The catalogue and page tree are objects 1 and 2, followed by three objects per page. For 2
    // pages that is 8 offsets, for objects 1 to 8, and each starts at -1 until it is written.
    m_offsets.assign(size_t(2 + 3 * pageCount), -1);
    write(QByteArray("%PDF-1.4\n") + QByteArray("\x25\xE2\xE3\xCF\xD3\x0A", 6));
    beginObject(1);
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    beginObject(2);
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i) {
        if (i)
            kids += ' ';
        kids += num(3 + 3 * i) + " 0 R";
    }
    // Only this last result is returned. That is enough, because a failure in any earlier write is
    // latched and makes this one fail too.
    return write("<< /Type /Pages /Kids [" + kids + "] /Count " + num(pageCount) + " >>\nendobj\n");
}

bool PdfImageWriter::addPage(const QByteArray& jpeg, QSize pixels, QSizeF pagePt)
{
    if (m_failed || m_pagesAdded >= m_pageCount || jpeg.isEmpty() || pixels.isEmpty() || pagePt.isEmpty())
        return false;
    // Page i takes objects 3 + 3i to 5 + 3i. The second page (i = 1) is object 6, its contents 7
    // and its image 8, which matches the Kids list that begin wrote.
    const int page = 3 + 3 * m_pagesAdded, content = page + 1, image = page + 2;
    const QByteArray w = pt(pagePt.width()), h = pt(pagePt.height());
    beginObject(page);
    write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h
          + "] "
            "/Resources << /ProcSet [/PDF /ImageC] /XObject << /Im0 "
          + num(image)
          + " 0 R >> >> "
            "/Contents "
          + num(content) + " 0 R >>\nendobj\n");
    // An image is drawn into the unit square, so this matrix stretches it over the whole media
    // box.
    const QByteArray draw = "q\n" + w + " 0 0 " + h + " 0 0 cm\n/Im0 Do\nQ\n";
    beginObject(content);
    write("<< /Length " + num(draw.size()) + " >>\nstream\n" + draw + "\nendstream\nendobj\n");
    beginObject(image);
    write("<< /Type /XObject /Subtype /Image /Width " + num(pixels.width()) + " /Height " + num(pixels.height())
          + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " + num(jpeg.size()) + " >>\nstream\n");
    write(jpeg);
    if (!write("\nendstream\nendobj\n"))
        return false;
    ++m_pagesAdded;
    return true;
}

bool PdfImageWriter::finish()
{
    if (m_failed || m_pageCount < 1 || m_pagesAdded != m_pageCount)
        return false;
    const qint64 xref = m_pos;
    // Size counts object 0, the free-list head, so 2 pages give 9 entries.
    const qint64 size = qint64(m_offsets.size()) + 1;
    QByteArray table = "xref\n0 " + num(size) + "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets)
        table += num(offset).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + num(size) + " /Root 1 0 R >>\nstartxref\n" + num(xref) + "\n%%EOF\n";
    return write(table);
}

} // namespace brivo::board
