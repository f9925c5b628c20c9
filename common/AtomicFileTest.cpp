#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo;

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

TEST(AtomicFile, ReplacesAnExistingFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("window-state.json");
    const QString tmp = dir.filePath("window-state.json.tmp");
    ASSERT_TRUE(writeFileAtomically(target, "old", {tmp}));
    ASSERT_TRUE(writeFileAtomically(target, "new", {tmp}));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_FALSE(QFile::exists(tmp));
}

TEST(AtomicFile, FailureLeavesTheTargetUntouched)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("a.json");
    ASSERT_TRUE(writeFileAtomically(target, "kept"));
    // A temporary path in a folder that does not exist cannot be written.
    EXPECT_FALSE(writeFileAtomically(target, "lost", {dir.filePath("missing/a.tmp")}));
    EXPECT_EQ(readAll(target), "kept");
}

TEST(AtomicFile, OwnerOnlyFilesAreNotReadableByOthers)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("secret.db");
    ASSERT_TRUE(writeFileAtomically(target, "x", {{}, true}));
    const auto perms = QFile::permissions(target);
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}
