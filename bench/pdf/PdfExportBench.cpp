// Export of a 50-page notebook of handwriting to PDF, the way the board does it. Run it under
// `/usr/bin/time -v` for the peak memory. Usage: brivo_pdf_export_bench [--pages N]
// [--write-notebook FILE] (also writes the notebook as a snapshot, for `brivo export`).
#include "board/model/PageGeometry.h"
#include "board/model/Snapshot.h"
#include "board/pdf/NotebookExport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace brivo;
using namespace brivo::board;

namespace {

// Lines of handwriting: 14 lines a page, words of wavy strokes of 60 to 120 points each.
NotebookContent makeInkNotebook(int pages)
{
    NotebookContent c;
    c.pageCount = pages;
    QRandomGenerator rng(7);
    int id = 0;
    for (int page = 0; page < pages; ++page) {
        const double top = getPageTopY(page);
        for (int line = 0; line < 14; ++line) {
            double x = 60;
            const double base = top + 90 + line * 80;
            while (x < 820) {
                const int n = 60 + int(rng.bounded(60));
                JsonArray points;
                for (int k = 0; k < n; ++k) {
                    const double px = x + k * 0.9;
                    const double py = base + 14 * std::sin(k * 0.45) + rng.bounded(2.0);
                    points.emplace_back(JsonObject{
                        {"x", std::round(px * 100) / 100}, {"y", std::round(py * 100) / 100}, {"p", 0.4 + rng.bounded(0.4)}});
                }
                c.objects.emplace_back(JsonObject{{"id", QStringLiteral("obj_%1").arg(id++)},
                                                  {"type", "stroke"},
                                                  {"nib", "pen_smooth"},
                                                  {"color", "#111827"},
                                                  {"lineWidth", 2.5},
                                                  {"points", std::move(points)}});
                x += n * 0.9 + 18;
            }
        }
    }
    return c;
}

// Peak and current resident memory of this process, in MB (Linux).
void printMemory(const char* when)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray hwm, rss;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            hwm = line.mid(6).trimmed();
        if (line.startsWith("VmRSS:"))
            rss = line.mid(6).trimmed();
    }
    std::printf("%s: resident %s, peak %s\n", when, rss.constData(), hwm.constData());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    int pages = 50;
    QString notebookOut;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--pages")
            pages = args[i + 1].toInt();
        if (args[i] == "--write-notebook")
            notebookOut = args[i + 1];
    }
    const NotebookContent notebook = makeInkNotebook(pages);
    if (!notebookOut.isEmpty()) {
        QFile f(notebookOut);
        f.open(QIODevice::WriteOnly);
        f.write(serializeBoard(notebook));
    }
    printMemory("notebook in memory");
    QTemporaryDir dir;
    const QString out = dir.filePath("notebook.pdf");
    QElapsedTimer t;
    t.start();
    const ExportResult r = writeNotebookPdfFile(notebook, out);
    const double ms = t.elapsed();
    printMemory("after export");
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.message));
        return 1;
    }
    std::printf("%d pages, %zu strokes: PDF of %.1f MB written in %.0f ms (%.0f ms/page; target <= 10 s)\n", r.pages,
                notebook.objects.size(), QFileInfo(out).size() / 1048576.0, ms, ms / r.pages);
    return 0;
}
