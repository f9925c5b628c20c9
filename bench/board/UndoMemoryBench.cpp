// Resident memory added by 50 edits (each with its undo entry) on a notebook holding
// 20 MB of pictures. Prints the figures; exits 1 when the growth passes 40 MB.
#include "BenchNotebook.h"

#include "board/model/BoardDocument.h"

#include <QFile>

#include <cstdio>

using namespace brivo;
using namespace brivo::board;

static double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

int main()
{
    BoardDocument doc;
    doc.resetContent(bench::makeLargeNotebook(3000, 100, 20));
    const double before = residentMb();
    for (int i = 0; i < 50; ++i) {
        doc.pushUndoSnapshot();
        JsonArray points{JsonObject{{"x", 10 + i}, {"y", 100}}, JsonObject{{"x", 20 + i}, {"y", 120}}};
        doc.addObject(BoardObject(
            JsonObject{{"id", BoardDocument::nextId(1700000000000 + i)}, {"type", "stroke"}, {"points", std::move(points)}}));
    }
    const double after = residentMb();
    std::printf("resident before: %.1f MB, after 50 edits: %.1f MB, growth: %.1f MB (limit 40 MB)\n", before, after,
                after - before);
    return after - before < 40 ? 0 : 1;
}
