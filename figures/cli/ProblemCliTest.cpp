// `brivo figure --problem`: drawing a problem statement from the command line.
#include "figures/cli/FigureCli.h"
#include "figures/language/FigureCompiler.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivo::figures {
namespace {

// The exit status and the text written to each stream by one run.
struct ProblemCliRun {
    int status;
    QString out;
    QString err;
};

// Runs the verb on in-memory streams; the flushes move buffered output into the strings before
// they are returned.
ProblemCliRun runProblemCli(const QStringList& args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = runFigureCommand(args, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// A plane statement with triangle ABC, its circumscribed circle (O) and the midpoint M of BC, used
// by most tests below.
const QString kProblem = QStringLiteral("Cho tam giác ABC nội tiếp đường tròn (O). Gọi M là trung điểm BC.");

TEST(ProblemCli, JsonRecordOfASuccess)
{
    // Only --json is asked for, so out holds nothing but the pretty-printed record.
    const ProblemCliRun r = runProblemCli({QStringLiteral("--problem"), kProblem, QStringLiteral("--json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(o.value(u"success").toBool());
    EXPECT_EQ(o.value(u"mode").toString(), QStringLiteral("2d"));
    EXPECT_EQ(o.value(u"provider").toString(), QStringLiteral("deterministic-2d"));
    EXPECT_FALSE(o.value(u"partial").toBool());
    EXPECT_TRUE(o.value(u"todo").toArray().isEmpty());
    // The plane figure record: the triangle's free vertices, the centre, the midpoint.
    const QJsonObject record = o.value(u"record").toObject();
    EXPECT_EQ(record.value(u"version").toInt(), 1);
    QHash<QString, QString> kinds;
    for (const QJsonValue& p : record.value(u"points").toArray())
        kinds.insert(p.toObject().value(u"name").toString(), p.toObject().value(u"kind").toString());
    EXPECT_EQ(kinds.value("A"), QStringLiteral("free"));
    EXPECT_EQ(kinds.value("O"), QStringLiteral("circumcenter"));
    EXPECT_EQ(kinds.value("M"), QStringLiteral("midpoint"));
    EXPECT_FALSE(record.value(u"shapes").toArray().isEmpty());
}

TEST(ProblemCli, CodeIsPrintedAndCompiles)
{
    // --code comes before --problem and is still read as the print flag, because parseArguments
    // looks for --problem first; --mode 2d reads the text as a plane figure.
    const ProblemCliRun r = runProblemCli(
        {QStringLiteral("--code"), QStringLiteral("--problem"), kProblem, QStringLiteral("--mode"), QStringLiteral("2d")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The printed code must compile without errors, and M must land at the midpoint of B and C to
    // within 1e-9.
    const CompiledFigure f = compileFigureCode(r.out);
    EXPECT_TRUE(f.errs.empty());
    const Vec3 m = f.pts.value(QStringLiteral("M")), b = f.pts.value(QStringLiteral("B")), c = f.pts.value(QStringLiteral("C"));
    EXPECT_NEAR(m.x, (b.x + c.x) / 2, 1e-9);
    EXPECT_NEAR(m.y, (b.y + c.y) / 2, 1e-9);
}

TEST(ProblemCli, DrawsThePng)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("hinh.png"));
    const ProblemCliRun r = runProblemCli({QStringLiteral("--problem"), kProblem, QStringLiteral("--out"), png,
                                           QStringLiteral("--size"), QStringLiteral("320,240")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(320, 240));
}

TEST(ProblemCli, PartialResultListsWhatIsLeft)
{
    const ProblemCliRun r =
        runProblemCli({QStringLiteral("--problem"),
                       QStringLiteral("Cho tam giác ABC có M là trung điểm của BC. Gọi K là điểm Lemoine của tam giác ABC."),
                       QStringLiteral("--json")});
    EXPECT_EQ(r.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(o.value(u"partial").toBool());
    EXPECT_EQ(o.value(u"provider").toString(), QStringLiteral("deterministic-2d-partial"));
    EXPECT_TRUE(o.value(u"message").toString().contains(QStringLiteral("• K (bạn chấm thêm giúp Brivo nha)")));
    EXPECT_EQ(o.value(u"todo").toArray().size(), 2);
    EXPECT_EQ(o.value(u"detail").toString(), QStringLiteral("incomplete-coverage"));
}

TEST(ProblemCli, NotAGeometryProblemExitsWithTheEngineMessage)
{
    // Text with no geometry exits 1 with the engine's message on err, and out stays empty because
    // code is printed only after success.
    const ProblemCliRun r =
        runProblemCli({QStringLiteral("--problem"), QStringLiteral("Hôm nay trời đẹp quá."), QStringLiteral("--code")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Úi, Brivo đọc mãi mà chưa nhận ra dáng hình nào")));
}

TEST(ProblemCli, ATooLongTextExitsWithItsReason)
{
    // 400 copies of the statement exceed the engine's length limit; the JSON is still printed,
    // with success false, reason "too-long" and a null record.
    const ProblemCliRun r = runProblemCli({QStringLiteral("--problem"), kProblem.repeated(400), QStringLiteral("--json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Đề bài dài quá rồi"))) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_FALSE(o.value(u"success").toBool());
    EXPECT_EQ(o.value(u"reason").toString(), QStringLiteral("too-long"));
    EXPECT_TRUE(o.value(u"record").isNull());
}

TEST(ProblemCli, UnusableArguments)
{
    // A missing statement, a statement with no output, an unknown mode and --json without
    // --problem all exit 2.
    EXPECT_EQ(runProblemCli({QStringLiteral("--problem")}).status, 2);
    EXPECT_EQ(runProblemCli({QStringLiteral("--problem"), kProblem}).status, 2);
    EXPECT_EQ(runProblemCli({QStringLiteral("--problem"), kProblem, QStringLiteral("--mode"), QStringLiteral("3d"),
                             QStringLiteral("--json")})
                  .status,
              2);
    // Without --problem, --json is not a known flag, and --code takes x.txt as its file.
    EXPECT_EQ(runProblemCli({QStringLiteral("--code"), QStringLiteral("x.txt"), QStringLiteral("--json")}).status, 2);
}

} // namespace
} // namespace brivo::figures
