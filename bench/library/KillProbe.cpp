// A program to be killed: it keeps writing into a 20 MB notebook through the real autosave
// path and logs (with fsync) the number of every edit whose save completed.
//   library_kill_probe setup DB IDS_FILE     creates the library (three notebooks, one large)
//   library_kill_probe run DB LOG            edits and saves until killed
#include "bench/board/BenchNotebook.h"

#include "board/model/BoardSession.h"
#include "board/model/Snapshot.h"
#include "library/model/LibraryModel.h"
#include "library/store/SqliteKvStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace brivo;

namespace {

// Writes all three notebook bodies in one setMany call and lists the large notebook first in the
// ids file. Any failure returns 2.
int setup(const QString& db, const QString& idsFile)
{
    library::SqliteKvStore store;
    if (!store.open(db))
        return 2;
    SystemClock clock;
    library::LibraryModel model(store, clock);
    model.load();
    const QString big = model.create("Vở lớn", "20 MB", "br", "grid", std::nullopt);
    const QString a = model.create("Vở 2", "", "ocean", "grid", std::nullopt);
    const QString b = model.create("Vở 10", "", "none", "blank", std::nullopt);
    const QByteArray text = board::serializeBoard(board::bench::makeLargeNotebook(1000, 100, 14));
    std::fprintf(stderr, "large notebook: %.1f MB\n", double(text.size()) / (1024 * 1024));
    const QByteArray small = board::serializeBoard(board::NotebookContent{});
    if (!store.setMany({{"nb:" + big, text}, {"nb:" + a, small}, {"nb:" + b, small}}))
        return 2;
    QFile ids(idsFile);
    if (!ids.open(QIODevice::WriteOnly))
        return 2;
    ids.write((big + '\n' + a + '\n' + b + '\n').toUtf8());
    return 0;
}

// Returns the number on the last non-empty line of the log, or 0 when the log is missing or empty.
qint64 lastLogged(const QString& log)
{
    QFile f(log);
    qint64 last = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty())
                last = line.toLongLong();
    return last;
}

int run(const QString& db, const QString& log)
{
    library::SqliteKvStore store;
    if (!store.open(db))
        return 2;
    SystemClock clock;
    library::LibraryModel model(store, clock);
    model.load();
    // The edits go to the first notebook the model lists.
    const QString big = model.notebooks().front().id;
    board::BoardSession session(store);
    session.api().open(big);
    const int fd = ::open(log.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0)
        return 2;
    qint64 next = lastLogged(log) + 10; // an edit saved but not logged may hold the number after the last
    qint64 pending = 0;
    // On each completed save, the library's counts are updated and the number of the latest edit
    // is appended. A short write or a failed fsync aborts the process instead of carrying on with
    // a log that may not match the saves.
    QObject::connect(&session.autosaver(), &board::Autosaver::saved, [&](const QString& key) {
        const board::NotebookMeta meta = session.api().meta();
        model.touch(key, meta.pageCount, meta.objectCount);
        const QByteArray line = QByteArray::number(pending) + '\n';
        if (::write(fd, line.constData(), size_t(line.size())) != line.size() || ::fsync(fd) != 0)
            std::abort();
    });
    QTimer edit;
    // The timer fires every millisecond, but it skips its turn while a write is in flight, so a
    // new edit only starts once the previous save is no longer writing.
    edit.setInterval(1);
    QObject::connect(&edit, &QTimer::timeout, [&] {
        if (session.autosaver().isWriting())
            return;
        pending = next++;
        board::BoardDocument& doc = session.document();
        // An undo snapshot is pushed before the object is added, as for an edit made by hand.
        doc.pushUndoSnapshot();
        // The object id carries the edit number, so the notebook left behind after a kill can be
        // checked against the log.
        doc.addObject(board::BoardObject(
            JsonObject{{"id", QStringLiteral("seq%1").arg(pending)}, {"type", "text"}, {"x", 40}, {"y", 60}, {"text", "x"}}));
        session.autosaver().tick();
    });
    edit.start();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"setup")
        return setup(args[2], args[3]);
    if (args.size() == 4 && args[1] == u"run")
        return run(args[2], args[3]);
    std::fprintf(stderr, "usage: library_kill_probe setup DB IDS | run DB LOG\n");
    return 2;
}
