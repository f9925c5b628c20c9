// The .brivo backup files: a notebook backup (pretty-printed, with its name, subject, cover
// and paper), a library notebook, a whole library, or a bare snapshot. Readers recognise
// the shape and ignore version numbers and unknown keys.
#pragma once

#include "board/model/NotebookContent.h"
#include "common/JsonValue.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace brivo::board {

struct BackupNotebook {
    JsonObject meta;                      // name, subject, cover, paper, fav, created… as stored
    std::optional<NotebookContent> board; // none when the backup holds no readable pages
    JsonValue thumb;                      // a data URL or null
    QString folderName;                   // library backups only

    QString name() const; // the meta name, trimmed, or the fallback
};

struct BackupContents {
    enum class Shape { Library, LibraryNotebook, NotebookBackup, Snapshot };
    Shape shape = Shape::Snapshot;
    std::vector<BackupNotebook> notebooks;
    JsonArray folders; // library backups only
};

// Recognises the shape of a parsed .brivo (or .json) file, first match wins; nullopt when
// the text holds no notebook. baseName (the file name without its extension) names a
// notebook whose file gives no name.
std::optional<BackupContents> readBackup(const JsonValue& root, const QString& baseName);

struct NotebookBackupInfo {
    QString name;
    QString subject;
    QString cover;
    qint64 exportedAtMs = 0;
    QString paper; // the record's paper; empty: the snapshot's
};

// The notebook backup text: keys in their fixed order, two-space indentation.
QByteArray writeNotebookBackup(const NotebookContent& content, const NotebookBackupInfo& info);

// "<name>-YYYY-MM-DD-HHmm.brivo" in local time.
QString defaultNotebookBackupName(const QString& name, qint64 nowMs);

} // namespace brivo::board
