// The calculator as `brivo calc` runs it. The first byte picks the mode (a line, --solve or
// --stats) and the angle unit; the rest is the input line.
#include "fuzz/FuzzSupport.h"
#include "mathtools/cli/MathCli.h"

#include <QStringList>
#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    QStringList args;
    switch (mode % 3) {
    case 1:
        args << QStringLiteral("--solve");
        break;
    case 2:
        args << QStringLiteral("--stats");
        break;
    default:
        break;
    }
    args << brivo::fuzz::text(data + 1, size - 1);
    if (mode & 4)
        args << QStringLiteral("--rad");
    if (mode & 8)
        args << QStringLiteral("--complex");
    if (mode & 16)
        args << QStringLiteral("--decimal");
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    (void)brivo::mathtools::runCalcCommand(args, out, err);
    return 0;
}
