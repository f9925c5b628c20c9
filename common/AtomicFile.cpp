#include "common/AtomicFile.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace brivo {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, const AtomicWriteOptions& options)
{
    const QString tmp = options.tempPath.isEmpty() ? path + QStringLiteral(".tmp") : options.tempPath;
    QFile file(tmp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (options.ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = file.write(bytes) == bytes.size() && file.flush();
    ok = ok && ::fsync(file.handle()) == 0;
    file.close();
    // QFile::rename refuses to replace an existing file; rename(2) replaces it atomically.
    ok = ok && std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        QFile::remove(tmp);
    return ok;
}

} // namespace brivo
