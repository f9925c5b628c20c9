// A notebook or PDF file handed to the interface (from a dialog, the command line or a
// second start), read with the size cap and checks, as one JSON payload.
#pragma once

#include "common/JsonValue.h"

#include <QString>

#include <optional>

namespace brivo::host {

constexpr qint64 kMaxOpenedFileBytes = 150LL * 1024 * 1024;

struct OpenedFilePayload {
    QString path;                      // as the system displays it
    QString name;                      // file name with extension, or "Tai-lieu"
    QString kind;                      // "brivo" or "pdf"
    std::optional<QString> text;       // brivo: the whole file, known to be JSON
    std::optional<QString> dataBase64; // pdf: the whole file in standard base64

    // {path, name, kind, text, dataBase64}, every key present.
    JsonValue toJson() const;
};

struct OpenedFileRead {
    std::optional<OpenedFilePayload> payload;
    QString error; // Vietnamese, when payload is empty
};

// The message for a file over the size cap, or whose contents would take too much memory.
QString openedFileTooLarge(qint64 bytes);

// "brivo" or "pdf" from the extension (any case); empty for anything else.
QString openedFileKind(const QString& path);

// Reads one file: a regular file only (a directory, FIFO or device is refused before it is
// opened), at most maxBytes even when it grows while read, UTF-8 and JSON for notebooks.
// Blocking: call it on a worker.
OpenedFileRead readOpenedFile(const QString& path, qint64 maxBytes = kMaxOpenedFileBytes);

} // namespace brivo::host
