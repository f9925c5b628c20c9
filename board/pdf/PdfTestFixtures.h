// PDF files made by the tests themselves: vector pages through QPdfWriter, picture pages
// through our own writer (any page size), and damaged or locked variants.
#pragma once

#include "board/pdf/PdfImageWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace brivo::board::testing {

// Pages of the given sizes in points, each a picture with a red box near its top-left corner.
inline QByteArray picturePdf(const std::vector<QSizeF>& pagesPt)
{
    QImage img(120, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.fillRect(QRect(10, 10, 40, 40), QColor(220, 38, 38));
    }
    QByteArray jpeg;
    QBuffer jb(&jpeg);
    jb.open(QIODevice::WriteOnly);
    img.save(&jb, "JPG", 90);
    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    PdfImageWriter writer(out);
    writer.begin(int(pagesPt.size()));
    for (const QSizeF& s : pagesPt)
        writer.addPage(jpeg, img.size(), s);
    writer.finish();
    return pdf;
}

inline QByteArray picturePdf(int pages, QSizeF pagePt = QSizeF(595, 842))
{
    return picturePdf(std::vector<QSizeF>(size_t(pages), pagePt));
}

// Vector pages drawn by Qt's own PDF writer (text and a filled box), sizes in points.
inline QByteArray vectorPdf(int pages, QSizeF pagePt = QSizeF(595, 842))
{
    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(pagePt, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i)
            writer.newPage();
        p.fillRect(QRectF(40, 40, 200, 100), QColor(220, 38, 38));
        p.drawText(QPointF(60, 200), QStringLiteral("Trang %1").arg(i + 1));
    }
    p.end();
    return pdf;
}

// A file that asks for a password: the standard security handler with a user key that the
// empty password does not match.
inline QByteArray lockedPdf()
{
    QByteArray pdf = picturePdf(1);
    const QByteArray hex32 = QByteArray(32, '\x5a').toHex();
    const QByteArray encrypt = "/Root 1 0 R /Encrypt << /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <"
                               + QByteArray(32, '\x11').toHex() + "> /P -44 >> /ID [<" + QByteArray(16, '\x01').toHex() + "> <"
                               + QByteArray(16, '\x01').toHex() + ">]";
    pdf.replace("/Root 1 0 R", encrypt);
    return pdf;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace brivo::board::testing
