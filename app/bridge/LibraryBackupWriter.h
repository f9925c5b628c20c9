// The library's .brivo files: one library notebook (pretty-printed) and the whole library
// (compact), with the names their save dialogs propose. Locks and ids never travel.
#pragma once

#include "common/JsonValue.h"
#include "library/model/NotebookRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace brivo::bridge {

struct LibraryBackupEntry {
    JsonObject meta; // as libraryBackupMeta() builds it
    JsonValue board; // the stored snapshot as an object, or null
    JsonValue thumb; // a data URL or null
};

// {name, subject, cover, paper, fav, created, updated[, doc][, folderName]}.
JsonObject libraryBackupMeta(const library::NotebookRecord& r, qint64 nowMs,
                             const std::optional<QString>& folderName = std::nullopt);
// The stored snapshot text as an object; null when there is none or it does not parse.
JsonValue storedBoardValue(const QByteArray& storedText);

QByteArray writeLibraryNotebook(const LibraryBackupEntry& entry, qint64 exportedAtMs);
QByteArray writeLibraryBackup(const std::vector<library::FolderRecord>& folders, const std::vector<LibraryBackupEntry>& notebooks,
                              qint64 exportedAtMs);

// The notebook's name with characters no file system takes replaced, or "vo-brivo"; ".brivo".
QString libraryNotebookFileName(const QString& name);
// "brivo-backup-YYYYMMDD.brivo" with the UTC date.
QString libraryBackupFileName(qint64 nowMs);

} // namespace brivo::bridge
