#include "board/io/RenderCommand.h"

#include "board/io/NotebookFile.h"
#include "board/io/PageContent.h"
#include "board/io/VerbArguments.h"
#include "board/render/SceneRenderer.h"
#include "common/AtomicFile.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <memory>
#include <thread>

namespace brivo::board {
namespace {

const char* kUsage = "Cách dùng: brivo render FILE --page N --out page.png [--scale S] [--theme light|dark]\n"
                     "  Vẽ trang N (đếm từ 1) của một file sổ thành ảnh PNG: đúng khổ trang, giấy và mọi đối tượng.\n"
                     "  --scale S   số điểm ảnh trên một đơn vị trang (mặc định 1, từ 0.1 đến 4)\n"
                     "  --theme     giao diện sáng (light, mặc định) hoặc tối (dark)\n";

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 4;

struct Request {
    QString file;
    QString out;
    int page = 0; // from 1
    double scale = 1;
    Theme theme = Theme::Light;
};

// Qt turns a PNG quality q into zlib level (100 - q) * 9 / 91: 80 is level 1, which encodes a
// dense page in half the time of the default level and gives no bigger a file.
constexpr int kPngQuality = 80;

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG", kPngQuality))
        return {};
    return png;
}

bool readPageNumber(const QString& v, int& page)
{
    bool ok = false;
    page = v.toInt(&ok);
    return ok && page >= 1;
}

// Returns an error text, or empty when the arguments are usable.
QString parse(const QStringList& args, Request& r)
{
    VerbArguments a;
    a.option("--page", QStringLiteral("Số trang không hợp lệ: %1"), [&](const QString& v) { return readPageNumber(v, r.page); });
    a.option("--out", QStringLiteral("Thiếu tên file ảnh sau --out"), [&](const QString& v) {
        r.out = v;
        return true;
    });
    a.option("--scale", QStringLiteral("Tỷ lệ không hợp lệ (từ 0.1 đến 4): %1"), [&](const QString& v) {
        bool ok = false;
        r.scale = v.toDouble(&ok);
        return ok && std::isfinite(r.scale) && r.scale >= kMinScale && r.scale <= kMaxScale;
    });
    a.option("--theme", QStringLiteral("Giao diện không hợp lệ (light hoặc dark): %1"), [&](const QString& v) {
        r.theme = v == QLatin1String("dark") ? Theme::Dark : Theme::Light;
        return v == QLatin1String("light") || v == QLatin1String("dark");
    });
    a.oneFile(r.file);
    if (QString problem = a.read(args); !problem.isEmpty())
        return problem;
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
    if (asksForHelp(args))
        return showUsage(out, kUsage);
    Request r;
    // A refusal is one line, like every other failure of this verb; the usage is behind --help.
    if (const QString problem = parse(args, r); !problem.isEmpty()) {
        err << problem << "\n";
        return 2;
    }
    auto file = std::make_unique<NotebookFile>(readNotebookFile(r.file));
    if (!file->content) {
        err << file->error << "\n";
        return 2;
    }
    if (r.page > file->content->pageCount) {
        err << QStringLiteral("Sổ chỉ có %1 trang, không có trang %2").arg(file->content->pageCount).arg(r.page) << "\n";
        return 2;
    }
    auto page = std::make_unique<NotebookContent>(contentForPage(*file->content, r.page - 1));
    const QImage image = renderPageImage(*page, r.page - 1, r.scale, r.theme);
    // A big notebook takes a while to free: that happens beside the encoding.
    std::thread release([file = std::move(file), page = std::move(page)]() mutable {
        page.reset();
        file.reset();
    });
    const QByteArray png = encodePng(image);
    release.join();
    if (png.isEmpty() || !writeFileAtomically(r.out, png)) {
        err << QStringLiteral("Không ghi được file ảnh: %1").arg(r.out) << "\n";
        return 2;
    }
    out << r.out << "\n";
    return 0;
}

} // namespace brivo::board
