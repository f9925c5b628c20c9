#include "app/CliVerbs.h"

#include "assets/FontLoader.h"
#include "board/io/InfoCommand.h"
#include "board/io/RenderCommand.h"
#include "board/pdf/ExportCommand.h"
#include "board/pdf/ImportCommand.h"
#include "figures/cli/FigureCli.h"
#include "host/AppIdentity.h"
#include "mathtools/cli/MathCli.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>

namespace brivo::app {
namespace {

using VerbFn = std::function<int(const QStringList&, QTextStream&, QTextStream&)>;

struct Verb {
    const char* name;
    const char* summary;
    VerbFn run;
};

const std::vector<Verb>& verbs()
{
    static const std::vector<Verb> table = {
        {"info", "số trang và đối tượng của một file sổ", board::runInfoCommand},
        {"render", "vẽ một trang của file sổ thành ảnh PNG", board::runRenderCommand},
        {"export", "xuất file sổ ra PDF, hoặc một trang ra ảnh PNG", board::runExportCommand},
        {"import", "tạo sổ mới (.brivo) từ file PDF và ảnh", board::runImportCommand},
        {"calc", "tính một phép tính như máy tính bỏ túi", mathtools::runCalcCommand},
        {"function", "khảo sát một hàm số: tiệm cận, cực trị", mathtools::runFunctionCommand},
        {"figure", "vẽ hình từ mã lệnh hình học", figures::runFigureCommand},
    };
    return table;
}

void printHelp(QTextStream& out)
{
    out << "Cách dùng:\n"
        << "  brivo [FILE…]          mở chương trình (và các file .brivo, .pdf)\n"
        << "  brivo --version        phiên bản\n";
    for (const Verb& v : verbs())
        out << "  brivo " << QString::fromLatin1(v.name).leftJustified(16) << QString::fromUtf8(v.summary) << "\n";
    out << "Mỗi lệnh có --help riêng, ví dụ: brivo info --help\n";
}

// Whether the command line asks for pictures or documents drawn: pages, PDF, or a figure written
// to an image.
bool drawsImages(int argc, char** argv)
{
    const QByteArray verb = argv[1];
    if (verb == "render" || verb == "export" || verb == "import")
        return true;
    if (verb != "figure")
        return false;
    for (int k = 2; k < argc; ++k)
        if (QByteArray(argv[k]) == "--out")
            return true;
    return false;
}

} // namespace

bool isCliInvocation(const QString& a)
{
    if (a == QLatin1String("--version") || a == QLatin1String("--help") || a == QLatin1String("-h"))
        return true;
    for (const Verb& v : verbs())
        if (a == QLatin1String(v.name))
            return true;
    return false;
}

int runCli(int argc, char** argv)
{
    // Verbs draw and measure text but never show a window. Qt's own notices (a missing
    // runtime folder and the like) would mix with our messages on standard error.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A verb reads one text and ends: compiling every pattern of the problem-text engine for the
    // JIT costs more than it saves (0.25 s of CPU against 0.07 s without it, measured).
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    if (qEnvironmentVariableIsEmpty("BRIVO_DEBUG"))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Only the verbs that draw pages or figures pay for the graphical set-up and the fonts; a
    // calculation or a problem read into figure code starts at once.
    const bool draws = drawsImages(argc, argv);
    std::unique_ptr<QCoreApplication> app =
        draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    if (draws)
        assets::loadApplicationFonts(); // text in rendered pages and figures uses the shipped faces
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString first = args.takeFirst();
    int status = 2;
    if (first == QLatin1String("--version")) {
        out << host::kProductVersion << "\n";
        status = 0;
    } else if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printHelp(out);
        status = 0;
    } else {
        for (const Verb& v : verbs())
            if (first == QLatin1String(v.name))
                status = v.run(args, out, err);
    }
    out.flush();
    err.flush();
    return status;
}

} // namespace brivo::app
