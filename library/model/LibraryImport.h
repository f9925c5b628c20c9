/// Notebooks read from .brivo files entering the library: every imported notebook is a new
/// one (a new id), its fields checked and trimmed, folders matched by name without regard
/// to case or created, and the notebooks, their pages, covers and both lists written in
/// one transaction. Locks never travel with a backup.
#pragma once

#include "common/Clock.h"
#include "common/JsonValue.h"
#include "library/model/LibraryModel.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivo::library {

struct ImportedNotebook {
    JsonObject meta;                     // name, subject, cover, paper, fav, created, doc…
    QString boardPaper;                  // the pages' paper; empty when unknown
    std::optional<QByteArray> boardText; // the snapshot to store; none: an empty notebook
    QByteArray thumb;                    // a cover picture data URL, stored when accepted
    QString folderName;                  // library backups: the folder by name
};

struct LibraryImportResult {
    QStringList ids; // the new notebooks, in file order
    QString name;    // the single notebook's name, or empty
    QString error;   // Vietnamese, when nothing was added
    bool ok() const { return error.isEmpty(); }
};

/// The cover keys a notebook may carry; anything else becomes "none".
bool isKnownCover(const QString& key);

/// Adds the notebooks; folders named in backupFolders lend their note, cover and date to
/// the folders created. currentFolder receives notebooks without a folder name.
LibraryImportResult importNotebooks(LibraryModel& library, const std::vector<ImportedNotebook>& notebooks,
                                    const JsonArray& backupFolders, const std::optional<QString>& currentFolder,
                                    const Clock& clock);

} // namespace brivo::library
