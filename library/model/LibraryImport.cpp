/*
 * Adds notebooks read from a .brivo file to the library in a single store write. importNotebooks
 * gives each notebook a fresh unused id, builds its record with recordFor and asks FolderMatcher
 * for its folder. FolderMatcher reuses an existing folder by name or creates one from the file's
 * backup folder entry. The board texts, accepted thumbnails and full notebook index go to setMany
 * together, plus the folder list when a folder was created. The library reloads only after that
 * write succeeds.
 */
#include "library/model/LibraryImport.h"

#include "common/JsonWriter.h"

#include <cmath>

namespace brivo::library {
namespace {

constexpr double kDayMs = 24.0 * 3600 * 1000;

QString importTrimmedCut(const QString& text, int n)
{
    return cutText(text.trimmed(), n);
}

// A creation date from a file: a finite number of milliseconds not later than tomorrow.
double dateOr(const JsonValue& v, double now)
{
    // With the current time N, a value of N plus two days falls back to N, while 0 is kept.
    const double d = v.toDouble(-1);
    return v.isNumber() && std::isfinite(d) && d >= 0 && d <= now + kDayMs ? d : now;
}

class FolderMatcher {
public:
    FolderMatcher(std::vector<FolderRecord> folders, const JsonArray& backupFolders, const LibraryModel& library, double now)
        : m_folders(std::move(folders)), m_backup(backupFolders), m_library(library), m_now(now)
    {
    }

    std::optional<QString> folderFor(const QString& rawName, const std::optional<QString>& current)
    {
        // Names are trimmed and cut before comparison, so " Toán " reuses an existing "toán"
        // regardless of case. A blank name keeps the notebook in the current folder.
        const QString name = importTrimmedCut(rawName, kMaxFolderNameLength);
        if (name.isEmpty())
            return current;
        for (const FolderRecord& f : m_folders)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return f.id;
        // The backup entry supplies only the note, cover and creation date. The new folder is
        // added to m_folders, so later notebooks with the same name reuse it instead of creating
        // another.
        const JsonObject entry = backupEntry(name);
        const QString cover = entry.value(u"cover").toString();
        FolderRecord f{QStringLiteral("f") + m_library.newId(),
                       name,
                       cutText(entry.value(u"note").toString().trimmed(), kMaxFolderNoteLength),
                       isKnownCover(cover) && cover != u"none" ? cover : QStringLiteral("br"),
                       dateOr(entry.value(u"created"), m_now),
                       {}};
        m_folders.push_back(f);
        m_changed = true;
        return f.id;
    }

    const std::vector<FolderRecord>& folders() const { return m_folders; }
    bool changed() const { return m_changed; }

private:
    JsonObject backupEntry(const QString& name) const
    {
        for (const JsonValue& v : m_backup)
            if (v.object().value(u"name").toString().trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return v.object();
        return {};
    }

    std::vector<FolderRecord> m_folders;
    // These are references, so the matcher must not outlive the arguments it was built from.
    const JsonArray& m_backup;
    const LibraryModel& m_library;
    double m_now;
    bool m_changed = false;
};

NotebookRecord recordFor(const ImportedNotebook& n, const QString& id, double now)
{
    const JsonObject& meta = n.meta;
    NotebookRecord r;
    r.id = id;
    r.name = importTrimmedCut(meta.value(u"name").toString(), kMaxNameLength);
    if (r.name.isEmpty())
        r.name = QStringLiteral("Vở nhập");
    r.subject = importTrimmedCut(meta.value(u"subject").toString(), kMaxSubjectLength);
    const QString cover = meta.value(u"cover").toString();
    r.cover = isKnownCover(cover) ? cover : QStringLiteral("none");
    r.paper = !n.boardPaper.isEmpty()                      ? n.boardPaper
              : !meta.value(u"paper").toString().isEmpty() ? meta.value(u"paper").toString()
                                                           : QStringLiteral("ruled_margin");
    // Only a real true: the text "false" must not mark a favourite.
    r.fav = meta.value(u"fav") == JsonValue(true);
    r.created = dateOr(meta.value(u"created"), now);
    // updated is always the import time, while created keeps the file's date when it is valid.
    r.updated = now;
    r.doc = meta.value(u"doc").truthy();
    return r;
}

} // namespace

bool isKnownCover(const QString& key)
{
    static const QStringList keys{"none",  "br",   "forest", "ocean",  "cherry", "grape",
                                  "kraft", "math", "galaxy", "pastel", "chalk",  "mint"};
    return keys.contains(key);
}

LibraryImportResult importNotebooks(LibraryModel& library, const std::vector<ImportedNotebook>& notebooks,
                                    const JsonArray& backupFolders, const std::optional<QString>& currentFolder,
                                    const Clock& clock)
{
    LibraryImportResult result;
    if (notebooks.empty()) {
        result.error = QStringLiteral("File .brivo không chứa dữ liệu trang vở hợp lệ");
        return result;
    }
    if (!library.isWritable()) {
        result.error = QStringLiteral("Thư viện đang chỉ đọc vì không đọc được danh sách vở.");
        return result;
    }
    const double now = double(clock.nowMs());
    // A current folder id that the library no longer has is dropped. A notebook with no folder
    // name is then left without a folder rather than pointing at a missing one.
    const std::optional<QString> current = currentFolder && library.folder(*currentFolder) ? currentFolder : std::nullopt;
    FolderMatcher folders(library.folders(), backupFolders, library, now);
    std::vector<NotebookRecord> records = library.notebooks();
    std::vector<std::pair<QString, QByteArray>> entries;
    for (const ImportedNotebook& n : notebooks) {
        QString id = library.newId();
        // newId is retried until the id is neither in the library nor among the ids already given
        // out in this import.
        while (library.notebook(id) || result.ids.contains(id))
            id = library.newId();
        NotebookRecord r = recordFor(n, id, now);
        r.folder = folders.folderFor(n.folderName, current);
        if (n.boardText)
            entries.emplace_back(LibraryModel::storeKeyForId(id), *n.boardText);
        if (LibraryModel::isAcceptedThumbnail(n.thumb))
            entries.emplace_back(QStringLiteral("nbthumb:") + id, n.thumb);
        result.ids << id;
        result.name = r.name;
        records.push_back(std::move(r));
    }
    JsonArray index;
    for (const NotebookRecord& r : records)
        index.push_back(toJson(r));
    // The index is rewritten whole: the existing records followed by the new ones.
    entries.emplace_back(LibraryModel::kIndexKey, writeJson(JsonValue(std::move(index))));
    if (folders.changed()) {
        JsonArray list;
        for (const FolderRecord& f : folders.folders())
            list.push_back(toJson(f));
        entries.emplace_back(LibraryModel::kFoldersKey, writeJson(JsonValue(std::move(list))));
    }
    if (!library.store().setMany(entries)) {
        // On failure the ids and name gathered so far are discarded, so the caller sees only the
        // error.
        result = {};
        result.error = QStringLiteral("Không lưu được vở nhập vào máy: %1").arg(library.store().lastError());
        return result;
    }
    // A name is reported only when exactly one notebook was imported; with more, it is cleared.
    if (result.ids.size() != 1)
        result.name.clear();
    library.load();
    return result;
}

} // namespace brivo::library
