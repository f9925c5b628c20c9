/*
 * Runs runInfoCommand on temporary files through info(), which captures status, out and err. It
 * checks the plain and JSON summaries and the repaired snapshot text. It also checks that each
 * kind of unusable input gives status 2, its message at the start of err and nothing on out.
 */
#include "board/io/InfoCommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brivo::board;

namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

CliRun info(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out), err(&r.err);
    r.status = runInfoCommand(args, out, err);
    // The streams buffer their text; flushing moves it into r.out and r.err before r is returned.
    out.flush();
    err.flush();
    return r;
}

QString write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

} // namespace

TEST(InfoCommand, CountsPagesAndKinds)
{
    QTemporaryDir dir;
    const QString path =
        write(dir, "a.json",
              R"({"pageCount":"7","objects":[{"id":"1","type":"stroke"},{"id":"2","type":"stroke"},{"id":"3","type":"image"}]})");
    CliRun r = info({path});
    EXPECT_EQ(r.status, 0);
    // The string pageCount "7" is read as 7, the missing paper becomes ruled_margin, and kinds
    // come sorted.
    EXPECT_EQ(r.out, "Số trang: 7\nGiấy: ruled_margin\nSố đối tượng: 3\n  image: 1\n  stroke: 2\n");
    r = info({path, "--json"});
    EXPECT_EQ(r.out, R"({"pageCount":7,"paperTemplate":"ruled_margin","objectCount":3,"objects":{"image":1,"stroke":2}})"
                     "\n");
}

TEST(InfoCommand, SnapshotPrintsTheRepairedText)
{
    QTemporaryDir dir;
    const QString path = write(dir, "b.json", R"({ "pageCount": 900, "bookmarks": [1, 1.5], "objects": [] })");
    CliRun r = info({"--snapshot", path});
    EXPECT_EQ(r.status, 0);
    // The repaired text caps pageCount 900 at 500, drops the bookmark 1.5 and adds the defaults
    // for the other keys.
    EXPECT_EQ(
        r.out,
        R"({"v":1,"autosave":true,"paperTemplate":"ruled_margin","pageCount":500,"bookmarks":[1],"pageRot":{},"objects":[]})"
        "\n");
}

TEST(InfoCommand, BadInputGivesOneVietnameseLineAndStatusTwo)
{
    QTemporaryDir dir;
    const QString notJson = write(dir, "x.json", "hello");
    const QString notNotebook = write(dir, "y.json", R"({"a":1})");
    const QString badUtf8 = write(dir, "z.json", "{\"objects\":[\"\xff\"]}");
    // 100000 nested brackets must be refused as invalid JSON rather than read.
    const QString deep = write(dir, "deep.json", "{\"objects\":[" + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}");
    // Small on disk, but its values would take too much memory to read.
    const QString tinyValues = write(dir, "tiny.json", "{\"objects\":[" + QByteArray("{},").repeated(3 << 20) + "{}]}");
    // The tiny-values file repeats "{}," 3<<20 times, about 9 MB, yet must give the too-large
    // message. The FIFO made here must be refused as not a regular file, like the directory.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{dir.filePath("missing.json")}, "Không tìm thấy file"},
        {{dir.path()}, "Không phải là file thông thường"},
        {{fifo}, "Không phải là file thông thường"},
        {{notJson}, "File không phải JSON hợp lệ"},
        {{badUtf8}, "File không phải JSON hợp lệ"},
        {{deep}, "File không phải JSON hợp lệ"},
        {{tinyValues}, "File quá lớn (tối đa 150 MB)"},
        {{notNotebook}, "File không phải là sổ Brivo"},
        {{}, "Thiếu tên file sổ"},
        {{"--bogus", notJson}, "Tham số không hợp lệ"},
    };
    // Empty args give the missing-file-name message, and "--bogus" placed before a path fails on
    // the argument.
    for (const auto& c : cases) {
        CliRun r = info(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
