/*
 * Builds the JSON for .brivo exports. libraryBackupMeta turns a library record into metadata with
 * defaults filled in, and storedBoardValue turns stored board text into an object or null; callers
 * combine the two into LibraryBackupEntry values. writeLibraryNotebook writes one entry
 * pretty-printed, while writeLibraryBackup writes all entries plus folders compactly. Two helpers
 * propose the file names.
 */
#include "app/bridge/LibraryBackupWriter.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <QDateTime>
#include <QRegularExpression>

namespace brivo::bridge {

JsonObject libraryBackupMeta(const library::NotebookRecord& r, qint64 nowMs, const std::optional<QString>& folderName)
{
    // Defaults keep all seven keys present: a missing subject becomes an empty string, a missing
    // cover becomes "none", an empty paper becomes "ruled_margin", and a non-positive created or
    // updated time becomes nowMs. The id and the lock are not copied.
    JsonObject meta{{"name", r.name},
                    {"subject", r.subject.value_or(QString())},
                    {"cover", r.cover.value_or(QStringLiteral("none"))},
                    {"paper", r.paper.isEmpty() ? QStringLiteral("ruled_margin") : r.paper},
                    {"fav", r.fav},
                    {"created", r.created > 0 ? r.created : double(nowMs)},
                    {"updated", r.updated > 0 ? r.updated : double(nowMs)}};
    // Documents keep their mark across a backup; readers that do not know it ignore it.
    if (r.doc)
        meta.append(QStringLiteral("doc"), true);
    // The folderName key is only present when the caller passes a folder name.
    if (folderName)
        meta.append(QStringLiteral("folderName"), *folderName);
    return meta;
}

JsonValue storedBoardValue(const QByteArray& storedText)
{
    // Empty text means there is no stored board. Empty text, text that fails to parse, and parsed
    // text that is not a JSON object all become null, so one damaged notebook still exports with
    // its metadata.
    if (storedText.isEmpty())
        return JsonValue();
    JsonParseResult parsed = parseJson(storedText);
    return parsed.ok() && parsed.value->isObject() ? *parsed.value : JsonValue();
}

QByteArray writeLibraryNotebook(const LibraryBackupEntry& entry, qint64 exportedAtMs)
{
    // The key order is fixed here, and the writer test expects kind, v and exportedAt to come
    // first.
    return writeJsonPretty(JsonObject{{"kind", "brivo-notebook"},
                                      {"v", 1},
                                      {"exportedAt", exportedAtMs},
                                      {"meta", entry.meta},
                                      {"board", entry.board},
                                      {"thumb", entry.thumb}});
}

QByteArray writeLibraryBackup(const std::vector<library::FolderRecord>& folders, const std::vector<LibraryBackupEntry>& notebooks,
                              qint64 exportedAtMs)
{
    JsonArray folderList;
    // A folder with an empty cover is written with the "br" cover.
    for (const library::FolderRecord& f : folders)
        folderList.push_back(JsonObject{{"name", f.name},
                                        {"cover", f.cover.isEmpty() ? QStringLiteral("br") : f.cover},
                                        {"note", f.note},
                                        {"created", f.created}});
    JsonArray list;
    list.reserve(notebooks.size());
    for (const LibraryBackupEntry& e : notebooks)
        list.push_back(JsonObject{{"meta", e.meta}, {"board", e.board}, {"thumb", e.thumb}});
    // The whole library is written compactly, unlike a single notebook, which is pretty-printed.
    return writeJson(JsonObject{{"kind", "brivo-backup"},
                                {"v", 1},
                                {"exportedAt", exportedAtMs},
                                {"folders", std::move(folderList)},
                                {"notebooks", std::move(list)}});
}

QString libraryNotebookFileName(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString n = name;
    n.replace(forbidden, QStringLiteral("-"));
    n.replace(spaces, QStringLiteral(" "));
    n = library::cutText(n.trimmed(), 60);
    // A name left empty after trimming gets the fixed fallback stem.
    return (n.isEmpty() ? QStringLiteral("vo-brivo") : n) + QStringLiteral(".brivo");
}

QString libraryBackupFileName(qint64 nowMs)
{
    // The date is formatted in UTC, so one instant yields the same file name whatever the local
    // time zone.
    return QStringLiteral("brivo-backup-") + QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).toString(QStringLiteral("yyyyMMdd"))
           + QStringLiteral(".brivo");
}

} // namespace brivo::bridge
