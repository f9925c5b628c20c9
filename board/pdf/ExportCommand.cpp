#include "board/pdf/ExportCommand.h"

#include "board/io/NotebookFile.h"
#include "board/pdf/NotebookExport.h"

namespace brivo::board {
namespace {

const char* kUsage =
    "Cách dùng: brivo export FILE --pdf out.pdf\n"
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
    int page = 0;   // from 1
};

QString parse(const QStringList& args, Request& r)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&](QString& v) {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return !v.isEmpty();
        };
        QString v;
        if (a == QLatin1String("--pdf")) {
            if (!next(r.pdf))
                return QStringLiteral("Thiếu tên file PDF sau --pdf");
        } else if (a == QLatin1String("--png")) {
            if (!next(r.png))
                return QStringLiteral("Thiếu tên file ảnh sau --png");
        } else if (a == QLatin1String("--page")) {
            bool ok = false;
            if (!next(v) || (r.page = v.toInt(&ok), !ok) || r.page < 1)
                return QStringLiteral("Số trang không hợp lệ: %1").arg(v);
        } else if (a.startsWith(u'-') || !r.file.isEmpty()) {
            return QStringLiteral("Tham số không hợp lệ: %1").arg(a);
        } else {
            r.file = a;
        }
    }
    if (r.file.isEmpty())
        return QStringLiteral("Thiếu tên file sổ");
    if (r.pdf.isEmpty() == r.png.isEmpty())
        return QStringLiteral("Cần đúng một trong hai: --pdf out.pdf hoặc --png out.png");
    if (!r.png.isEmpty() && r.page == 0)
        return QStringLiteral("Thiếu số trang (--page N)");
    if (!r.pdf.isEmpty() && r.page != 0)
        return QStringLiteral("--page chỉ dùng với --png");
    return {};
}

} // namespace

int runExportCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << QString::fromUtf8(kUsage);
        return 0;
    }
    Request r;
    if (const QString problem = parse(args, r); !problem.isEmpty()) {
        err << problem << "\n" << QString::fromUtf8(kUsage);
        return 2;
    }
    const NotebookFile file = readNotebookFile(r.file);
    if (!file.content) {
        err << file.error << "\n";
        return 2;
    }
    const NotebookContent& content = *file.content;
    if (!r.png.isEmpty() && r.page > content.pageCount) {
        err << QStringLiteral("Sổ chỉ có %1 trang, không có trang %2").arg(content.pageCount).arg(r.page) << "\n";
        return 2;
    }
    const ExportResult result = r.pdf.isEmpty() ? writePagePng(content, r.page - 1, r.png)
                                                : writeNotebookPdfFile(content, r.pdf);
    if (!result.ok) {
        err << result.message << "\n";
        return result.writeFailed ? 2 : 1;
    }
    out << result.path << "\n";
    return 0;
}

} // namespace brivo::board
