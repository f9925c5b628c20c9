/*
 * Tests runRenderCommand end to end, with both streams captured in strings. A two-page notebook
 * with one thick stroke on page 2 is rendered to PNG, and its size and pixels are checked at two
 * scales. Bad arguments and bad files must each give status 2 and a one-line message. A figure
 * with one deeply nested line must still draw its other lines.
 */
#include "board/io/RenderCommand.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

// Returns the exit status. err is flushed so its text is in e before being copied; the standard
// output text is discarded.
int render(const QStringList& args, QString* errText = nullptr)
{
    QString o, e;
    QTextStream out(&o), err(&e);
    const int status = runRenderCommand(args, out, err);
    err.flush();
    if (errText)
        *errText = e;
    return status;
}

QString writeNotebook(QTemporaryDir& dir)
{
    QFile f(dir.filePath("n.json"));
    // The stroke colour is strongly red, which is what the red and green checks below test.
    f.open(QIODevice::WriteOnly);
    // A thick dark stroke across the middle of page 2.
    f.write(R"({"paperTemplate":"blank","pageCount":2,"objects":[{"id":"s","type":"stroke","color":"#dc2626","lineWidth":20,)"
            R"("points":[{"x":100,"y":1940},{"x":800,"y":1940}]}]})");
    return f.fileName();
}

} // namespace

TEST(RenderCommand, WritesExactlyThePageWithItsInk)
{
    QTemporaryDir dir;
    const QString file = writeNotebook(dir);
    const QString png = dir.filePath("p.png");
    ASSERT_EQ(render({file, "--page", "2", "--out", png}), 0);
    QImage img(png);
    // At scale 1 the picture has one pixel per page unit, so it is the page's 900 × 1260.
    ASSERT_EQ(img.size(), QSize(900, 1260));
    // Page 2 starts at y 1310: the stroke at 1940 is 630 down the page.
    const QColor ink = img.pixelColor(450, 630);
    // The stroke is 20 units thick and centred on row 630, with x 450 between its ends at 100 and
    // 800, so this pixel lies in its ink.
    EXPECT_GT(ink.red(), 150);
    EXPECT_LT(ink.green(), 100);
    EXPECT_GT(img.pixelColor(450, 300).lightness(), 200); // paper, no ink

    ASSERT_EQ(render({file, "--page", "1", "--out", png, "--scale", "0.5"}), 0);
    // Scale 0.5 halves both sides: 450 × 630.
    EXPECT_EQ(QImage(png).size(), QSize(450, 630));
}

TEST(RenderCommand, BadArgumentsAndFilesGiveStatusTwo)
{
    QTemporaryDir dir;
    const QString file = writeNotebook(dir);
    const QString png = dir.filePath("p.png");
    const QString garbage = dir.filePath("garbage.json");
    QFile g(garbage);
    g.open(QIODevice::WriteOnly);
    // Truncated JSON. Its case expects the empty prefix, which any message starts with, so only
    // the status and the single line are checked.
    g.write("{\"objects\": [1, 2,\n\n oops");
    g.close();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{file, "--page", "3", "--out", png}, "Sổ chỉ có 2 trang"},
        {{file, "--page", "0", "--out", png}, "Số trang không hợp lệ"},
        {{file, "--page", "x", "--out", png}, "Số trang không hợp lệ"},
        {{file, "--page", "1"}, "Thiếu tên file ảnh"},
        {{file, "--page", "1", "--out", png, "--scale", "1e9"}, "Tỷ lệ không hợp lệ"},
        {{file, "--page", "1", "--out", png, "--theme", "blue"}, "Giao diện không hợp lệ"},
        {{dir.filePath("none.json"), "--page", "1", "--out", png}, "Không tìm thấy file"},
        {{file, "--page", "1", "--out", dir.filePath("missing/dir/p.png")}, "Không ghi được file ảnh"},
        {{garbage, "--page", "1", "--out", png}, ""},
        {{}, "Thiếu tên file sổ"},
    };
    for (const auto& c : cases) {
        QString err;
        // Every refusal gives status 2, whether from the arguments, the page count, reading the
        // notebook or writing the picture, such as into a directory that does not exist.
        EXPECT_EQ(render(c.args, &err), 2) << c.message;
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
        // Exactly one newline: runRenderCommand prints no usage after a refusal.
        EXPECT_EQ(err.count(u'\n'), 1) << "one line: " << err.toStdString();
    }
}

TEST(RenderCommand, AFigureWithANestedLineDrawsTheRest)
{
    // One line of the figure nests 100,000 brackets: it fails on its own, the triangle is drawn.
    const QString deep = QStringLiteral("P = ") + QString(100000, u'(') + QStringLiteral("A") + QString(100000, u')');
    // The "\\n" in the source puts a backslash-n into the JSON text, which JSON decodes to a
    // newline between figure lines.
    const QString code = QStringLiteral("A = (0, 0)\\nB = (4, 0)\\n") + deep + QStringLiteral("\\nC = (1, 3)\\ndoan A B C A");
    QTemporaryDir dir;
    QFile f(dir.filePath("n.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"paperTemplate":"blank","pageCount":1,"objects":[{"id":"f","type":"figure","code":")" + code.toUtf8()
            + R"(","mode3":false,"x1":100,"y1":100,"x2":800,"y2":700}]})");
    f.close();
    const QString png = dir.filePath("p.png");
    QString err;
    ASSERT_EQ(render({f.fileName(), "--page", "1", "--out", png}, &err), 0) << err.toStdString();
    const QImage img(png);
    int ink = 0;
    // Counts dark pixels (grey below 160) in the figure's box. More than 300 shows that lines were
    // drawn even though one line of the figure failed.
    for (int y = 100; y < 700; ++y)
        for (int x = 100; x < 800; ++x)
            ink += qGray(img.pixel(x, y)) < 160;
    EXPECT_GT(ink, 300);
}
