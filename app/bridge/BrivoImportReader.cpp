/*
 * Turns the bytes of a backup file into library notebooks. It parses the JSON, requires an object,
 * reads that object as a backup, then copies each notebook's meta, paper, serialized board,
 * thumbnail and folder. Each failure stops at its own step and sets only error, leaving notebooks
 * empty.
 */
#include "app/bridge/BrivoImportReader.h"

#include "board/io/BrivoBackup.h"
#include "board/model/Snapshot.h"
#include "common/JsonParser.h"
#include "host/commands/OpenedFile.h"

namespace brivo::bridge {

QString importBaseName(const QString& fileName)
{
    QString base = fileName;
    // At most one extension is removed, and the match ignores case: "X.JSON" gives "X", and
    // "a.brivo.json" gives "a.brivo".
    for (const QLatin1String ext : {QLatin1String(".brivo"), QLatin1String(".json")}) {
        if (base.endsWith(ext, Qt::CaseInsensitive)) {
            base.chop(ext.size());
            break;
        }
    }
    base = base.trimmed();
    // A name that is empty or only spaces after the chop falls back to a fixed default.
    return base.isEmpty() ? QStringLiteral("Vở nhập") : base;
}

BrivoImportRead readBrivoImport(const QByteArray& text, const QString& fileName)
{
    BrivoImportRead out;
    const JsonParseResult parsed = parseJson(text);
    // Checked first, so a too-large input gets the host's size message, built from text.size(),
    // instead of the parser's error.
    if (parsed.tooLarge) {
        out.error = host::openedFileTooLarge(text.size());
        return out;
    }
    if (!parsed.ok()) {
        out.error = parsed.error;
        return out;
    }
    if (!parsed.value->isObject()) {
        out.error = QStringLiteral("File .brivo trống hoặc sai định dạng");
        return out;
    }
    const auto contents = board::readBackup(*parsed.value, importBaseName(fileName));
    if (!contents) {
        out.error = QStringLiteral("File .brivo không chứa dữ liệu trang vở hợp lệ");
        return out;
    }
    // Folder names are kept only for a library backup. Other shapes leave folderName empty.
    const bool library = contents->shape == board::BackupContents::Shape::Library;
    out.folders = contents->folders;
    for (const board::BackupNotebook& n : contents->notebooks) {
        library::ImportedNotebook in;
        in.meta = n.meta;
        // A notebook without a board leaves boardPaper and boardText unset, as the test's second
        // backup notebook expects.
        if (n.board) {
            in.boardPaper = n.board->paperTemplate;
            in.boardText = board::serializeBoard(*n.board);
        }
        if (n.thumb.isString())
            in.thumb = n.thumb.toString().toLatin1();
        if (library)
            in.folderName = n.folderName;
        out.notebooks.push_back(std::move(in));
    }
    return out;
}

} // namespace brivo::bridge
