// Reading a notebook file named from outside (a .brivo backup of any shape, or a snapshot
// JSON file) into its content, with the teacher's message when it cannot be used.
#pragma once

#include "board/io/BrivoBackup.h"
#include "board/model/NotebookContent.h"

#include <QString>

#include <optional>

namespace brivo::board {

struct NotebookFile {
    std::optional<NotebookContent> content; // the first notebook with pages
    std::vector<BackupNotebook> notebooks;  // every notebook with pages, in file order
    QString error;                          // Vietnamese, when content is empty
};

NotebookFile readNotebookFile(const QString& path);

} // namespace brivo::board
