#include "board/io/InputFile.h"

#include <QFile>
#include <QFileInfo>

namespace brivo::board {

QString inputFileTooLarge(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("File quá lớn (tối đa %1 MB): %2").arg(maxBytes / (1024 * 1024)).arg(path);
}

InputFile readInputFile(const QString& path, qint64 maxBytes)
{
    InputFile r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.error = QStringLiteral("Không tìm thấy file: %1").arg(path);
        return r;
    }
    // Directories, FIFOs and devices are refused: reading them would never end or mean nothing.
    if (!info.isFile()) {
        r.error = QStringLiteral("Không phải là file thông thường: %1").arg(path);
        return r;
    }
    if (info.size() > maxBytes) {
        r.error = inputFileTooLarge(path, maxBytes);
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Không mở được file: %1").arg(path);
        return r;
    }
    // Read at most one byte past the limit, in case the file grew after the check.
    r.bytes = file.read(maxBytes + 1);
    if (r.bytes.size() > maxBytes) {
        r.bytes.clear();
        r.error = inputFileTooLarge(path, maxBytes);
    }
    return r;
}

} // namespace brivo::board
