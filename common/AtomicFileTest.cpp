/*
 * Tests the atomic writer against real files in a temporary folder. They check that contents are
 * replaced, that permissions are kept or set, and that links at the target are replaced rather
 * than written through. They also check that failures leave the target as it was, and that no
 * temporary file is ever left behind. The helpers read contents, list every entry including hidden
 * ones, and read permission bits with lstat, which does not follow links.
 */
#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brivo;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // The "<missing>" text makes an absent file compare unequal to any expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void plant(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper returns from the helper only, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Everything in the folder, hidden files included: a write leaves no temporary behind.
QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    // Zero-initialised, so a failed lstat yields mode 0 rather than garbage.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

TEST(AtomicFile, ReplacesAnExistingFileKeepingItsPermissionsAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("window-state.json");
    ASSERT_TRUE(writeFileAtomically(target, "old"));
    // These permission bits are 0640. The second write must carry them over to its new file
    // through the keep-permissions path of open().
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(writeFileAtomically(target, "new"));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(entries(dir), QStringList{"window-state.json"});
}

// The one policy for links: a link at the target is replaced, never written through, and a
// link planted at the old fixed temporary name is never followed.
TEST(AtomicFile, LinksAtTheTargetOrBesideItAreNeverWrittenThrough)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim.txt");
    const QString other = dir.filePath("other.txt");
    plant(victim, "victim");
    plant(other, "other");
    const QString target = dir.filePath("out.png");
    ASSERT_TRUE(QFile::link(victim, target));
    // This link sits at the old fixed temporary name. The writer's random hidden ".part" names
    // never land on it.
    ASSERT_TRUE(QFile::link(other, target + ".tmp"));

    QString error;
    ASSERT_TRUE(writeFileAtomically(target, "picture", {}, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readAll(target), "picture");
    EXPECT_EQ(readAll(victim), "victim");
    EXPECT_EQ(readAll(other), "other");
    EXPECT_TRUE(QFileInfo(target + ".tmp").isSymLink());

    // A dangling link is replaced the same way, and nothing is created where it pointed.
    const QString dangling = dir.filePath("dangling.pdf");
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.pdf"), dangling));
    ASSERT_TRUE(writeFileAtomically(dangling, "pdf"));
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    // The dangling link is replaced as an entry, and its missing destination is never created.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere.pdf")));
}

TEST(AtomicFile, FailureLeavesTheTargetUntouchedAndNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("a.json");
    ASSERT_TRUE(writeFileAtomically(target, "kept"));
    {
        // Dropping the file without commit runs the destructor's discard, which removes the
        // temporary.
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        file.device().write("lost");
    } // dropped without commit
    EXPECT_EQ(readAll(target), "kept");

    // A folder at the target cannot be replaced by a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inside"));
    QString error;
    // Renaming a file over a directory fails, so the write reports an error.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("folder"), "x", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The temporary cannot be created in a folder that does not exist, so open() fails.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/a.json"), "x"));
    EXPECT_EQ(entries(dir), (QStringList{"a.json", "folder"}));
}

TEST(AtomicFile, WithoutReplaceAnythingAlreadyThereWins)
{
    QTemporaryDir dir;
    const QString taken = dir.filePath("brivo-selection.png");
    plant(taken, "mine");
    const QString link = dir.filePath("brivo-selection-1.png");
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), link));
    // The options are ownerOnly false and replace false, so an existing entry makes the rename
    // fail.
    const AtomicWriteOptions keep{false, false};
    EXPECT_FALSE(writeFileAtomically(taken, "new", keep));
    // A dangling link counts as an existing entry too.
    EXPECT_FALSE(writeFileAtomically(link, "new", keep));
    EXPECT_EQ(readAll(taken), "mine");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
    EXPECT_TRUE(writeFileAtomically(dir.filePath("brivo-selection-2.png"), "new", keep));
    // The three entries are the planted file, the link and the one new file, with no temporaries.
    EXPECT_EQ(entries(dir).size(), 3);
}

TEST(AtomicFile, NewFilesFollowTheUmaskAndOwnerOnlyFilesAreNotReadableByOthers)
{
    QTemporaryDir dir;
    // With umask 022, the 0666 creation mode becomes 0644. The old umask is restored straight away
    // so other tests are unaffected.
    const mode_t old = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(dir.filePath("page.png"), "x"));
    ::umask(old);
    EXPECT_EQ(modeOf(dir.filePath("page.png")), 0644u);
    const QString secret = dir.filePath("secret.db");
    // The options {true, true} request owner-only: the file is created with 0600 and no
    // permissions are copied.
    ASSERT_TRUE(writeFileAtomically(secret, "x", {true, true}));
    EXPECT_EQ(modeOf(secret), 0600u);
}
