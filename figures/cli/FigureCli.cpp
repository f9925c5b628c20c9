// The `figure` verb: argument parsing, safe reading of the code file, PNG output and listing.
#include "figures/cli/FigureCli.h"

#include "common/AtomicFile.h"
#include "common/JsonWriter.h"
#include "figures/language/FigureCompiler.h"
#include "figures/problem/ProblemTextEngine.h"
#include "figures/view/FigureProjector.h"
#include "figures/view/FigureRenderer.h"
#include "figures/view/SegmentVisibility.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace brivo::figures {
namespace {

// Upper bound on the code file in bytes, checked both against the size the file system reports and
// against the bytes actually read.
constexpr qint64 kMaxCodeBytes = 1024 * 1024;
// Largest side in pixels accepted by --size; the smallest is 16.
constexpr int kMaxImageSide = 8000;
// Exit statuses: 0 when the figure was listed or drawn, 1 when nothing compiled or the statement
// could not be drawn, 2 for bad arguments, an unreadable code file or a PNG that could not be
// written.
constexpr int kExitOk = 0;
constexpr int kExitNothingCompiled = 1;
constexpr int kExitUnusable = 2;

// Everything parseArguments gathers; each default is what a run without the matching flag uses,
// e.g. an 800×600 image and no fixed view.
struct FigureCliRequest {
    QString codePath;
    QString problemText; // --problem: the statement to draw
    // Set before any argument is read, so it decides how --code is taken wherever that flag
    // appears.
    bool problem = false;
    problem::RequestedMode problemMode = problem::RequestedMode::Auto;
    bool printCode = false; // with --problem: print the figure code produced
    bool printJson = false; // with --problem: print the problem result record
    QString outPath;
    bool list = false;
    int width = 800;
    int height = 600;
    // Angles th,ph from --view; when empty, viewFor leaves the angles at FigureViewState's own
    // values.
    std::optional<std::pair<double, double>> view;
};

QString usage()
{
    return QStringLiteral(
        "Cách dùng: brivo figure --code TỆP (--out HÌNH.png [--size R,C] [--view th,ph] | --list)\n"
        "  --code TỆP        tệp mã hình (UTF-8, tối đa 1 MB)\n"
        "  --out HÌNH.png    vẽ hình vào tệp PNG như trên bảng\n"
        "  --size R,C        kích thước ảnh (mặc định 800,600)\n"
        "  --view th,ph      góc nhìn 3D (radian); không có: hình phẳng vẽ phẳng, hình không gian\n"
        "                    vẽ theo góc nhìn như sách (-0.45, 0.32)\n"
        "  --list            in các điểm với toạ độ và các đoạn với \"solid\" hoặc \"dashed\"\n"
        "   hoặc: brivo figure --problem \"ĐỀ BÀI\" [--mode auto|2d] (--out HÌNH.png | --code | --json | --list)\n"
        "  --problem ĐỀ      vẽ hình từ đề bài hình học phẳng\n"
        "  --mode auto|2d    cách đọc đề (mặc định auto)\n"
        "  --code            in mã hình dựng được\n"
        "  --json            in kết quả: success, mode, provider, partial, message, todo, reason, detail, record\n"
        "Mã thoát: 0 thành công, 1 không dịch được gì (hoặc đề không vẽ được), 2 tham số hoặc tệp không dùng được.\n");
}

// Splits at the single comma and reads both trimmed halves as doubles: "1.5, 2" gives (1.5, 2),
// while "1,2,3" and "a,b" give nothing.
std::optional<std::pair<double, double>> parsePair(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const double a = parts[0].trimmed().toDouble(&ok1), b = parts[1].trimmed().toDouble(&ok2);
    // isfinite keeps infinities and NaN out of the size and the view angles.
    if (!ok1 || !ok2 || !std::isfinite(a) || !std::isfinite(b))
        return std::nullopt;
    return std::pair{a, b};
}

// Fills the request; returns an error message for unusable arguments.
QString parseArguments(const QStringList& args, FigureCliRequest* req)
{
    // Looked up before the loop so that a "--code" placed before "--problem" is still read as the
    // print flag; ProblemCliTest passes {"--code", "--problem", …}.
    req->problem = args.contains(QStringLiteral("--problem"));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument as this flag's value and moves i past it, so a value is never
        // read again as a flag; false when the flag is the last argument.
        auto value = [&](QString* into) {
            if (i + 1 >= args.size())
                return false;
            *into = args[++i];
            return true;
        };
        QString v;
        if (a == u"--list") {
            req->list = true;
        } else if (a == u"--code" && req->problem) {
            req->printCode = true;
        } else if (a == u"--json" && req->problem) {
            req->printJson = true;
        } else if (a == u"--mode" && req->problem) {
            if (!value(&v) || (v != u"auto" && v != u"2d"))
                return QStringLiteral("Chế độ không hợp lệ, cần auto hoặc 2d");
            req->problemMode = v == u"2d" ? problem::RequestedMode::Plane : problem::RequestedMode::Auto;
        } else if (a == u"--code") {
            if (!value(&req->codePath))
                return QStringLiteral("Thiếu tên tệp sau --code");
        } else if (a == u"--out") {
            if (!value(&req->outPath))
                return QStringLiteral("Thiếu tên tệp sau --out");
        } else if (a == u"--problem") {
            // The problem-text engine turns the statement into figure code, which then takes
            // the same path as the code of --code.
            if (!value(&req->problemText))
                return QStringLiteral("Thiếu đề bài sau --problem");
        } else if (a == u"--size") {
            // Both sides must be whole numbers from 16 to kMaxImageSide: "320,240" passes, while
            // "0,10" and "320.5,240" fail; a missing value also fails here.
            const auto size = value(&v) ? parsePair(v) : std::nullopt;
            if (!size || size->first < 16 || size->second < 16 || size->first > kMaxImageSide || size->second > kMaxImageSide
                || size->first != std::floor(size->first) || size->second != std::floor(size->second))
                return QStringLiteral("Kích thước không hợp lệ, cần dạng R,C với số nguyên từ 16 đến %1").arg(kMaxImageSide);
            req->width = int(size->first);
            req->height = int(size->second);
        } else if (a == u"--view") {
            // A missing or malformed value leaves view empty, which is reported below.
            req->view = value(&v) ? parsePair(v) : std::nullopt;
            if (!req->view)
                return QStringLiteral("Góc nhìn không hợp lệ, cần dạng th,ph (radian)");
        } else {
            // Any other argument, a stray value included, stops parsing.
            return QStringLiteral("Tham số không rõ: %1").arg(a);
        }
    }
    // A problem run needs no code file but at least one output; --out, --list, --code and --json
    // may be combined.
    if (req->problem) {
        if (req->outPath.isEmpty() && !req->list && !req->printCode && !req->printJson)
            return QStringLiteral("Cần --out HÌNH.png, --code, --json hoặc --list");
        return {};
    }
    if (req->codePath.isEmpty())
        return QStringLiteral("Cần --code TỆP");
    // A code run needs --code and at least one of --out and --list.
    if (req->outPath.isEmpty() && !req->list)
        return QStringLiteral("Cần --out HÌNH.png hoặc --list");
    return {};
}

// Reads figure code from a regular file of at most 1 MB of valid UTF-8.
std::optional<QString> readCodeFile(const QString& path, QTextStream& err)
{
    // Checks run from cheapest to costliest: existence, then regular file (a directory fails
    // here), then reported size, then opening.
    const QFileInfo info(path);
    if (!info.exists()) {
        err << QStringLiteral("Không tìm thấy tệp: %1\n").arg(path);
        return std::nullopt;
    }
    if (!info.isFile()) {
        err << QStringLiteral("Không phải tệp thường: %1\n").arg(path);
        return std::nullopt;
    }
    if (info.size() > kMaxCodeBytes) {
        err << QStringLiteral("Tệp mã hình quá lớn (tối đa 1 MB): %1\n").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Không đọc được tệp: %1\n").arg(path);
        return std::nullopt;
    }
    // Reads one byte past the limit, so a file that grew after the size check, or reported a wrong
    // size, is still refused.
    const QByteArray bytes = file.read(kMaxCodeBytes + 1);
    if (bytes.size() > kMaxCodeBytes) {
        err << QStringLiteral("Tệp mã hình quá lớn (tối đa 1 MB): %1\n").arg(path);
        return std::nullopt;
    }
    // The whole buffer is decoded in one stateless call, so hasError reports any invalid sequence
    // and the file is refused rather than compiled with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        err << QStringLiteral("Tệp không phải văn bản UTF-8 hợp lệ: %1\n").arg(path);
        return std::nullopt;
    }
    // A leading byte-order mark is dropped so that it does not become part of the first line of
    // code.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// --view turns 3D on even for a flat figure and fixes th and ph. Without --view, only figures the
// compiler marks as 3D are drawn in 3D, at FigureViewState's default angles.
FigureViewState viewFor(const CompiledFigure& fig, const FigureCliRequest& req)
{
    FigureViewState view;
    view.mode3 = req.view.has_value() || fig.is3d;
    if (req.view) {
        view.th = req.view->first;
        view.ph = req.view->second;
    }
    return view;
}

QString codeNumber(double v)
{
    // Negative zero prints as "0" rather than "-0"; 'g' with 10 significant digits prints -1.8 as
    // "-1.8" and 3.3 as "3.3", as the listing test expects.
    return QString::number(v == 0 ? 0.0 : v, 'g', 10);
}

void listFigure(const CompiledFigure& fig, const FigureViewState& view, QTextStream& out)
{
    for (const QString& n : fig.order) {
        const Vec3 p = fig.pts.value(n);
        out << n << " = (" << codeNumber(p.x) << ", " << codeNumber(p.y) << ", " << codeNumber(p.z) << ")\n";
    }
    // The rectangle is needed only to build the projector; only its view direction is used, to
    // decide which segments are hidden.
    const Vec3 viewDir = FigureProjector(fig, view, QRectF(0, 0, 100, 100)).viewDir();
    for (const MergedSegment& s : getDeduplicatedSegments(fig)) {
        // Segments with an end point that has no position are skipped.
        if (!fig.pts.contains(s.a) || !fig.pts.contains(s.b))
            continue;
        // The two names are written back to back, e.g. "SO dashed", in the order
        // getDeduplicatedSegments gives; the tests accept either order.
        out << s.a << s.b << (isSegmentHidden(fig, s, view.mode3, viewDir) ? " dashed\n" : " solid\n");
    }
}

bool writePng(const CompiledFigure& fig, const FigureViewState& view, const FigureCliRequest& req, QTextStream& err)
{
    // The image has exactly the requested size; the figure is rendered into the whole rectangle
    // with the board overlays on.
    QImage image(req.width, req.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xfc, 0xfc, 0xfa));
    QPainter painter(&image);
    FigureOverlays overlays;
    overlays.onBoard = true;
    renderCompiledFigure(painter, fig, view, QRectF(0, 0, req.width, req.height), {}, overlays);
    // Painting is ended before the image is encoded, so all drawing is in the image that gets
    // saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory first and writing through writeFileAtomically means a failed encode
    // never touches the output path; the test checks that no ".tmp" file is left behind. Both
    // failures give the same message.
    if (!image.save(&buffer, "PNG") || !writeFileAtomically(req.outPath, png)) {
        err << QStringLiteral("Không ghi được tệp ảnh: %1\n").arg(req.outPath);
        return false;
    }
    return true;
}

bool nothingCompiled(const CompiledFigure& fig)
{
    // Compile errors alone do not decide this: the code test with a bad fifth line still exits 0
    // because other points compiled.
    return fig.pts.isEmpty() && !fig.axes.has_value();
}

// Builds the --json record. Every field is present except reason, which appears only on failure,
// and detail, which appears only when the engine gave one.
JsonValue problemRecord(const problem::ProblemResult& r)
{
    JsonArray todo;
    for (const QString& item : r.todo)
        todo.push_back(item);
    JsonObject o;
    o.append(QStringLiteral("success"), r.ok);
    o.append(QStringLiteral("mode"), r.mode);
    // An empty provider is written as JSON null rather than "".
    o.append(QStringLiteral("provider"), r.provider.isEmpty() ? JsonValue() : JsonValue(r.provider));
    o.append(QStringLiteral("partial"), r.partial);
    // For a partial result the message is the partial message, which lists what is left to add.
    o.append(QStringLiteral("message"), r.partial ? r.partialMessage : r.message);
    o.append(QStringLiteral("todo"), JsonValue(std::move(todo)));
    if (!r.ok)
        o.append(QStringLiteral("reason"), r.reason);
    // For developers: what failed, or why a partial figure is not whole.
    if (!r.detail.isEmpty())
        o.append(QStringLiteral("detail"), r.detail);
    // The plane figure record the figure was built from (null when the text was not read), and
    // the intents read from the text, one serialised intent each.
    o.append(QStringLiteral("record"), r.record);
    JsonArray intents;
    for (const construction::Intent& i : r.intents)
        intents.push_back(i.serialise());
    o.append(QStringLiteral("intents"), JsonValue(std::move(intents)));
    return JsonValue(std::move(o));
}

// Draws a problem statement: the engine's figure code then takes the path of --code.
int runProblem(const FigureCliRequest& req, QTextStream& out, QTextStream& err)
{
    // The JSON record is printed before success is checked, so a failed run still prints success
    // false with its reason.
    const problem::ProblemResult r = problem::generateFromProblem(req.problemText, req.problemMode);
    if (req.printJson)
        out << QString::fromUtf8(writeJsonPretty(problemRecord(r))) << '\n';
    // On failure no code, listing or PNG follows, and the run exits 1.
    if (!r.ok) {
        err << r.message << '\n';
        return kExitNothingCompiled;
    }
    // A partial figure is still drawn; its message goes to err and the run can exit 0.
    if (r.partial)
        err << r.partialMessage << '\n';
    if (req.printCode)
        out << r.code << '\n';
    // The engine's code is compiled like a --code file, but the nothing-compiled check of the file
    // path is not applied here.
    const CompiledFigure fig = compileFigureCode(r.code);
    for (const QString& e : fig.errorTexts())
        err << e << '\n';
    FigureViewState view = viewFor(fig, req);
    // Without --view, the engine's own 3D flag and angles replace those viewFor chose.
    if (!req.view) {
        view.mode3 = r.mode3;
        view.th = r.th;
        view.ph = r.ph;
    }
    if (req.list)
        listFigure(fig, view, out);
    // A PNG that cannot be written gives status 2, the same as unusable arguments.
    if (!req.outPath.isEmpty() && !writePng(fig, view, req, err))
        return kExitUnusable;
    return kExitOk;
}

} // namespace

int runFigureCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Help is checked before parsing, so "--help" wins even beside unknown or incomplete flags.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << usage();
        return kExitOk;
    }
    FigureCliRequest req;
    // A non-empty result is an error message; an empty one means the request is usable.
    const QString problem = parseArguments(args, &req);
    if (!problem.isEmpty()) {
        // The usage text follows every argument error.
        err << problem << '\n' << usage();
        return kExitUnusable;
    }
    if (req.problem)
        return runProblem(req, out, err);
    const std::optional<QString> code = readCodeFile(req.codePath, err);
    // readCodeFile has already written the reason on err.
    if (!code)
        return kExitUnusable;
    const CompiledFigure fig = compileFigureCode(*code);
    // Compile errors are reported but do not by themselves fail the run.
    for (const QString& e : fig.errorTexts())
        err << e << '\n';
    if (nothingCompiled(fig)) {
        err << QStringLiteral("Không có gì để vẽ: mã hình không tạo được điểm nào\n");
        return kExitNothingCompiled;
    }
    const FigureViewState view = viewFor(fig, req);
    // With both --list and --out, the listing is printed first and then the PNG is written.
    if (req.list)
        listFigure(fig, view, out);
    if (!req.outPath.isEmpty() && !writePng(fig, view, req, err))
        return kExitUnusable;
    return kExitOk;
}

} // namespace brivo::figures
