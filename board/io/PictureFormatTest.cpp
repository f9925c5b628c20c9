/*
 * Tests picture reading on WebP and HEIC input. A real WebP written by Qt's plugin must come back
 * as a source the board's decoder reads at the same size. Hand-built WebP headers that claim huge
 * canvases must be refused from the header alone. Formats with no plugin on the machine must be
 * refused with a message that names them. Tests that depend on plugins skip when the machine lacks
 * them, or has them.
 */
#include "board/io/PictureFile.h"

#include "board/render/ImageDecode.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

// Writes the low `bytes` bytes of v in little-endian order; le(10, 4) gives the byte values 10, 0,
// 0, 0.
QByteArray le(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
    return out;
}

// A WebP header (extended form) that claims a canvas of w × h and holds no picture.
QByteArray webpClaiming(int w, int h)
{
    // A VP8X chunk of size 10 holds four zero bytes, then width−1 and height−1 as three bytes
    // each. The RIFF size counts "WEBP" plus the chunk.
    QByteArray chunk = "VP8X" + le(10, 4) + QByteArray(4, '\0') + le(quint32(w - 1), 3) + le(quint32(h - 1), 3);
    return "RIFF" + le(quint32(4 + chunk.size()), 4) + "WEBP" + chunk;
}

// The file closes when f leaves scope, so the bytes are on disk before the returned path is read.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

bool webpPluginPresent()
{
    return QImageReader::supportedImageFormats().contains("webp") && QImageWriter::supportedImageFormats().contains("webp");
}

} // namespace

TEST(PictureFormats, WebpIsReadAndStoredAsPngOrJpeg)
{
    if (!webpPluginPresent())
        GTEST_SKIP() << "Qt's WebP image plugin is not installed (Debian: qt6-image-formats-plugins); run scripts/setup.sh";
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray webp;
    QBuffer buffer(&webp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "WEBP"));

    QTemporaryDir dir;
    const Picture p = readPictureFile(written(dir, "anh.webp", webp));
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.size, QSize(30, 20));
    EXPECT_NE(imageSrcKind(p.src), ImageSrcKind::Unsupported); // the board's own decoder reads it
    EXPECT_EQ(decodeImageSrc(p.src).size(), QSize(30, 20));

    // The declared size is checked before anything is decoded.
    const Picture huge = pictureFromBytes(webpClaiming(16000, 16000));
    // 16000 × 16000 claims 256 MP, above the 100 MP declared cap, so it is refused on the first
    // size check.
    EXPECT_TRUE(huge.error.startsWith(QString::fromUtf8("Ảnh quá lớn"))) << huge.error.toStdString();
    // This passes the 100 MP cap but has a side over 4096. It is refused by the check for readers
    // that cannot scale while decoding, which needs a WebP reader to be present.
    const Picture wide = pictureFromBytes(webpClaiming(16000, 4500)); // 72 MP: too many to hold unscaled
    EXPECT_TRUE(wide.error.startsWith(QString::fromUtf8("Ảnh quá lớn"))) << wide.error.toStdString();
}

TEST(PictureFormats, UnreadableFormatsAreNamed)
{
    struct Case {
        const char* format; // Qt's plugin name
        QByteArray bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"heic",
         QByteArray("\0\0\0\x18"
                    "ftypheic\0\0\0\0mif1heic",
                    24),
         "HEIC/HEIF"},
        {"webp", webpClaiming(40, 30), "WebP"},
    };
    int checked = 0;
    for (const Case& c : cases) {
        // Where a plugin reads the format, the bytes would be decoded or fail with another
        // message, so that case is skipped.
        if (QImageReader::supportedImageFormats().contains(c.format))
            continue; // this machine reads it
        const Picture p = pictureFromBytes(c.bytes);
        EXPECT_FALSE(p.ok());
        EXPECT_TRUE(p.error.contains(QLatin1String(c.shown))) << p.error.toStdString();
        ++checked;
    }
    // Matching no signature in unreadable(), these bytes get the generic message.
    const Picture junk = pictureFromBytes("not a picture at all");
    EXPECT_EQ(junk.error, QString::fromUtf8("Không đọc được ảnh (PNG, JPG...)"));
    if (checked == 0)
        GTEST_SKIP() << "every format of the table has a plugin on this machine";
}
