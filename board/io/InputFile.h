// Reading a file named from outside (command line, dialogs, drops): a regular file only,
// size-checked before it is read. Messages are the teacher's, in Vietnamese.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivo::board {

constexpr qint64 kMaxInputFileBytes = 150LL * 1024 * 1024;

struct InputFile {
    QByteArray bytes;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

InputFile readInputFile(const QString& path, qint64 maxBytes = kMaxInputFileBytes);

// The message for a file over the size cap, or whose contents would take too much memory.
QString inputFileTooLarge(const QString& path, qint64 maxBytes = kMaxInputFileBytes);

} // namespace brivo::board
