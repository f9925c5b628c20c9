// The bridge's .brivo files: the open notebook's backup, the library's exports of one
// notebook and of all, and reading backups into the library. Serialising and parsing run on
// workers: a 50 MB notebook never holds up the pen.
#include "app/bridge/DesktopBridge.h"

#include "app/bridge/BrivoImportReader.h"
#include "app/bridge/HomeStack.h"
#include "app/bridge/LibraryBackupWriter.h"
#include "board/io/BrivoBackup.h"
#include "board/model/BoardSession.h"
#include "host/BackgroundWork.h"
#include "host/HostContext.h"
#include "library/model/LibraryImport.h"
#include "library/model/LibraryModel.h"
#include "library/model/LibraryQuery.h"
#include "library/ui/LibraryScreen.h"
#include "library/ui/PasswordDialog.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace brivo::bridge {
namespace {

// Toasts show only the saved file's name, without its folder.
QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

// Outcomes: a failed command gives done(false, failure). A null value, which is a cancelled
// dialog, gives done(false) with an empty failure. Any other value is the saved path, shown by
// name in a toast before done(true).
void DesktopBridge::saveBrivoFile(const QString& filename, QByteArray contentJson, std::function<void(bool, const QString&)> done)
{
    m_parts.host.saveOwnFile(QStringLiteral("save_brivo"), filename, std::move(contentJson), m_parts.host.mainWindow(),
                             [this, done = std::move(done)](const host::CommandResult& r) {
                                 if (!r.ok())
                                     return done(false, r.failure);
                                 if (r.value.isNull())
                                     return done(false, {});
                                 toast(QStringLiteral("Đã lưu bản sao lưu: %1").arg(fileNameOf(r.value.toString())));
                                 done(true, {});
                             });
}

template <typename Make>
void DesktopBridge::serialiseThenSave(const QString& filename, Make make, std::function<void(bool, const QString&)> done)
{
    // A long serialisation says so, again before the message fades; the message is an
    // overlay and never resizes the window.
    auto* progress = new QTimer(this);
    progress->setInterval(kProgressAfterMs);
    connect(progress, &QTimer::timeout, this, [this, progress] {
        toast(QStringLiteral("Đang chuẩn bị bản sao lưu .brivo..."));
        // The first toast comes after 400 ms. The interval then becomes 2800 − 400 = 2400 ms, so
        // each repeat lands 400 ms before the previous toast would fade, for as long as the work
        // runs.
        progress->setInterval(kToastMs - kProgressAfterMs);
    });
    progress->start();
    // The bytes go straight on to the writer: the interface thread never holds their last copy.
    host::runInBackground<QByteArray>(this, std::move(make),
                                      [this, filename, progress, done = std::move(done)](QByteArray bytes) {
                                          // The timer is stopped and freed only here, when the
                                          // bytes arrive. Nothing else ends the progress toasts.
                                          progress->stop();
                                          progress->deleteLater();
                                          // done is passed on unchanged, so the caller receives
                                          // saveBrivoFile's outcome rules.
                                          saveBrivoFile(filename, std::move(bytes), done);
                                      });
}

// The backup is made from the notebook as it is on the board, the very text a flush would
// store, so a store that cannot be read back never yields an empty or stale backup.
void DesktopBridge::saveBrivo()
{
    if (!notebookOpen())
        return toast(QStringLiteral("Hãy mở một quyển vở trước khi lưu bản sao lưu .brivo"));
    // notebookOpen was checked just above, so current() holds an id here.
    const QString id = *m_parts.session.api().current();
    const library::NotebookRecord* r = m_parts.library.notebook(id);
    const qint64 now = m_parts.clock.nowMs();
    board::NotebookBackupInfo info;
    info.exportedAtMs = now;
    // Without a library record the backup keeps NotebookBackupInfo's defaults apart from the
    // export time. A record with no cover gets "br".
    if (r) {
        info.name = r->name;
        info.subject = r->subject.value_or(QString());
        info.cover = r->cover.value_or(QStringLiteral("br"));
        info.paper = r->paper;
    }
    // The objects are immutable and shared: this copy is a list of references.
    const board::NotebookContent content = m_parts.session.document().content();
    // The file name is built from the notebook name and the same now that is stamped inside the
    // backup, so the two agree.
    serialiseThenSave(
        board::defaultNotebookBackupName(info.name, now), [content, info] { return board::writeNotebookBackup(content, info); },
        [this](bool, const QString& failure) {
            if (!failure.isEmpty())
                toast(QStringLiteral("Không lưu được file .brivo: %1").arg(failure));
        });
}

// An unlocked notebook is exported at once. A locked one is exported only after its password
// dialog reports ok, and an upgraded lock returned by that check is stored first.
void DesktopBridge::exportNotebook(const QString& id)
{
    const library::NotebookRecord* r = m_parts.library.notebook(id);
    if (!r)
        return;
    if (!r->locked())
        return exportNotebookUnlocked(id);
    auto* dialog =
        new library::PasswordDialog(QStringLiteral("Xuất bản sao lưu: \"%1\"").arg(r->name), *r->lock, m_parts.host.mainWindow());
    // The dialog deletes itself when closed, so each export attempt gets a fresh one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &library::PasswordDialog::unlocked, this, [this, id](const library::LockCheck& check) {
        if (!check.ok)
            return;
        if (check.upgraded)
            m_parts.library.setLock(id, check.upgraded);
        exportNotebookUnlocked(id);
    });
    dialog->open();
}

void DesktopBridge::exportNotebookUnlocked(const QString& id)
{
    const library::NotebookRecord* r = m_parts.library.notebook(id);
    if (!r)
        return;
    // Only the notebook open on the board is flushed first, so its stored text includes its latest
    // strokes. Other notebooks are read as they are stored.
    if (m_parts.session.api().current() == id)
        m_parts.session.api().flush();
    const KvRead stored = m_parts.library.store().get(library::LibraryModel::storeKeyForId(id));
    // Only a read error stops the export. Any other status goes on with stored.value as read.
    if (stored.status == KvRead::Status::Error)
        return toast(QStringLiteral("Không xuất được tệp .brivo: %1").arg(stored.error));
    const qint64 now = m_parts.clock.nowMs();
    const JsonObject meta = libraryBackupMeta(*r, now);
    const QByteArray thumb = m_parts.library.thumbnail(id);
    const QString name = r->name;
    // The worker lambda captures copies of meta, the stored text and the thumbnail, so it touches
    // no library state while it runs.
    const auto make = [meta, text = stored.value, thumb, now] {
        const LibraryBackupEntry e{meta, storedBoardValue(text),
                                   thumb.isEmpty() ? JsonValue() : JsonValue(QString::fromLatin1(thumb))};
        return writeLibraryNotebook(e, now);
    };
    // A save with no failure toasts the notebook's file name. A cancel toasts nothing.
    serialiseThenSave(libraryNotebookFileName(name), make, [this, name](bool saved, const QString& failure) {
        if (!failure.isEmpty())
            toast(QStringLiteral("Không xuất được tệp .brivo: %1").arg(failure));
        else if (saved)
            toast(QStringLiteral("Đã xuất bản sao lưu \"%1.brivo\"").arg(name));
    });
}

void DesktopBridge::exportAllBackup(std::function<void(int)> done)
{
    if (!done)
        done = [](int) {};
    // The open notebook is flushed first, so the stored text read for it below is current.
    if (m_parts.session.api().current())
        m_parts.session.api().flush();
    const library::LibraryModel& lib = m_parts.library;
    const qint64 now = m_parts.clock.nowMs();
    struct Source {
        JsonObject meta;
        QByteArray text;
        QByteArray thumb;
    };
    std::vector<Source> sources;
    int skipped = 0;
    // Example: with notebooks A, B and a locked one, sources gets two entries and skipped is 1. A
    // saved backup then toasts "2 … (1 skipped)" and calls done(2).
    for (const library::NotebookRecord& r : lib.notebooks()) {
        if (r.locked()) {
            ++skipped; // a locked notebook never leaves the machine without its password
            continue;
        }
        const auto folder = library::effectiveFolder(r, lib.folders());
        // The folder's name is used only when the effective folder still exists in the library.
        // Otherwise it stays empty.
        const QString folderName = folder && lib.folder(*folder) ? lib.folder(*folder)->name : QString();
        const KvRead stored = m_parts.library.store().get(library::LibraryModel::storeKeyForId(r.id));
        // A notebook whose stored text cannot be read goes in with empty text rather than being
        // skipped, so it still counts in count.
        sources.push_back(
            {libraryBackupMeta(r, now, folderName), stored.ok() ? stored.value : QByteArray(), lib.thumbnail(r.id)});
    }
    // count is taken before sources is moved into the worker's lambda.
    const int count = int(sources.size());
    const auto make = [sources = std::move(sources), folders = lib.folders(), now] {
        std::vector<LibraryBackupEntry> entries;
        entries.reserve(sources.size());
        for (const Source& s : sources)
            entries.push_back(
                {s.meta, storedBoardValue(s.text), s.thumb.isEmpty() ? JsonValue() : JsonValue(QString::fromLatin1(s.thumb))});
        return writeLibraryBackup(folders, entries, now);
    };
    // A failure or a cancel reports 0 to done. Only a failure also shows a toast.
    serialiseThenSave(libraryBackupFileName(now), make, [this, count, skipped, done](bool saved, const QString& failure) {
        if (!failure.isEmpty()) {
            toast(QStringLiteral("Không xuất được bản sao lưu .brivo: %1").arg(failure));
            return done(0);
        }
        if (!saved)
            return done(0);
        toast(skipped > 0 ? QStringLiteral("Đã sao lưu %1 vở (bỏ qua %2 vở khoá)").arg(count).arg(skipped)
                          : QStringLiteral("Đã sao lưu %1 quyển vở (.brivo)").arg(count));
        done(count);
    });
}

void DesktopBridge::importBrivoText(const QString& text, const QString& fileName, bool openAfter,
                                    std::function<void(const ImportAnswer&)> done)
{
    // Parsing runs on a pool thread. The continuation gets this as its context, so it runs on this
    // object's thread.
    QtConcurrent::run([text, fileName] {
        return readBrivoImport(text.toUtf8(), fileName);
    }).then(this, [this, openAfter, done](const BrivoImportRead& read) {
        ImportAnswer answer;
        if (!read.error.isEmpty()) {
            answer.error = read.error;
            return done(answer);
        }
        HomeStack& home = m_parts.home;
        const library::LibraryImportResult result =
            library::importNotebooks(m_parts.library, read.notebooks, read.folders, home.screen().query().folder, m_parts.clock);
        answer = {int(result.ids.size()), result.ids, result.name, result.error};
        // On failure the answer still carries the count, ids and name that the import reported.
        if (!result.ok())
            return done(answer);
        // With openAfter, a single imported notebook is opened. Several are shown by refreshing
        // the library and bringing it up.
        if (openAfter && result.ids.size() == 1) {
            home.openNotebook(result.ids.first());
        } else {
            home.screen().refresh();
            if (openAfter)
                home.showLibrary();
        }
        done(answer);
    });
}

} // namespace brivo::bridge
