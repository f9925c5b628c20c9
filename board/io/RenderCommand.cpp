#include "board/io/RenderCommand.h"

#include "board/io/NotebookFile.h"
#include "board/render/SceneRenderer.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace brivo::board {
namespace {

const char* kUsage =
    "Cách dùng: brivo render FILE --page N --out page.png [--scale S] [--theme light|dark]\n"
    "  Vẽ trang N (đếm từ 1) của một file sổ thành ảnh PNG: đúng khổ trang, giấy và mọi đối tượng.\n"
    "  --scale S   số điểm ảnh trên một đơn vị trang (mặc định 1, từ 0.1 đến 4)\n"
    "  --theme     giao diện sáng (light, mặc định) hoặc tối (dark)\n";

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 4;

struct Request {
    QString file;
    QString out;
    int page = 0;         // from 1
    double scale = 1;
    Theme theme = Theme::Light;
};

// Returns an error text, or empty when the arguments are usable.
QString parse(const QStringList& args, Request& r)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&](QString& v) {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--page")) {
            bool ok = false;
            if (!next(v) || (r.page = v.toInt(&ok), !ok) || r.page < 1)
                return QStringLiteral("Số trang không hợp lệ: %1").arg(v);
        } else if (a == QLatin1String("--out")) {
            if (!next(r.out) || r.out.isEmpty())
                return QStringLiteral("Thiếu tên file ảnh sau --out");
        } else if (a == QLatin1String("--scale")) {
            bool ok = false;
            if (!next(v) || (r.scale = v.toDouble(&ok), !ok) || !std::isfinite(r.scale) || r.scale < kMinScale
                || r.scale > kMaxScale)
                return QStringLiteral("Tỷ lệ không hợp lệ (từ 0.1 đến 4): %1").arg(v);
        } else if (a == QLatin1String("--theme")) {
            if (!next(v) || (v != QLatin1String("light") && v != QLatin1String("dark")))
                return QStringLiteral("Giao diện không hợp lệ (light hoặc dark): %1").arg(v);
            r.theme = v == QLatin1String("dark") ? Theme::Dark : Theme::Light;
        } else if (a.startsWith(u'-') || !r.file.isEmpty()) {
            return QStringLiteral("Tham số không hợp lệ: %1").arg(a);
        } else {
            r.file = a;
        }
    }
    if (r.file.isEmpty())
        return QStringLiteral("Thiếu tên file sổ");
    if (r.page == 0)
        return QStringLiteral("Thiếu số trang (--page N)");
    if (r.out.isEmpty())
        return QStringLiteral("Thiếu tên file ảnh (--out page.png)");
    return {};
}

} // namespace

int runRenderCommand(const QStringList& args, QTextStream& out, QTextStream& err)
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
    if (r.page > file.content->pageCount) {
        err << QStringLiteral("Sổ chỉ có %1 trang, không có trang %2").arg(file.content->pageCount).arg(r.page) << "\n";
        return 2;
    }
    const QImage image = renderPageImage(*file.content, r.page - 1, r.scale, r.theme);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG") || !writeFileAtomically(r.out, png)) {
        err << QStringLiteral("Không ghi được file ảnh: %1").arg(r.out) << "\n";
        return 2;
    }
    out << r.out << "\n";
    return 0;
}

} // namespace brivo::board
