/*
 * Reads a notebook file in stages: the bounded file read, JSON parsing, the backup reader, then
 * keeping only notebooks that carry a board. Each stage that fails returns early with just `error`
 * set. The first kept notebook's board becomes `content`, so callers test `content` to know
 * whether reading worked.
 */
#include "board/io/NotebookFile.h"

#include "board/io/InputFile.h"
#include "board/model/Snapshot.h"
#include "common/JsonParser.h"

#include <QFileInfo>

namespace brivo::board {

NotebookFile readNotebookFile(const QString& path)
{
    NotebookFile r;
    const InputFile file = readInputFile(path);
    if (!file.ok()) {
        r.error = file.error;
        return r;
    }
    const JsonParseResult parsed = parseJson(file.bytes);
    // tooLarge is tested before ok(), so a parse refused for its size gets the size message rather
    // than the not-JSON one.
    if (parsed.tooLarge) {
        r.error = inputFileTooLarge(path);
        return r;
    }
    if (!parsed.ok()) {
        r.error = QStringLiteral("File không phải JSON hợp lệ: %1").arg(path);
        return r;
    }
    const QString base = QFileInfo(path).completeBaseName();
    std::optional<BackupContents> backup = readBackup(*parsed.value, base);
    if (!backup) {
        r.error = QStringLiteral("File không phải là sổ Brivo: %1").arg(path);
        return r;
    }
    for (BackupNotebook& n : backup->notebooks)
        if (n.board)
            r.notebooks.push_back(std::move(n));
    if (r.notebooks.empty()) {
        r.error = QStringLiteral("File .brivo không chứa dữ liệu trang vở hợp lệ: %1").arg(path);
        return r;
    }
    r.content = r.notebooks.front().board;
    return r;
}

} // namespace brivo::board
