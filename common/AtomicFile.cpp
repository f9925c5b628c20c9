#include "common/AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brivo {
namespace {

constexpr int kNameTries = 64;
// Characters of the target's name kept in the temporary's name: the whole name stays within
// the file systems' 255-byte limit even when every character takes three bytes.
constexpr int kNameKept = 60;

// ".Bai-giang.pdf.k3x9q2mzt0.part": hidden, unique, and recognisably ours if a crash leaves it.
QString temporaryName(const QString& folder, const QString& fileName)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 10; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(36)]);
    return folder + QStringLiteral("/.") + fileName.left(kNameKept) + u'.' + suffix + QStringLiteral(".part");
}

// The rename itself is made durable by syncing the folder that holds both names.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

int renameOver(const QByteArray& from, const QByteArray& to, bool replace)
{
    if (replace)
        return std::rename(from.constData(), to.constData());
    const int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc == 0 || (errno != EINVAL && errno != ENOSYS))
        return rc;
    // A file system without RENAME_NOREPLACE: link(2) never replaces either.
    if (::link(from.constData(), to.constData()) != 0)
        return -1;
    ::unlink(from.constData());
    return 0;
}

} // namespace

AtomicFile::AtomicFile(QString path, AtomicWriteOptions options) : m_path(std::move(path)), m_options(options)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(int err)
{
    m_error = QString::fromLocal8Bit(std::strerror(err));
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temp.isEmpty())
        ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

void AtomicFile::cancel()
{
    discard();
}

bool AtomicFile::open()
{
    discard();
    m_error.clear();
    const QFileInfo target(m_path);
    if (target.fileName().isEmpty())
        return fail(EINVAL);
    // A regular file being replaced keeps its permissions; a link or a new name does not lend any.
    std::optional<mode_t> keep;
    struct stat st;
    if (!m_options.ownerOnly && ::lstat(QFile::encodeName(m_path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        keep = st.st_mode & 0777;
    const mode_t mode = m_options.ownerOnly ? 0600 : 0666;
    for (int i = 0; i < kNameTries; ++i) {
        const QString temp = temporaryName(target.absolutePath(), target.fileName());
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(errno);
        }
        m_temp = temp;
        if (keep)
            ::fchmod(fd, *keep);
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(EBADF);
        }
        return true;
    }
    return fail(EEXIST);
}

bool AtomicFile::commit()
{
    if (!m_file.isOpen()) {
        m_error = QStringLiteral("file not open");
        return false;
    }
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        discard();
        return false;
    }
    if (::fsync(m_file.handle()) != 0)
        return fail(errno);
    m_file.close();
    if (renameOver(QFile::encodeName(m_temp), QFile::encodeName(m_path), m_options.replace) != 0)
        return fail(errno);
    m_temp.clear();
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, const AtomicWriteOptions& options, QString* error)
{
    AtomicFile file(path, options);
    bool ok = file.open();
    QString why = file.errorString();
    if (ok && file.device().write(bytes) != bytes.size()) {
        ok = false;
        why = file.device().errorString();
        file.cancel();
    }
    if (ok && !file.commit()) {
        ok = false;
        why = file.errorString();
    }
    if (!ok && error)
        *error = why;
    return ok;
}

} // namespace brivo
