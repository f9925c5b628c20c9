/*
 * Picks the runtime folder: the environment's folder if it passes the private check, else a
 * per-user folder under the temporary directory, else nothing.
 */
#include "host/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace brivo::host {

bool isPrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat st {};
    // lstat, not stat, so a symbolic link is judged as itself and fails the directory test.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString privateRuntimeFolder()
{
    const QString fromEnv = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(fromEnv))
        return fromEnv;
    const QString own = QDir::tempPath() + QStringLiteral("/brivo-runtime-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700); // exists already: checked below
    return isPrivateFolder(own) ? own : QString();
}

} // namespace brivo::host
