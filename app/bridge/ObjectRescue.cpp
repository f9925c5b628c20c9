/*
 * Splits a notebook's stored text into one .brivo file per object, using JSON parsing and the
 * board's backup writer. exportObjectsOneByOne parses the text and keeps the notebook's non-object
 * fields as a page template. It then writes each object into a copy of that template under a
 * numbered name that never overwrites an existing file, reporting progress after each entry.
 * Finally it writes a text list of what was written and what was skipped; rescueMessage turns the
 * resulting report into one summary line.
 */
#include "app/bridge/ObjectRescue.h"

#include "app/bridge/LibraryBackupWriter.h"
#include "board/io/BrivoBackup.h"
#include "board/model/Snapshot.h"
#include "common/AtomicFile.h"
#include "common/JsonParser.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace brivo::bridge {
namespace {

// This caps the suffixes tried per file: "stem.ext", then "stem (2).ext", up to "stem (100).ext".
constexpr int kNameTries = 100;

// The object's type in the file name when it is a plain word; a file may hold anything there.
QString typeTag(const JsonObject& o)
{
    // Only a type of 1 to 24 ASCII letters, digits or underscores is used. Any other type,
    // including an empty one, becomes "khac", so a file's contents cannot put separators or odd
    // characters into the name.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,24}$"));
    const QString type = o.value(u"type").toString();
    return plain.match(type).hasMatch() ? type : QStringLiteral("khac");
}

bool isTaken(const QString& path)
{
    // QFileInfo::exists is false for a broken symbolic link, so isSymLink is checked too and such
    // a name counts as taken.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Writes under the first free name "stem.ext", "stem (2).ext"...; the name used, or empty.
QString writeFresh(const QString& folder, const QString& stem, const QString& ext, const QByteArray& bytes, QString* error)
{
    AtomicWriteOptions fresh;
    fresh.replace = false;
    for (int n = 1; n <= kNameTries; ++n) {
        const QString name = n == 1 ? stem + ext : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
        const QString path = QDir(folder).filePath(name);
        if (isTaken(path))
            continue;
        if (writeFileAtomically(path, bytes, fresh, error))
            return name;
        // If the write failed and the path is now taken, the name was claimed in the meantime, so
        // the next suffix is tried. If the path is still free, the failure was a write error; the
        // search ends and the writer's error is kept.
        if (!isTaken(path))
            return {};
    }
    *error = QStringLiteral("không còn tên tệp nào trống");
    return {};
}

} // namespace

RescueReport exportObjectsOneByOne(const QByteArray& storedText, const QString& notebookName, const QString& folder, qint64 nowMs,
                                   const RescueProgress& progress)
{
    RescueReport report;
    const JsonParseResult parsed = parseJson(storedText);
    if (!parsed.ok()) {
        report.error = QStringLiteral("không đọc được nội dung vở");
        return report;
    }
    // The text must be a JSON object whose "objects" key holds an array. Otherwise the report
    // carries only an error and no file is written.
    const JsonValue* list = parsed.value->isObject() ? parsed.value->object().find(u"objects") : nullptr;
    if (!list || !list->isArray()) {
        report.error = QStringLiteral("vở không có danh sách đối tượng");
        return report;
    }
    if (!QFileInfo(folder).isDir()) {
        report.error = QStringLiteral("không tìm thấy thư mục %1").arg(folder);
        return report;
    }
    // Paper, pages, bookmarks and turns come from the notebook; each file holds one object.
    JsonObject shell = parsed.value->object();
    // Emptying the object list keeps paper, pages and the other fields for readSnapshot. If that
    // copy does not read, empty content is used, and an empty paper falls back to "ruled_margin".
    shell.set(QStringLiteral("objects"), JsonArray{});
    board::NotebookContent page = board::readSnapshot(JsonValue(std::move(shell))).value_or(board::NotebookContent{});
    if (page.paperTemplate.isEmpty())
        page.paperTemplate = QStringLiteral("ruled_margin");

    const JsonArray& objects = list->array();
    report.total = int(objects.size());
    // chopped(6) strips ".brivo", leaving the cleaned notebook name as the stem.
    const QString stem = libraryNotebookFileName(notebookName).chopped(6); // without ".brivo"
    // Numbers are zero-padded to at least three digits, or to the digit count of the total, so the
    // files sort in object order. With 1234 objects, for example, object 7 becomes "0007".
    const int width = std::max(3, int(QString::number(report.total).size()));
    QStringList written;
    for (int i = 0; i < report.total; ++i) {
        const JsonValue& entry = objects[size_t(i)];
        const QString number = QString::number(i + 1);
        // A non-object entry still counts in the total and keeps its number, so file numbers match
        // positions in the list.
        if (!entry.isObject()) {
            report.skipped << QStringLiteral("Đối tượng %1: không phải một đối tượng, bỏ qua").arg(number);
        } else {
            board::NotebookContent one = page;
            one.objects = {board::BoardObject(entry.object())};
            board::NotebookBackupInfo info;
            info.name = QStringLiteral("%1 - đối tượng %2").arg(notebookName.trimmed(), number);
            info.exportedAtMs = nowMs;
            QString error;
            const QString file =
                writeFresh(folder, stem + u'-' + number.rightJustified(width, u'0') + u'-' + typeTag(entry.object()),
                           QStringLiteral(".brivo"), board::writeNotebookBackup(one, info), &error);
            if (file.isEmpty()) {
                report.skipped << QStringLiteral("Đối tượng %1: không ghi được tệp (%2)").arg(number, error);
            } else {
                ++report.written;
                written << QStringLiteral("Đối tượng %1: %2").arg(number, file);
            }
        }
        // Progress is reported after every entry, whether skipped or written, so done runs from 1
        // to total.
        if (progress)
            progress(i + 1, report.total);
    }

    QString notes = QStringLiteral("Vở \"%1\": %2 / %3 đối tượng đã được xuất, mỗi đối tượng một tệp .brivo.\n")
                        .arg(notebookName)
                        .arg(report.written)
                        .arg(report.total);
    if (!report.skipped.isEmpty())
        notes += QStringLiteral("\nBỏ qua:\n") + report.skipped.join(u'\n') + u'\n';
    if (!written.isEmpty())
        notes += QStringLiteral("\nĐã xuất:\n") + written.join(u'\n') + u'\n';
    QString error;
    // The list is written even when every object was skipped. If it cannot be written, notesPath
    // stays empty and the report is returned as is.
    const QString notesName =
        writeFresh(folder, stem + QStringLiteral("-danh-sach"), QStringLiteral(".txt"), notes.toUtf8(), &error);
    if (!notesName.isEmpty())
        report.notesPath = QDir(folder).filePath(notesName);
    return report;
}

QString rescueMessage(const RescueReport& report)
{
    // A read error takes precedence over the counts, because in that case nothing was written.
    if (!report.error.isEmpty())
        return QStringLiteral("Không xuất được các đối tượng của vở: %1").arg(report.error);
    QString text =
        QStringLiteral("Đã xuất %1 / %2 đối tượng, mỗi đối tượng một tệp .brivo").arg(report.written).arg(report.total);
    if (!report.skipped.isEmpty())
        text += QStringLiteral("; bỏ qua %1 đối tượng hỏng").arg(report.skipped.size());
    if (!report.notesPath.isEmpty())
        text += QStringLiteral(" (xem %1)").arg(QFileInfo(report.notesPath).fileName());
    return text;
}

} // namespace brivo::bridge
