// Reading a notebook file named from outside (a snapshot JSON file; backups later) into
// its content, with the teacher's message when it cannot be used.
#pragma once

#include "board/model/NotebookContent.h"

#include <QString>

#include <optional>

namespace brivo::board {

struct NotebookFile {
    std::optional<NotebookContent> content;
    QString error;    // Vietnamese, when content is empty
};

NotebookFile readNotebookFile(const QString& path);

} // namespace brivo::board
