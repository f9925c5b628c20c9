/*
 * Reads and writes .brivo backups. readBackup tries four shapes in order and turns each notebook
 * entry into a BackupNotebook through fromMeta, which parses the board with readSnapshot and keeps
 * meta as stored. withName fills a blank name from the file's base name. writeNotebookBackup
 * builds the fixed-order text that readBackup later recognises as the NotebookBackup shape.
 */
#include "board/io/BrivoBackup.h"

#include "board/model/Snapshot.h"
#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <QDateTime>

#include <limits>

namespace brivo::board {
namespace {

const QString kDefaultBackupName = QStringLiteral("Brivo-So-ghi-chu");
const QString kImportedName = QStringLiteral("Vở nhập");

std::optional<NotebookContent> readBoard(const JsonValue& board)
{
    auto c = readSnapshot(board);
    // A snapshot without a paper template gets the default one; a failed read stays nullopt.
    if (c && c->paperTemplate.isEmpty())
        c->paperTemplate = QStringLiteral("ruled_margin");
    return c;
}

BackupNotebook fromMeta(const JsonObject& meta, const JsonValue& board, const JsonValue& thumb)
{
    BackupNotebook n;
    n.meta = meta;
    n.board = readBoard(board);
    // Any thumb that is not a string, including a missing one, becomes null.
    n.thumb = thumb.isString() ? thumb : JsonValue();
    n.folderName = meta.value(u"folderName").toString().trimmed();
    return n;
}

JsonObject withName(JsonObject meta, const QString& baseName)
{
    if (meta.value(u"name").toString().trimmed().isEmpty())
        meta.set(QStringLiteral("name"), baseName);
    return meta;
}

} // namespace

QString BackupNotebook::name() const
{
    const QString n = meta.value(u"name").toString().trimmed();
    // Names longer than 60 characters are cut; a blank name gives the import fallback.
    return n.isEmpty() ? kImportedName : n.left(60);
}

std::optional<BackupContents> readBackup(const JsonValue& root, const QString& baseName)
{
    if (!root.isObject())
        return std::nullopt;
    const JsonObject& o = root.object();
    // A blank base name falls back to the import name as well.
    const QString base = baseName.trimmed().isEmpty() ? kImportedName : baseName.trimmed();
    BackupContents c;
    const QString kind = o.value(u"kind").toString();
    // Library: items that are not objects are skipped, and each entry keeps its own meta without
    // the base name.
    if (kind == QLatin1String("brivo-backup") && o.value(u"notebooks").isArray()) {
        c.shape = BackupContents::Shape::Library;
        c.folders = o.value(u"folders").array();
        for (const JsonValue& item : o.value(u"notebooks").array()) {
            if (!item.isObject())
                continue;
            const JsonObject& e = item.object();
            c.notebooks.push_back(fromMeta(e.value(u"meta").object(), e.value(u"board"), e.value(u"thumb")));
        }
    } else if (kind == QLatin1String("brivo-notebook") && (o.contains(u"meta") || o.contains(u"board"))) {
        c.shape = BackupContents::Shape::LibraryNotebook;
        // Without a meta object the notebook is named after the file.
        const JsonObject meta = o.value(u"meta").isObject() ? o.value(u"meta").object() : JsonObject{{"name", base}};
        c.notebooks.push_back(fromMeta(withName(meta, base), o.value(u"board"), o.value(u"thumb")));
    } else if (o.value(u"board").isObject() && o.value(u"board").object().value(u"objects").isArray()) {
        c.shape = BackupContents::Shape::NotebookBackup;
        // Meta comes from "notebook", else "meta"; when neither is present the object is empty and
        // withName names it.
        JsonObject meta = o.value(u"notebook").isObject() ? o.value(u"notebook").object() : o.value(u"meta").object();
        c.notebooks.push_back(fromMeta(withName(meta, base), o.value(u"board"), o.value(u"thumb")));
    } else if (o.value(u"objects").isArray()) {
        c.shape = BackupContents::Shape::Snapshot;
        // A bare snapshot is the root itself, with no meta or thumb.
        c.notebooks.push_back(fromMeta(JsonObject{{"name", base}}, root, JsonValue()));
    } else {
        return std::nullopt;
    }
    // Reached when, for example, a library's notebooks array is empty or holds no objects.
    if (c.notebooks.empty())
        return std::nullopt;
    return c;
}

QByteArray writeNotebookBackup(const NotebookContent& content, const NotebookBackupInfo& info)
{
    // exportedAt is written in UTC with milliseconds, while the default file name uses local time.
    const QString exportedAt = QDateTime::fromMSecsSinceEpoch(info.exportedAtMs, Qt::UTC).toString(Qt::ISODateWithMs);
    const QString name = info.name.trimmed().isEmpty() ? kDefaultBackupName : info.name;
    // Paper is chosen as the record's paper, then the snapshot's, then the default; a blank cover
    // becomes "br".
    JsonObject notebook{{"name", name},
                        {"subject", info.subject},
                        {"cover", info.cover.isEmpty() ? QStringLiteral("br") : info.cover},
                        {"paper", !info.paper.isEmpty()              ? info.paper
                                  : !content.paperTemplate.isEmpty() ? content.paperTemplate
                                                                     : QStringLiteral("ruled_margin")}};
    // The board goes in as the snapshot would be stored, so a round trip gives the same text.
    // The text is our own, made from a notebook already in memory: no budget applies.
    const JsonValue board = *parseJson(serializeBoard(content), kMaxJsonDepth, std::numeric_limits<qint64>::max()).value;
    JsonObject root{{"format", "brivo"},
                    {"schemaVersion", 1},
                    {"exportedAt", exportedAt},
                    {"notebook", JsonValue(std::move(notebook))},
                    {"board", board}};
    return writeJsonPretty(JsonValue(std::move(root)));
}

QString defaultNotebookBackupName(const QString& name, qint64 nowMs)
{
    const QString stem = name.trimmed().isEmpty() ? kDefaultBackupName : name.trimmed();
    // fromMSecsSinceEpoch without a zone reads local time; the stem is the trimmed name or the
    // default.
    return stem + u'-' + QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyy-MM-dd-HHmm"))
           + QStringLiteral(".brivo");
}

} // namespace brivo::board
