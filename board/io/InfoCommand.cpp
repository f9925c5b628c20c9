/*
 * Implements the info command. It parses the arguments, reads the file with readNotebookFile, and
 * describes each notebook it holds in one of three forms: the repaired snapshot text, a JSON
 * summary or plain lines. Per-type object counts come from countKinds and are shared by both
 * summaries. Errors go to err and give status 2.
 */
#include "board/io/InfoCommand.h"

#include "board/io/NotebookFile.h"
#include "board/model/Snapshot.h"
#include "common/JsonWriter.h"

#include <QMap>

namespace brivo::board {
namespace {

const char* kUsage = "Cách dùng: brivo info FILE [--snapshot] [--json]\n"
                     "  In số trang, loại giấy và số đối tượng mỗi loại của một file sổ (.brivo hoặc JSON);\n"
                     "  bản sao lưu cả thư viện được in từng quyển.\n"
                     "  --snapshot  in nội dung sổ mà bảng sẽ lưu sau khi đọc file (đã sửa các giá trị hỏng)\n"
                     "  --json      in kết quả dạng JSON\n";

QMap<QString, int> countKinds(const NotebookContent& c)
{
    // QMap keeps the kinds sorted by name, so both summaries list them alphabetically, image
    // before stroke.
    QMap<QString, int> kinds;
    for (const BoardObject& o : c.objects) {
        const QString type = o.type();
        // Objects with no type are counted under "?".
        kinds[type.isEmpty() ? QStringLiteral("?") : type] += 1;
    }
    return kinds;
}

void printPlain(const NotebookContent& c, QTextStream& out)
{
    out << "Số trang: " << c.pageCount << "\n";
    out << "Giấy: " << c.paperTemplate << "\n";
    out << "Số đối tượng: " << c.objects.size() << "\n";
    const auto kinds = countKinds(c);
    for (auto it = kinds.constBegin(); it != kinds.constEnd(); ++it)
        out << "  " << it.key() << ": " << it.value() << "\n";
}

void printJson(const NotebookContent& c, const QString& name, QTextStream& out)
{
    JsonObject kinds;
    const auto counts = countKinds(c);
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        kinds.append(it.key(), it.value());
    JsonObject o{{"pageCount", c.pageCount},
                 {"paperTemplate", c.paperTemplate},
                 {"objectCount", int(c.objects.size())},
                 {"objects", JsonValue(std::move(kinds))}};
    // The name is added only when the file holds several notebooks, because the caller passes an
    // empty string otherwise.
    if (!name.isEmpty())
        o.set(QStringLiteral("name"), name);
    out << QString::fromUtf8(writeJson(JsonValue(std::move(o)))) << "\n";
}

} // namespace

int runInfoCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool snapshot = false;
    bool json = false;
    QString path;
    for (const QString& a : args) {
        // Help takes effect where it is met: a bad argument placed before it still fails first.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << QString::fromUtf8(kUsage);
            return 0;
        }
        if (a == QLatin1String("--snapshot"))
            snapshot = true;
        else if (a == QLatin1String("--json"))
            json = true;
        else if (a.startsWith(u'-') || !path.isEmpty()) {
            err << "Tham số không hợp lệ: " << a << "\n" << QString::fromUtf8(kUsage);
            return 2;
        } else
            path = a;
    }
    if (path.isEmpty()) {
        err << "Thiếu tên file sổ.\n" << QString::fromUtf8(kUsage);
        return 2;
    }
    const NotebookFile file = readNotebookFile(path);
    // Whatever readNotebookFile reports, from a missing file to a file that is not a notebook, is
    // printed as is with status 2.
    if (!file.content) {
        err << file.error << "\n";
        return 2;
    }
    // A library backup holds several notebooks: each is described in turn.
    const bool several = file.notebooks.size() > 1;
    for (const BackupNotebook& n : file.notebooks) {
        // --snapshot wins over --json when both are given.
        if (snapshot) {
            out << QString::fromUtf8(serializeBoard(*n.board)) << "\n";
        } else if (json) {
            printJson(*n.board, several ? n.name() : QString(), out);
        } else {
            // A heading names each notebook only when there are several.
            if (several)
                out << "Vở: " << n.name() << "\n";
            printPlain(*n.board, out);
        }
    }
    return 0;
}

} // namespace brivo::board
