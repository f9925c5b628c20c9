/*
 * Keeps string keys mapped to byte values in the single SQLite table kv. open makes the parent
 * folder owner-only, opens a serialized connection, switches to WAL with full sync and creates the
 * table. Each public call checks m_db first, except the private upsert, which is reached only
 * through setMany. Every write runs through setMany as one transaction: BEGIN IMMEDIATE, one
 * upsert per entry, then COMMIT, with a rollback on the first failure, so a batch is stored whole
 * or not at all. Failures leave their message in m_error for lastError.
 */
#include "library/store/SqliteKvStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace brivo::library {
namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves m_stmt null, which operator bool reports; sqlite3_finalize on a null
    // statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void bindText(int index, const QByteArray& utf8)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary from toUtf8() at the call
        // sites may die right after binding; the explicit length keeps embedded zero bytes.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// While another connection holds the lock, SQLite retries for up to 5 seconds before returning
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

SqliteKvStore::~SqliteKvStore()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

bool SqliteKvStore::fail(const QString& what)
{
    // Appends the connection's latest SQLite message, e.g. "write: database is locked"; with no
    // connection only "what: " remains. It always returns false, so callers can write return
    // fail(...).
    m_error = what + QStringLiteral(": ") + (m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
    return false;
}

bool SqliteKvStore::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates the message, so it must be released with sqlite3_free, not delete.
        m_error = QString::fromUtf8(message ? message : "sqlite error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteKvStore::open(const QString& path)
{
    m_path = path;
    const QFileInfo info(path);
    // This runs on every open, so an existing folder is also narrowed to owner read, write and
    // enter (0700).
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Read before opening, because SQLITE_OPEN_CREATE makes the file; only a newly made file is
    // set to 0600, and an existing file's mode is left alone.
    const bool existed = info.exists();
    // SQLITE_OPEN_FULLMUTEX serializes every use of the connection, which lets several threads
    // share m_db.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        // fail runs before closing so that sqlite3_errmsg still reads from the handle that
        // sqlite3_open_v2 may return even when it fails.
        fail(QStringLiteral("open"));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    if (!existed)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The && chain stops at the first failing statement, and exec has already stored that
    // statement's message in m_error.
    const bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL")
                    && exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT)");
    if (!ok) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    return ok;
}

KvRead SqliteKvStore::get(const QString& key)
{
    KvRead r;
    if (!m_db) {
        r.status = KvRead::Status::Error;
        r.error = QStringLiteral("store not open");
        return r;
    }
    // The key is bound to ?1 and never spliced into the SQL text.
    Statement st(m_db, "SELECT value FROM kv WHERE key = ?1");
    if (!st) {
        r.status = KvRead::Status::Error;
        r.error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return r;
    }
    st.bindText(1, key.toUtf8());
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        // Reading the column as a blob returns the stored bytes unchanged; the byte count is taken
        // from sqlite3_column_bytes after the blob call.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st.get(), 0));
        r.value = QByteArray(text, sqlite3_column_bytes(st.get(), 0));
        r.status = KvRead::Status::Ok;
    } else if (rc == SQLITE_DONE) {
        // No row means the key is absent, which is reported as Missing, not as Error.
        r.status = KvRead::Status::Missing;
    } else {
        r.status = KvRead::Status::Error;
        r.error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    return r;
}

// Does not check m_db; setMany checks it before calling and has already opened the transaction.
bool SqliteKvStore::upsert(const QString& key, const QByteArray& value)
{
    Statement st(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!st)
        return fail(QStringLiteral("prepare"));
    st.bindText(1, key.toUtf8());
    st.bindText(2, value);
    if (sqlite3_step(st.get()) != SQLITE_DONE)
        return fail(QStringLiteral("write"));
    return true;
}

bool SqliteKvStore::set(const QString& key, const QByteArray& value)
{
    // A single write takes the same transactional path as a one-entry batch.
    return setMany({{key, value}});
}

bool SqliteKvStore::setMany(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    if (!m_db)
        return fail(QStringLiteral("store not open"));
    // IMMEDIATE takes the write lock at the start, so any wait for another writer happens here
    // under the busy timeout. An empty entries list commits an empty transaction and returns true.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    for (const auto& [key, value] : entries) {
        if (!upsert(key, value)) {
            // The result of the rollback is ignored; m_error keeps the upsert's message unless the
            // rollback itself fails.
            exec("ROLLBACK");
            return false;
        }
    }
    if (!exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open, so it is rolled back to release the
        // lock.
        exec("ROLLBACK");
        return false;
    }
    return true;
}

bool SqliteKvStore::remove(const QString& key)
{
    if (!m_db)
        return fail(QStringLiteral("store not open"));
    Statement st(m_db, "DELETE FROM kv WHERE key = ?1");
    if (!st)
        return fail(QStringLiteral("prepare"));
    st.bindText(1, key.toUtf8());
    // fail runs only when the step did not finish; deleting an absent key still finishes and
    // returns true.
    return sqlite3_step(st.get()) == SQLITE_DONE || fail(QStringLiteral("delete"));
}

QStringList SqliteKvStore::keys(const QString& prefix)
{
    QStringList out;
    // When the store is not open, the result is an empty list, which looks the same as having no
    // matching keys.
    if (!m_db)
        return out;
    // substr comparison rather than LIKE: a prefix holding % or _ must not act as a pattern.
    Statement st(m_db, "SELECT key FROM kv WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key");
    if (!st)
        return out;
    // An empty prefix has length 0, and substr(key, 1, 0) equals the empty string, so every key
    // matches. The prefix "nb:100%_" matches "nb:100%_off" but not "nb:1000".
    st.bindText(1, prefix.toUtf8());
    // The loop stops at SQLITE_DONE or at any error, so an error mid-scan returns the keys read so
    // far.
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return out;
}

QString SqliteKvStore::integrityCheck()
{
    if (!m_db)
        return QStringLiteral("not open");
    // SQLite answers a single row "ok" for a sound file, otherwise one row per problem, which are
    // joined by newlines; if prepare fails, the result is an empty string.
    Statement st(m_db, "PRAGMA integrity_check");
    QStringList lines;
    while (st && sqlite3_step(st.get()) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    return lines.join(u'\n');
}

} // namespace brivo::library
