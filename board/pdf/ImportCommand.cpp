/*
 * Runs the import verb: a fresh one-page notebook is built in memory, the given PDFs and pictures
 * are read and placed into it with readImportFiles and placeImport, and the result is written as a
 * .brivo backup. The default ratio is filled in only after all arguments are read, so --layout and
 * --ratio may come in any order. Exit 0 means every file was read, 1 means pages were placed but a
 * file failed, and 2 means nothing was placed or the write failed.
 */
#include "board/pdf/ImportCommand.h"

#include "board/io/BrivoBackup.h"
#include "board/io/VerbArguments.h"
#include "board/model/BoardDocument.h"
#include "board/pdf/DocumentImport.h"
#include "common/AtomicFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace brivo::board {
namespace {

const char* kImportUsage =
    "Cách dùng: brivo import FILE… --out notebook.brivo [--layout L] [--ratio R] [--paper P] [--no-lock] [--name TÊN]\n"
    "  Tạo sổ mới từ file PDF và ảnh (mỗi trang PDF tối đa 80 trang một file, mỗi ảnh một trang vở)\n"
    "  rồi ghi bản sao lưu .brivo của sổ đó.\n"
    "  --layout   margin_right (mặc định, chừa lề phải), margin_bottom (chừa nửa dưới),\n"
    "             interleave (xen kẽ trang trống) hoặc full (kín trang)\n"
    "  --ratio    cỡ đề trên trang (margin_right 0.4–0.72, mặc định 0.55; margin_bottom 0.34–0.65, mặc định 0.48)\n"
    "  --paper    loại giấy của sổ, ví dụ ruled_margin, math_grid, blank\n"
    "  --no-lock  không khoá vị trí các trang tài liệu\n"
    "  --name     tên sổ (mặc định: tên file đầu tiên)\n";

struct ImportRequest {
    QStringList files;
    QString out;
    QString name;
    QString paper = QStringLiteral("ruled_margin");
    ImportOptions options;
    // Set only by a valid --ratio; without it the layout's default ratio is filled in after
    // parsing.
    bool ratioGiven = false;
};

QString parseImportRequest(const QStringList& args, ImportRequest& r)
{
    VerbArguments a;
    a.option("--out", QStringLiteral("Thiếu tên file sau --out"), [&](const QString& v) {
        r.out = v;
        return true;
    });
    a.option("--layout", QStringLiteral("Cách bố trí không hợp lệ: %1"), [&](const QString& v) {
        // Only these four are accepted; split, which docLayoutFromName also knows, is refused.
        const QStringList known{"margin_right", "margin_bottom", "interleave", "full"};
        if (!known.contains(v))
            return false;
        r.options.layout = docLayoutFromName(v);
        return true;
    });
    a.option("--ratio", QStringLiteral("Cỡ đề không hợp lệ: %1"), [&](const QString& v) {
        bool ok = false;
        r.options.ratio = v.toDouble(&ok);
        // NaN and infinity are rejected; finite values outside a layout's range are left for
        // docPageRect to clamp.
        r.ratioGiven = ok && std::isfinite(r.options.ratio);
        return r.ratioGiven;
    });
    a.option("--paper", QStringLiteral("Thiếu loại giấy sau --paper"), [&](const QString& v) {
        r.paper = v;
        return true;
    });
    a.option("--name", QStringLiteral("Thiếu tên sổ sau --name"), [&](const QString& v) {
        r.name = v;
        return true;
    });
    a.flag("--no-lock", [&] { r.options.lockDoc = false; });
    a.positional([&](const QString& v) {
        r.files << v;
        return true;
    });
    if (QString problem = a.read(args); !problem.isEmpty())
        return problem;
    if (r.files.isEmpty())
        return QStringLiteral("Thiếu file PDF hoặc ảnh cần nhập");
    // A shorter list from importableFiles means some argument is neither a PDF nor a picture, and
    // the whole command is refused.
    if (importableFiles(r.files).size() != r.files.size())
        return QStringLiteral("Chỉ nhập được file PDF và ảnh (PNG, JPG...)");
    if (r.out.isEmpty())
        return QStringLiteral("Thiếu tên file sổ (--out notebook.brivo)");
    // 0.48 and 0.55 equal the fallbacks docPageRect uses for the two margin layouts.
    if (!r.ratioGiven)
        r.options.ratio = r.options.layout == DocLayout::MarginBottom ? 0.48 : 0.55;
    return {};
}

} // namespace

int runImportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (asksForHelp(args))
        return showUsage(out, kImportUsage);
    ImportRequest r;
    if (const QString problem = parseImportRequest(args, r); !problem.isEmpty())
        return refuseArguments(err, problem, kImportUsage);
    NotebookContent fresh;
    fresh.pageCount = 1;
    BoardDocument doc;
    doc.resetContent(fresh);
    // fresh marks the target as a new notebook, which Interleave uses to start on page 0.
    r.options.fresh = true;
    r.options.paper = r.paper;

    // Room is measured before reading, so no more pages are read than can be placed.
    const ImportBatch batch = readImportFiles(r.files, importRoom(doc.content(), r.options));
    const ImportResult result = placeImport(doc, batch, r.options, QDateTime::currentMSecsSinceEpoch());
    if (!result.imported) {
        // An empty message gets a generic fallback.
        err << (result.message.isEmpty() ? QStringLiteral("Không nhập được trang nào") : result.message) << "\n";
        return 2;
    }
    for (const QString& notice : result.notices)
        err << notice << "\n";

    NotebookBackupInfo info;
    // The default name is the first file's name without its last suffix: de.v2.pdf gives de.v2.
    info.name = r.name.isEmpty() ? QFileInfo(r.files.front()).completeBaseName() : r.name;
    info.exportedAtMs = QDateTime::currentMSecsSinceEpoch();
    // If writing fails, the path is reported and the exit code is 2.
    if (!writeFileAtomically(r.out, writeNotebookBackup(doc.content(), info))) {
        err << QStringLiteral("Không ghi được file sổ: %1").arg(r.out) << "\n";
        return 2;
    }
    out << r.out << "\n";
    // batch.error set means earlier files were placed but a later one failed, so the exit code is
    // 1.
    return batch.error.isEmpty() ? 0 : 1;
}

} // namespace brivo::board
