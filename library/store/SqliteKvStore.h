// The notebook store over SQLite: one database file, table kv(key, value), WAL journal
// with full sync, folder 0700 and file 0600. Keys are always bound as parameters.
// The connection is serialized, so the autosave worker and the interface thread may share it.
#pragma once

#include "common/KvStore.h"

struct sqlite3;

namespace brivo::library {

class SqliteKvStore : public KvStore {
public:
    SqliteKvStore() = default;
    ~SqliteKvStore() override;
    SqliteKvStore(const SqliteKvStore&) = delete;
    SqliteKvStore& operator=(const SqliteKvStore&) = delete;

    // Opens (and creates when missing) the database file; false with lastError() on failure.
    bool open(const QString& path);
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    KvRead get(const QString& key) override;
    bool set(const QString& key, const QByteArray& value) override;
    bool setMany(const std::vector<std::pair<QString, QByteArray>>& entries) override;
    bool remove(const QString& key) override;
    QStringList keys(const QString& prefix) override;
    QString lastError() const override { return m_error; }

    // "ok" when the database is sound.
    QString integrityCheck();

private:
    bool exec(const char* sql);
    bool upsert(const QString& key, const QByteArray& value);
    bool fail(const QString& what);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_error;
};

} // namespace brivo::library
