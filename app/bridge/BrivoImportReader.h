// Reading the text of a .brivo (or .json) file into the notebooks it holds, ready for the
// library. Pure and possibly slow on a large file: run it on a worker.
#pragma once

#include "common/JsonValue.h"
#include "library/model/LibraryImport.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace brivo::bridge {

struct BrivoImportRead {
    std::vector<library::ImportedNotebook> notebooks;
    JsonArray folders; // a library backup's folder entries
    QString error;     // the failure text when no notebook came out
};

// The notebook name a file gives when it names none: its name without ".brivo" or ".json".
QString importBaseName(const QString& fileName);

BrivoImportRead readBrivoImport(const QByteArray& text, const QString& fileName);

} // namespace brivo::bridge
