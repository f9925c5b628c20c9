/*
 * Tests the store against real files in temporary folders. The first test covers the round trip
 * across a reopen: overwrite, batch write, UTF-8 values, prefix listing, integrity and file modes.
 * The second checks that keys holding SQL or LIKE pattern characters are stored and matched
 * literally. The third checks that a file which is not a database fails to open and leaves the
 * store reporting errors.
 */
#include "library/store/SqliteKvStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::library;

TEST(SqliteKvStore, StoresReadsAndSurvivesReopening)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data/notebooks.db");
    {
        SqliteKvStore store;
        ASSERT_TRUE(store.open(path)) << store.lastError().toStdString();
        EXPECT_EQ(store.get("board").status, KvRead::Status::Missing);
        ASSERT_TRUE(store.set("board", "{\"v\":1}"));
        ASSERT_TRUE(store.set("board", "{\"v\":2}"));
        // This is the batch path: both entries are written in one transaction.
        ASSERT_TRUE(store.setMany({{"nb:a", "A"}, {"nb:b", "Tiếng Việt"}}));
    }
    SqliteKvStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.get("board").value, "{\"v\":2}");
    EXPECT_EQ(QString::fromUtf8(store.get("nb:b").value), QStringLiteral("Tiếng Việt"));
    EXPECT_EQ(store.keys("nb:"), (QStringList{"nb:a", "nb:b"}));
    EXPECT_EQ(store.integrityCheck(), "ok");
    // Owner-only modes: the new file must not be readable by group or others.
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_FALSE(QFile::permissions(dir.filePath("data")) & (QFileDevice::ReadOther | QFileDevice::ExeOther));
}

TEST(SqliteKvStore, KeysAreDataNeverSql)
{
    QTemporaryDir dir;
    SqliteKvStore store;
    ASSERT_TRUE(store.open(dir.filePath("n.db")));
    // The key holds quote, semicolon and comment syntax; reading it back unchanged shows it was
    // bound as data.
    const QString evil = "x'); DROP TABLE kv; --";
    ASSERT_TRUE(store.set(evil, "1"));
    ASSERT_TRUE(store.set("nb:100%_off", "2"));
    ASSERT_TRUE(store.set("nb:1000", "3"));
    EXPECT_EQ(store.get(evil).value, "1");
    // "%_" are LIKE wildcards; the prefix filter treats them literally, so "nb:1000" does not
    // match.
    EXPECT_EQ(store.keys("nb:100%_"), QStringList{"nb:100%_off"});
}

TEST(SqliteKvStore, AFailedOpenIsReportedNotACrash)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    SqliteKvStore store;
    EXPECT_FALSE(store.open(junk.fileName()));
    EXPECT_FALSE(store.lastError().isEmpty());
    // After the failed open m_db is null, so get and set take the not-open path.
    EXPECT_EQ(store.get("board").status, KvRead::Status::Error);
    EXPECT_FALSE(store.set("board", "x"));
}
