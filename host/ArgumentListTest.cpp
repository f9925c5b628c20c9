#include "host/ArgumentList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivo::host {
namespace {

TEST(ArgumentList, ReadsPathsLikeAShellOrFileManagerPassesThem)
{
    const QStringList args = {
        "/usr/bin/brivo",    // program path: never a file
        "  '/t/a.brivo'  ",  // quoted with padding
        "file:///t/a.brivo", // the same file as a URL: listed once
        "-psn_0_1",          // options are skipped
        "--",
        "",
        "   ",
        "/t/notes.txt", // wrong extension
        "/t/B.PDF",     // extension case ignored
        "file:///t/B%C3%A0i%201.brivo",
        "\"/t/q.pdf\"",
        "'/t/mismatch.pdf\"", // quotes that do not match stay, so the extension is wrong
        "\"",                 // a lone quote
        "file://otherhost/t/x.pdf",
        "/t/./sub/../c.brivo", // cleaned to one spelling
        "/t/c.brivo",
        "/t/.brivo", // a hidden file without extension
        "/t/x.brivo.txt",
        "rel/d.pdf", // relative, no working directory: kept as written
    };
    const QStringList expected = {
        "/t/a.brivo", "/t/B.PDF", "/t/Bài 1.brivo", "/t/q.pdf", "/t/c.brivo", "rel/d.pdf",
    };
    EXPECT_EQ(readArgumentList(args, QString()), expected);
}

TEST(ArgumentList, RelativePathsUseTheWorkingDirectory)
{
    const QStringList args = {"brivo", "Bài 1.brivo", "./sub/../x.pdf", "/abs/y.pdf", "'../up.brivo'"};
    EXPECT_EQ(readArgumentList(args, "/home/gv/docs"),
              (QStringList{"/home/gv/docs/Bài 1.brivo", "/home/gv/docs/x.pdf", "/abs/y.pdf", "/home/gv/up.brivo"}));
    // A blank working directory is no working directory.
    EXPECT_EQ(readArgumentList({"brivo", "x.pdf"}, "   "), QStringList{"x.pdf"});
}

TEST(ArgumentList, OnlyExistingRegularFilesAreKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("a.brivo");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString folder = dir.filePath("d.pdf");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = dir.filePath("p.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link.brivo");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_EQ(existingRegularFiles({file, folder, fifo, dir.filePath("missing.pdf"), link}), (QStringList{file, link}));
}

} // namespace
} // namespace brivo::host
