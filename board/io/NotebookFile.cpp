#include "board/io/NotebookFile.h"

#include "board/io/InputFile.h"
#include "board/model/Snapshot.h"
#include "common/JsonParser.h"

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
    if (!parsed.ok()) {
        r.error = QStringLiteral("File không phải JSON hợp lệ: %1").arg(path);
        return r;
    }
    r.content = readSnapshot(*parsed.value);
    if (!r.content) {
        r.error = QStringLiteral("File không phải là sổ Brivo: %1").arg(path);
        return r;
    }
    if (r.content->paperTemplate.isEmpty())
        r.content->paperTemplate = QStringLiteral("ruled_margin");
    return r;
}

} // namespace brivo::board
