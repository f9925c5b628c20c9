/// The notebook library over the notebook store: the index ("nb:index"), the folders
/// ("nb:folders"), covers ("nbthumb:<id>") and every action on notebooks and folders.
/// The in-memory lists are the truth between writes; an action that fails to write leaves
/// them as they were. Actions that write several keys write them in one transaction.
/// A stored list that cannot be read is copied aside before it is ever rewritten.
#pragma once

#include "common/Clock.h"
#include "common/KvStore.h"
#include "library/model/NotebookRecord.h"

#include <QHash>
#include <QObject>

#include <vector>

namespace brivo::library {

class LibraryModel : public QObject {
    Q_OBJECT
public:
    static inline const QString kIndexKey = QStringLiteral("nb:index");
    static inline const QString kFoldersKey = QStringLiteral("nb:folders");
    static inline const QString kDefaultId = QStringLiteral("default");
    static constexpr qsizetype kMaxThumbnailBytes = 2 * 1024 * 1024;

    LibraryModel(KvStore& store, const Clock& clock, QObject* parent = nullptr);

    /// Reads the index, folders and covers; migrates the older single notebook; repairs an
    /// unreadable index from the notebooks in the store.
    void load();
    /// False after the index could not be read at all: nothing is written then.
    bool isWritable() const { return m_writable; }
    KvStore& store() { return m_store; }

    const std::vector<NotebookRecord>& notebooks() const { return m_notebooks; }
    const std::vector<FolderRecord>& folders() const { return m_folders; }
    const NotebookRecord* notebook(const QString& id) const;
    const FolderRecord* folder(const QString& id) const;
    int folderCount(const QString& folderId) const;
    QByteArray thumbnail(const QString& id) const { return m_thumbs.value(id); }

    // Each returns false (or an empty id) when nothing was changed.
    QString create(const QString& name, const QString& subject, const QString& cover, const QString& paper,
                   const std::optional<QString>& folder);
    bool changeCover(const QString& id, const QString& name, const QString& subject, const QString& cover);
    bool rename(const QString& id, const QString& name);
    bool setFavourite(const QString& id, bool fav);
    bool moveToFolder(const QString& id, const std::optional<QString>& folder);
    bool moveToNewFolder(const QString& id, const QString& name, const QString& note, const QString& cover);
    QString duplicate(const QString& id);
    bool remove(const QString& id);
    bool setLock(const QString& id, const std::optional<NotebookLock>& lock);

    QString createFolder(const QString& name, const QString& note, const QString& cover);
    bool editFolder(const QString& id, const QString& name, const QString& note, const QString& cover);
    bool removeFolder(const QString& id);

    /// After an automatic save of store key: date and counts; write failures are ignored.
    void touch(const QString& storeKey, int pages, int objects);
    /// Stores a cover picture (a base64 PNG, JPEG or WebP data URL).
    bool setThumbnail(const QString& id, const QByteArray& dataUrl);

    static bool isAcceptedThumbnail(const QByteArray& dataUrl);
    static QString idForStoreKey(const QString& key); // "board" → "default", "nb:x" → "x"
    static QString storeKeyForId(const QString& id);
    QString newId() const;

signals:
    void changed();
    void message(const QString& text); // something the teacher must know, in Vietnamese

private:
    using Entries = std::vector<std::pair<QString, QByteArray>>;
    // Writes the lists (and extra entries) in one transaction, then adopts them.
    bool commit(std::vector<NotebookRecord> notebooks, std::optional<std::vector<FolderRecord>> folders, Entries extra = {});
    void loadIndex();
    void loadFolders();
    void loadThumbnails();
    void migrateOlderNotebook();
    void rebuildIndex(const QByteArray& unreadable);
    bool keepAside(const QString& key, const QByteArray& text);
    int indexOf(const QString& id) const;
    QByteArray indexText(const std::vector<NotebookRecord>& notebooks) const;
    QByteArray foldersText(const std::vector<FolderRecord>& folders) const;

    KvStore& m_store;
    const Clock& m_clock;
    bool m_writable = true;
    std::vector<NotebookRecord> m_notebooks;
    std::vector<FolderRecord> m_folders;
    QHash<QString, QByteArray> m_thumbs;
};

} // namespace brivo::library
