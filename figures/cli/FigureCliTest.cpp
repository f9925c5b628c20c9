// The `figure` verb end to end: arguments, unsafe files, listing, PNG output and exit codes.
#include "figures/cli/FigureCli.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace brivo::figures {
namespace {

// The exit status and everything written to each stream by one run.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs the verb on in-memory streams; the flushes move buffered QTextStream output into the
// strings before they are returned.
CliRun run(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = runFigureCommand(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// Each test gets its own temporary directory for code files and PNGs, removed when the test ends.
class FigureCli : public ::testing::Test {
protected:
    // Writes raw bytes so tests can create files that are not valid UTF-8; a failed open is
    // reported, but the path is still returned.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// A pyramid on a rectangular base with apex S above the base centre O: from the default view the
// inner segment SO is dashed, while the side edge SB is solid in either name order.
TEST_F(FigureCli, ListsPointsAndSegmentStyles)
{
    const QString code = write("pyramid.txt", "A = (-1.8, 1.5, 0)\nB = (-1.8, -1.5, 0)\nC = (1.8, -1.5, 0)\nD = (1.8, 1.5, 0)\n"
                                              "O = trungdiem(A, C)\nS = (0, 0, 3.3)\nkhoi S A B C D\ndoan S O\n");
    const CliRun r = run({"--code", code, "--list"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("S = (0, 0, 3.3)\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("A = (-1.8, 1.5, 0)\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("SO dashed\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("SB solid\n")) || r.out.contains(QStringLiteral("BS solid\n")));
    // A view from straight above shows every side edge.
    const CliRun top = run({"--code", code, "--list", "--view", "0,1.5"});
    // Neither name order of SA may appear as dashed.
    EXPECT_FALSE(top.out.contains(QStringLiteral("SA dashed")) || top.out.contains(QStringLiteral("AS dashed")));
}

TEST_F(FigureCli, DrawsAPngOfTheRequestedSize)
{
    // The fifth line divides by zero: its error reaches err, but the other points still compile,
    // so the run exits 0 and draws the PNG.
    const QString code = write("tri.txt", "A = (0, 0)\nB = (4, 0)\nC = (0, 3)\ndagiac A B C\nX = (1, 0) / 0\n");
    const QString png = m_dir.filePath(QStringLiteral("out.png"));
    const CliRun r = run({"--code", code, "--out", png, "--size", "320,240"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8("Dòng 5: Không chia được cho 0")));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 240));
    // The atomic write leaves no temporary file beside the PNG.
    EXPECT_FALSE(QFile::exists(png + QStringLiteral(".tmp")));
}

TEST_F(FigureCli, ExitStatusesForBadInput)
{
    // No point is ever defined, so both lines fail, nothing compiles and the status is 1.
    const QString empty = write("errors.txt", "doan A B\nM = 2\n");
    const CliRun nothing = run({"--code", empty, "--list"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_TRUE(nothing.err.contains(QString::fromUtf8("Dòng 1: Chưa có điểm A")));

    // The second line holds bytes that are not valid UTF-8, so the file is refused with status 2
    // before compiling.
    const QString invalid = write("latin1.txt", QByteArray("A = (0, 0)\n\xff\xfe\n"));
    const CliRun badUtf8 = run({"--code", invalid, "--list"});
    EXPECT_EQ(badUtf8.status, 2);
    EXPECT_TRUE(badUtf8.err.contains(QString::fromUtf8("UTF-8")));

    // A file one byte over the limit, a directory and a missing file all give status 2.
    const QString big = write("big.txt", QByteArray(1024 * 1024 + 1, 'a'));
    EXPECT_EQ(run({"--code", big, "--list"}).status, 2);
    EXPECT_EQ(run({"--code", m_dir.path(), "--list"}).status, 2);
    EXPECT_EQ(run({"--code", m_dir.filePath(QStringLiteral("missing.txt")), "--list"}).status, 2);

    const QString ok = write("ok.txt", "A = (0, 0)\n");
    // A missing output, a zero-width size, a non-numeric view and an unknown flag are argument
    // errors with status 2.
    EXPECT_EQ(run({"--code", ok}).status, 2);
    EXPECT_EQ(run({"--code", ok, "--out", "x.png", "--size", "0,10"}).status, 2);
    EXPECT_EQ(run({"--code", ok, "--list", "--view", "a,b"}).status, 2);
    EXPECT_EQ(run({"--list", "--bogus"}).status, 2);
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QString::fromUtf8("Cách dùng")));
}

} // namespace
} // namespace brivo::figures
