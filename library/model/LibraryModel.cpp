/*
 * Implements the notebook library over a key-value store. load reads the index, folders and covers
 * into memory; it migrates the older single notebook when no index exists, and it rebuilds a
 * damaged index from the nb: keys after keeping a copy of the damaged text. Each notebook and
 * folder action edits copies of the in-memory lists and hands them to commit. commit writes the
 * index, the folders when given and any extra entries in one setMany call, and adopts the copies
 * only when that succeeds. m_writable is cleared when a stored list cannot be read, or when its
 * damaged text cannot be kept aside; once cleared, it blocks commit, touch and setThumbnail.
 */
#include "library/model/LibraryModel.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

namespace brivo::library {

namespace {

const QString kSaveFailed = QStringLiteral("Không lưu được thay đổi vào máy, thử lại sau.");

// Trims before cutting, so surrounding spaces do not count against the limit n.
QString trimmedCut(const QString& text, int n)
{
    return cutText(text.trimmed(), n);
}

// A snapshot text with at least one object: the older single notebook worth keeping.
std::optional<QString> olderNotebookPaper(const QByteArray& text)
{
    const JsonParseResult parsed = parseJson(text);
    if (!parsed.ok() || !parsed.value->isObject())
        return std::nullopt;
    const JsonObject& o = parsed.value->object();
    // A parse failure, a non-object or an empty objects array yields nothing, so no record is made
    // for such a board.
    if (o.value(u"objects").array().empty())
        return std::nullopt;
    // Falls back to ruled_margin when paperTemplate gives no string.
    return o.value(u"paperTemplate").toString(QStringLiteral("ruled_margin"));
}

} // namespace

LibraryModel::LibraryModel(KvStore& store, const Clock& clock, QObject* parent) : QObject(parent), m_store(store), m_clock(clock)
{
}

// The id is the clock's milliseconds in base 36 followed by four random base-36 characters. For
// example, a time of 36 ms gives "10" plus the four characters. Ids made in the same millisecond
// differ only in that suffix.
QString LibraryModel::newId() const
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id = QString::number(m_clock.nowMs(), 36);
    for (int i = 0; i < 4; ++i)
        id += QChar::fromLatin1(digits[QRandomGenerator::global()->bounded(36)]);
    return id;
}

// Maps "board" to the default id and "nb:x" to "x"; any other key gives an empty id. "nb:index"
// and "nb:folders" also map to "index" and "folders", which is why rebuildIndex excludes those two
// keys by name.
QString LibraryModel::idForStoreKey(const QString& key)
{
    if (key == QLatin1String("board"))
        return kDefaultId;
    return key.startsWith(QLatin1String("nb:")) ? key.mid(3) : QString();
}

QString LibraryModel::storeKeyForId(const QString& id)
{
    return id == kDefaultId ? QStringLiteral("board") : QStringLiteral("nb:") + id;
}

// The empty and size checks run before the anchored pattern. The pattern admits only PNG, JPEG or
// WebP with a pure base64 payload, so a space or any other character in the payload fails.
bool LibraryModel::isAcceptedThumbnail(const QByteArray& dataUrl)
{
    static const QRegularExpression pattern(QStringLiteral("^data:image/(png|jpeg|webp);base64,[A-Za-z0-9+/]+=*$"));
    return !dataUrl.isEmpty() && dataUrl.size() <= kMaxThumbnailBytes && pattern.match(QString::fromLatin1(dataUrl)).hasMatch();
}

// ---- loading ----------------------------------------------------------------------------

void LibraryModel::load()
{
    // Starts writable with empty lists, so load can run again; the loaders may clear m_writable.
    // loadThumbnails must come after loadIndex because it fetches covers only for the notebooks
    // just listed.
    m_writable = true;
    m_notebooks.clear();
    m_folders.clear();
    m_thumbs.clear();
    loadIndex();
    loadFolders();
    loadThumbnails();
    emit changed();
}

// Stores the text under recovery:<key>:<now ms>. The result decides whether the original may later
// be rewritten.
bool LibraryModel::keepAside(const QString& key, const QByteArray& text)
{
    return m_store.set(QStringLiteral("recovery:") + key + u':' + QString::number(m_clock.nowMs()), text);
}

void LibraryModel::loadIndex()
{
    const KvRead read = m_store.get(kIndexKey);
    // A read error, unlike a missing key, means an index may still exist. The library turns
    // read-only so no later write replaces an index it never saw.
    if (read.status == KvRead::Status::Error) {
        m_writable = false;
        emit message(QStringLiteral("Không đọc được danh sách vở trên máy; thư viện tạm thời không ghi gì để không mất vở."));
        return;
    }
    if (read.status == KvRead::Status::Missing) {
        migrateOlderNotebook();
        return;
    }
    const JsonParseResult parsed = parseJson(read.value);
    // An entry that fails to convert, or whose id is already listed, marks the index unsound.
    // Entries already pushed stay, and rebuildIndex skips their ids while adding the rest from the
    // store.
    bool sound = parsed.ok() && parsed.value->isArray();
    if (sound) {
        for (const JsonValue& v : parsed.value->array()) {
            auto r = notebookFromJson(v);
            if (r && indexOf(r->id) < 0)
                m_notebooks.push_back(std::move(*r));
            else
                sound = false;
        }
    }
    if (!sound)
        rebuildIndex(read.value);
}

void LibraryModel::migrateOlderNotebook()
{
    // Only a readable board with at least one object becomes the default record. The index is
    // written either way, possibly as "[]", so the next load finds it and does not migrate again.
    const KvRead board = m_store.get(QStringLiteral("board"));
    if (board.ok()) {
        if (auto paper = olderNotebookPaper(board.value)) {
            const double now = double(m_clock.nowMs());
            NotebookRecord r;
            r.id = kDefaultId;
            r.name = QStringLiteral("Vở đầu tiên");
            r.paper = *paper;
            r.created = r.updated = now;
            m_notebooks.push_back(r);
        }
    }
    m_store.set(kIndexKey, indexText(m_notebooks));
}

// The index was damaged: keep its text, then list every notebook still in the store.
void LibraryModel::rebuildIndex(const QByteArray& unreadable)
{
    // The damaged text must be kept before anything is rewritten; if that write fails, nothing is
    // rebuilt.
    if (!keepAside(kIndexKey, unreadable)) {
        m_writable = false; // never rewrite what could not be kept
        emit message(QStringLiteral("Danh sách vở bị hỏng và không cất riêng được; thư viện tạm thời không ghi gì."));
        return;
    }
    // Keys are sorted so recovered names are numbered in a stable order. "board" is tried first
    // even when absent, because a missing key is simply skipped below.
    QStringList keys = m_store.keys(QStringLiteral("nb:"));
    keys.sort();
    keys.prepend(QStringLiteral("board"));
    int recovered = 0;
    const double now = double(m_clock.nowMs());
    for (const QString& key : keys) {
        const QString id = idForStoreKey(key);
        if (key == kIndexKey || key == kFoldersKey || id.isEmpty() || indexOf(id) >= 0)
            continue;
        const KvRead read = m_store.get(key);
        if (!read.ok() || read.value.isEmpty())
            continue; // deleted notebooks hold the empty text
        NotebookRecord r;
        r.id = id;
        // Only added records advance the counter, and the default notebook does not. For example,
        // nb:a and nb:b become Vở khôi phục 1 and 2.
        r.name = id == kDefaultId ? QStringLiteral("Vở đầu tiên") : QStringLiteral("Vở khôi phục %1").arg(++recovered);
        r.paper = QStringLiteral("ruled_margin");
        r.created = r.updated = now;
        m_notebooks.push_back(r);
    }
    m_store.set(kIndexKey, indexText(m_notebooks));
    emit message(QStringLiteral("Danh sách vở bị hỏng nên đã được dựng lại từ các vở trên máy; bản cũ được cất riêng."));
}

void LibraryModel::loadFolders()
{
    // A missing or unreadable folder list leaves no folders and, unlike the index, does not make
    // the library read-only.
    const KvRead read = m_store.get(kFoldersKey);
    if (!read.ok())
        return;
    const JsonParseResult parsed = parseJson(read.value);
    bool sound = parsed.ok() && parsed.value->isArray();
    if (sound) {
        for (const JsonValue& v : parsed.value->array()) {
            if (auto f = folderFromJson(v))
                m_folders.push_back(std::move(*f));
            else
                sound = false;
        }
    }
    // Folders read before a bad entry are kept. A damaged list is copied aside, and only if that
    // copy fails does the library go read-only, so commit cannot overwrite the damaged list.
    if (!sound && !keepAside(kFoldersKey, read.value))
        m_writable = false;
}

void LibraryModel::loadThumbnails()
{
    for (const NotebookRecord& r : m_notebooks) {
        const KvRead read = m_store.get(QStringLiteral("nbthumb:") + r.id);
        // Covers are taken only when they pass the same check as setThumbnail, so the empty values
        // that remove leaves behind are ignored.
        if (read.ok() && isAcceptedThumbnail(read.value))
            m_thumbs.insert(r.id, read.value);
    }
}

// ---- lookups ----------------------------------------------------------------------------

int LibraryModel::indexOf(const QString& id) const
{
    for (int i = 0; i < int(m_notebooks.size()); ++i)
        if (m_notebooks[size_t(i)].id == id)
            return i;
    return -1;
}

const NotebookRecord* LibraryModel::notebook(const QString& id) const
{
    const int i = indexOf(id);
    // The pointer points into m_notebooks, which commit replaces wholesale, so it must not be held
    // across an action.
    return i < 0 ? nullptr : &m_notebooks[size_t(i)];
}

const FolderRecord* LibraryModel::folder(const QString& id) const
{
    auto it = std::find_if(m_folders.begin(), m_folders.end(), [&](const FolderRecord& f) { return f.id == id; });
    return it == m_folders.end() ? nullptr : &*it;
}

int LibraryModel::folderCount(const QString& folderId) const
{
    return int(
        std::count_if(m_notebooks.begin(), m_notebooks.end(), [&](const NotebookRecord& r) { return r.folder == folderId; }));
}

// ---- writing ----------------------------------------------------------------------------

QByteArray LibraryModel::indexText(const std::vector<NotebookRecord>& notebooks) const
{
    // Serialises the list it is given rather than m_notebooks, so commit can write a candidate
    // list before adopting it.
    JsonArray list;
    list.reserve(notebooks.size());
    for (const NotebookRecord& r : notebooks)
        list.push_back(toJson(r));
    return writeJson(JsonValue(std::move(list)));
}

QByteArray LibraryModel::foldersText(const std::vector<FolderRecord>& folders) const
{
    JsonArray list;
    for (const FolderRecord& f : folders)
        list.push_back(toJson(f));
    return writeJson(JsonValue(std::move(list)));
}

bool LibraryModel::commit(std::vector<NotebookRecord> notebooks, std::optional<std::vector<FolderRecord>> folders, Entries extra)
{
    // Checked first, so a read-only library writes nothing and emits the reason instead.
    if (!m_writable) {
        emit message(QStringLiteral("Thư viện đang chỉ đọc vì không đọc được danh sách vở."));
        return false;
    }
    // The index is always written. The folder list is written only when the action passed one, so
    // notebook-only actions leave nb:folders alone.
    extra.emplace_back(kIndexKey, indexText(notebooks));
    if (folders)
        extra.emplace_back(kFoldersKey, foldersText(*folders));
    // Every entry goes through one setMany call. On failure m_notebooks and m_folders keep their
    // old values and the save-failed message is emitted.
    if (!m_store.setMany(extra)) {
        emit message(kSaveFailed);
        return false;
    }
    // The candidate lists are adopted only after the write succeeded.
    m_notebooks = std::move(notebooks);
    if (folders)
        m_folders = std::move(*folders);
    emit changed();
    return true;
}

// ---- notebook actions -------------------------------------------------------------------

QString LibraryModel::create(const QString& name, const QString& subject, const QString& cover, const QString& paper,
                             const std::optional<QString>& folder)
{
    NotebookRecord r;
    r.id = newId();
    r.name = trimmedCut(name, kMaxNameLength);
    // A blank or all-space name falls back to Vở mới instead of being refused.
    if (r.name.isEmpty())
        r.name = QStringLiteral("Vở mới");
    r.subject = trimmedCut(subject, kMaxSubjectLength);
    r.cover = cover;
    r.paper = paper;
    r.created = r.updated = double(m_clock.nowMs());
    // A folder id that does not exist is dropped, so the notebook is filed nowhere rather than
    // under a missing folder.
    if (folder && this->folder(*folder))
        r.folder = folder;
    auto list = m_notebooks;
    list.push_back(r);
    return commit(std::move(list), std::nullopt) ? r.id : QString();
}

bool LibraryModel::changeCover(const QString& id, const QString& name, const QString& subject, const QString& cover)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    auto list = m_notebooks;
    NotebookRecord& r = list[size_t(i)];
    const QString n = trimmedCut(name, kMaxNameLength);
    // Unlike rename, which refuses a blank name, this replaces it with Vở mới.
    r.name = n.isEmpty() ? QStringLiteral("Vở mới") : n;
    r.subject = trimmedCut(subject, kMaxSubjectLength);
    r.cover = cover;
    return commit(std::move(list), std::nullopt);
}

bool LibraryModel::rename(const QString& id, const QString& name)
{
    const int i = indexOf(id);
    const QString n = trimmedCut(name, kMaxNameLength);
    if (i < 0 || n.isEmpty())
        return false;
    auto list = m_notebooks;
    list[size_t(i)].name = n;
    return commit(std::move(list), std::nullopt);
}

bool LibraryModel::setFavourite(const QString& id, bool fav)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    auto list = m_notebooks;
    list[size_t(i)].fav = fav;
    return commit(std::move(list), std::nullopt);
}

bool LibraryModel::moveToFolder(const QString& id, const std::optional<QString>& folder)
{
    const int i = indexOf(id);
    // nullopt takes the notebook out of its folder; an id of a folder that does not exist is
    // refused.
    if (i < 0 || (folder && !this->folder(*folder)))
        return false;
    auto list = m_notebooks;
    list[size_t(i)].folder = folder;
    return commit(std::move(list), std::nullopt);
}

bool LibraryModel::moveToNewFolder(const QString& id, const QString& name, const QString& note, const QString& cover)
{
    const int i = indexOf(id);
    const QString n = trimmedCut(name, kMaxFolderNameLength);
    if (i < 0 || n.isEmpty())
        return false;
    // Folder ids are "f" plus a newId. The new folder and the moved notebook go through one
    // commit, so a failed write adds neither.
    FolderRecord f{QStringLiteral("f") + newId(), n, cutText(note.trimmed(), kMaxFolderNoteLength), cover,
                   double(m_clock.nowMs()),       {}};
    auto folders = m_folders;
    folders.push_back(f);
    auto list = m_notebooks;
    list[size_t(i)].folder = f.id;
    return commit(std::move(list), std::move(folders));
}

QString LibraryModel::duplicate(const QString& id)
{
    const int i = indexOf(id);
    if (i < 0)
        return {};
    // Only a read error stops the copy. A missing text still yields a copy, just without an nb:
    // entry.
    const KvRead text = m_store.get(storeKeyForId(id));
    if (text.status == KvRead::Status::Error) {
        emit message(QStringLiteral("Không đọc được vở để nhân bản."));
        return {};
    }
    NotebookRecord copy = m_notebooks[size_t(i)];
    copy.id = newId();
    // The suffix is added before cutting, so a name already at the limit comes out unchanged.
    copy.name = cutText(copy.name + QStringLiteral(" (bản sao)"), kMaxNameLength);
    // Only id, name and dates are new; lock, folder, fav, paper and counts are copied from the
    // source record.
    copy.created = copy.updated = double(m_clock.nowMs());
    Entries entries;
    if (text.ok())
        entries.emplace_back(storeKeyForId(copy.id), text.value);
    const QByteArray thumb = m_thumbs.value(id);
    if (!thumb.isEmpty())
        entries.emplace_back(QStringLiteral("nbthumb:") + copy.id, thumb);
    auto list = m_notebooks;
    list.push_back(copy);
    if (!commit(std::move(list), std::nullopt, std::move(entries)))
        return {};
    // The cover cache is updated only after the commit succeeded.
    if (!thumb.isEmpty())
        m_thumbs.insert(copy.id, thumb);
    return copy.id;
}

bool LibraryModel::remove(const QString& id)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    auto list = m_notebooks;
    list.erase(list.begin() + i);
    // The notebook's text and cover keys are set to empty values in the same transaction as the
    // index. rebuildIndex and loadThumbnails both skip empty values.
    if (!commit(std::move(list), std::nullopt, {{storeKeyForId(id), {}}, {QStringLiteral("nbthumb:") + id, {}}}))
        return false;
    m_thumbs.remove(id);
    return true;
}

bool LibraryModel::setLock(const QString& id, const std::optional<NotebookLock>& lock)
{
    const int i = indexOf(id);
    if (i < 0)
        return false;
    auto list = m_notebooks;
    list[size_t(i)].lock = lock;
    return commit(std::move(list), std::nullopt);
}

// ---- folders ----------------------------------------------------------------------------

QString LibraryModel::createFolder(const QString& name, const QString& note, const QString& cover)
{
    const QString n = trimmedCut(name, kMaxFolderNameLength);
    if (n.isEmpty())
        return {};
    FolderRecord f{QStringLiteral("f") + newId(), n, cutText(note.trimmed(), kMaxFolderNoteLength), cover,
                   double(m_clock.nowMs()),       {}};
    auto folders = m_folders;
    folders.push_back(f);
    // Passes a copy of the current notebooks unchanged, so the index is rewritten alongside the
    // new folder list.
    return commit(m_notebooks, std::move(folders)) ? f.id : QString();
}

bool LibraryModel::editFolder(const QString& id, const QString& name, const QString& note, const QString& cover)
{
    const QString n = trimmedCut(name, kMaxFolderNameLength);
    auto folders = m_folders;
    auto it = std::find_if(folders.begin(), folders.end(), [&](const FolderRecord& f) { return f.id == id; });
    // An unknown folder id or a blank name changes nothing and returns false.
    if (it == folders.end() || n.isEmpty())
        return false;
    it->name = n;
    it->note = cutText(note.trimmed(), kMaxFolderNoteLength);
    it->cover = cover;
    return commit(m_notebooks, std::move(folders));
}

bool LibraryModel::removeFolder(const QString& id)
{
    auto folders = m_folders;
    auto it = std::find_if(folders.begin(), folders.end(), [&](const FolderRecord& f) { return f.id == id; });
    if (it == folders.end())
        return false;
    folders.erase(it);
    auto list = m_notebooks;
    // Notebooks in the removed folder are kept and unfiled. They are written together with the
    // shorter folder list in one commit.
    for (NotebookRecord& r : list)
        if (r.folder == id)
            r.folder.reset();
    return commit(std::move(list), std::move(folders));
}

// ---- autosave hooks ---------------------------------------------------------------------

void LibraryModel::touch(const QString& storeKey, int pages, int objects)
{
    // Mapping through idForStoreKey lets "board" update the default notebook. Unknown keys and a
    // read-only library are ignored.
    const int i = indexOf(idForStoreKey(storeKey));
    if (i < 0 || !m_writable)
        return;
    // Edits m_notebooks in place and writes only the index, bypassing commit.
    NotebookRecord& r = m_notebooks[size_t(i)];
    r.updated = double(m_clock.nowMs());
    r.pages = pages;
    r.count = objects;
    m_store.set(kIndexKey, indexText(m_notebooks)); // a failure is retried by the next save
    emit changed();
}

bool LibraryModel::setThumbnail(const QString& id, const QByteArray& dataUrl)
{
    if (indexOf(id) < 0 || !m_writable || !isAcceptedThumbnail(dataUrl))
        return false;
    // Writes the cover key on its own; the cache and the changed signal follow only after a
    // successful write.
    if (!m_store.set(QStringLiteral("nbthumb:") + id, dataUrl))
        return false;
    m_thumbs.insert(id, dataUrl);
    emit changed();
    return true;
}

} // namespace brivo::library
