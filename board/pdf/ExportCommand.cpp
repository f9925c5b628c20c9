/*
 * Runs the export verb: arguments are parsed into a Request, the notebook file is read, and either
 * the whole notebook is written as PDF or one page as PNG. On success the written path goes to out
 * and the exit code is 0. An unreadable notebook, a page past the end or a failed write gives 2,
 * and any other export failure gives 1.
 */
#include "board/pdf/ExportCommand.h"

#include "board/io/NotebookFile.h"
#include "board/io/VerbArguments.h"
#include "board/pdf/NotebookExport.h"

namespace brivo::board {
namespace {

const char* kUsage = "Cách dùng: brivo export FILE --pdf out.pdf\n"
                     "           brivo export FILE --png out.png --page N\n"
                     "  Xuất một file sổ (.brivo hoặc JSON) ra PDF như nút Lưu PDF của bảng (mỗi trang đã dùng\n"
                     "  là một ảnh), hoặc xuất trang N (đếm từ 1) thành ảnh PNG gấp đôi cỡ trang.\n"
                     "  --pdf FILE   file PDF cần ghi\n"
                     "  --png FILE   file ảnh PNG cần ghi (cần --page)\n"
                     "  --page N     trang cần xuất ra PNG\n";

struct Request {
    QString file;
    QString pdf;
    QString png;
    // 0 means not given, since --page accepts only values from 1.
    int page = 0; // from 1
};

QString parse(const QStringList& args, Request& r)
{
    VerbArguments a;
    a.option("--pdf", QStringLiteral("Thiếu tên file PDF sau --pdf"), [&](const QString& v) {
        r.pdf = v;
        return true;
    });
    a.option("--png", QStringLiteral("Thiếu tên file ảnh sau --png"), [&](const QString& v) {
        r.png = v;
        return true;
    });
    a.option("--page", QStringLiteral("Số trang không hợp lệ: %1"), [&](const QString& v) {
        bool ok = false;
        r.page = v.toInt(&ok);
        // Non-numbers, zero and negative pages are rejected.
        return ok && r.page >= 1;
    });
    a.oneFile(r.file);
    if (QString problem = a.read(args); !problem.isEmpty())
        return problem;
    if (r.file.isEmpty())
        return QStringLiteral("Thiếu tên file sổ");
    // Equal emptiness means both or neither were given, and exactly one is required.
    if (r.pdf.isEmpty() == r.png.isEmpty())
        return QStringLiteral("Cần đúng một trong hai: --pdf out.pdf hoặc --png out.png");
    // --png needs a page and --pdf forbids one.
    if (!r.png.isEmpty() && r.page == 0)
        return QStringLiteral("Thiếu số trang (--page N)");
    if (!r.pdf.isEmpty() && r.page != 0)
        return QStringLiteral("--page chỉ dùng với --png");
    return {};
}

} // namespace

int runExportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (asksForHelp(args))
        return showUsage(out, kUsage);
    Request r;
    if (const QString problem = parse(args, r); !problem.isEmpty())
        return refuseArguments(err, problem, kUsage);
    const NotebookFile file = readNotebookFile(r.file);
    if (!file.content) {
        err << file.error << "\n";
        return 2;
    }
    const NotebookContent& content = *file.content;
    // The upper bound is checked here, before rendering; parse already enforced page ≥ 1.
    if (!r.png.isEmpty() && r.page > content.pageCount) {
        err << QStringLiteral("Sổ chỉ có %1 trang, không có trang %2").arg(content.pageCount).arg(r.page) << "\n";
        return 2;
    }
    // page − 1 turns the 1-based page into the 0-based index writePagePng takes.
    const ExportResult result = r.pdf.isEmpty() ? writePagePng(content, r.page - 1, r.png) : writeNotebookPdfFile(content, r.pdf);
    if (!result.ok) {
        err << result.message << "\n";
        // A write failure exits 2; any other export failure exits 1.
        return result.writeFailed ? 2 : 1;
    }
    out << result.path << "\n";
    return 0;
}

} // namespace brivo::board
