// Import of an 80-page PDF at the board's resolution (about 1500 pixels wide, JPEG, as data
// URLs), against Poppler's own `pdftoppm -scale-to-x 1500 -jpeg` on the same file, in one run.
// Usage: brivo_pdf_import_bench [--pages N] [--runs N] [--pdf FILE (instead of the generated one)]
#include "board/model/BoardDocument.h"
#include "board/pdf/DocumentImport.h"
#include "board/pdf/PdfDocument.h"
#include "board/pdf/PdfRasterizer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brivo::board;

namespace {

// A worksheet-like page: a title, a few paragraphs, a table grid and a figure.
void drawWorksheet(QPainter& p, int page)
{
    QFont title("DejaVu Sans", 18, QFont::Bold);
    QFont body("DejaVu Serif", 11);
    p.setFont(title);
    p.drawText(QPointF(56, 70), QStringLiteral("Phiếu bài tập số %1 — Hình học lớp 9").arg(page + 1));
    p.setFont(body);
    for (int line = 0; line < 28; ++line)
        p.drawText(
            QPointF(56, 110 + line * 18),
            QStringLiteral("Câu %1. Cho tam giác ABC vuông tại A, đường cao AH. Chứng minh rằng AB² = BH·BC.").arg(line + 1));
    p.setPen(QPen(Qt::black, 1));
    for (int r = 0; r <= 6; ++r)
        p.drawLine(QLineF(56, 640 + r * 20, 540, 640 + r * 20));
    for (int c = 0; c <= 6; ++c)
        p.drawLine(QLineF(56 + c * 80.7, 640, 56 + c * 80.7, 760));
    p.setBrush(QColor(37, 99, 235, 60));
    p.drawEllipse(QPointF(300, 800), 40 + page % 7, 25);
    p.drawPolygon(QPolygonF({QPointF(400, 770), QPointF(520, 820), QPointF(430, 830)}));
}

QByteArray makePdf(int pages)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i)
            writer.newPage();
        drawWorksheet(p, i);
    }
    p.end();
    return bytes;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int pages = 80, runs = 3;
    QString given;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--pages")
            pages = args[i + 1].toInt();
        if (args[i] == "--runs")
            runs = std::max(1, args[i + 1].toInt());
        if (args[i] == "--pdf")
            given = args[i + 1];
    }
    QTemporaryDir dir;
    QString pdf = given;
    if (pdf.isEmpty()) {
        pdf = dir.filePath("worksheets.pdf");
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write(makePdf(pages));
    } else {
        const PdfOpenResult opened = openPdfFile(pdf);
        if (!opened.doc) {
            std::fprintf(stderr, "%s\n", qPrintable(opened.error));
            return 2;
        }
        pages = opened.doc->pageCount();
    }
    std::printf("%s: %lld bytes, %d runs each (median)\n", qPrintable(QFileInfo(pdf).fileName()), QFile(pdf).size(), runs);

    std::vector<double> ours, single, poppler, placing;
    qint64 bytesOut = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const ImportBatch batch = readImportFiles({pdf}, 500);
        ours.push_back(t.elapsed());
        if (int(batch.items.size()) != std::min(pages, kMaxPdfImportPages) || !batch.error.isEmpty()) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(batch.error));
            return 1;
        }
        bytesOut = 0;
        for (const ImportItem& item : batch.items)
            bytesOut += item.src.size();
        // The part that runs on the UI thread: the pages enter the notebook.
        BoardDocument doc;
        QElapsedTimer place;
        place.start();
        placeImport(doc, batch, {}, 0);
        placing.push_back(place.nsecsElapsed() / 1e6);

        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        t.restart();
        const PdfRaster one = rasterizePdf(bytes, kMaxPdfImportPages, {}, nullptr, 1);
        single.push_back(t.elapsed());

        const QString tool = QStandardPaths::findExecutable("pdftoppm");
        if (!tool.isEmpty()) {
            QProcess proc;
            t.restart();
            proc.start(tool, {"-scale-to-x", "1500", "-scale-to-y", "-1", "-jpeg", "-l", QString::number(kMaxPdfImportPages), pdf,
                              dir.filePath("ppm")});
            proc.waitForFinished(-1);
            poppler.push_back(t.elapsed());
        }
    }
    const int n = std::min(pages, kMaxPdfImportPages);
    std::printf("board import (all cores):  %7.0f ms  (%.1f ms/page, %.1f MB of data URLs)\n", median(ours), median(ours) / n,
                bytesOut / 1048576.0);
    std::printf("board import (one worker): %7.0f ms\n", median(single));
    std::printf("placing the pages on the UI thread: %.1f ms\n", median(placing));
    if (!poppler.empty()) {
        std::printf("pdftoppm -scale-to-x 1500 -jpeg: %7.0f ms\n", median(poppler));
        std::printf("ratio board / pdftoppm: %.2f (target <= 1.5)\n", median(ours) / median(poppler));
    } else {
        std::printf("pdftoppm not found: no comparison\n");
    }
    return 0;
}
