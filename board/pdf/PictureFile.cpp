/*
 * Turns picture files, raw bytes or images into a data URL plus a pixel size, or else a Vietnamese
 * message. pictureFromBytes first reads the header, to reject unknown formats and oversize
 * declared sizes, then decodes, scaling down anything with a side past the limit. The original
 * bytes are reused when the picture needs no change and is PNG or JPEG. Otherwise it is encoded
 * again: PNG when it has alpha, JPEG when it does not.
 */
#include "board/pdf/PictureFile.h"

#include "board/io/InputFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace brivo::board {
namespace {

const char* const kPictureSuffixes[] = {"png", "jpg", "jpeg", "gif", "webp", "bmp", "heic", "heif"};

Picture failed(const QString& why)
{
    Picture p;
    p.error = why;
    return p;
}

QString dataUrl(const char* mime, const QByteArray& bytes)
{
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(mime)) + QString::fromLatin1(bytes.toBase64());
}

QString tooLarge(QSize s)
{
    return QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh), không chèn được").arg(s.width()).arg(s.height());
}

} // namespace

bool isPictureFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lower-cased first, so PHOTO.JPG matches. A name without a dot has an empty
    // suffix and matches nothing.
    return std::any_of(std::begin(kPictureSuffixes), std::end(kPictureSuffixes),
                       [&](const char* s) { return suffix == QLatin1String(s); });
}

QString encodeDataUrl(const QImage& image, int jpegQuality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the alpha channel, which a JPEG would drop.
    if (image.hasAlphaChannel()) {
        if (!image.save(&buffer, "PNG"))
            return {};
        return dataUrl("image/png", bytes);
    }
    if (!image.save(&buffer, "JPG", jpegQuality))
        return {};
    return dataUrl("image/jpeg", bytes);
}

Picture readPictureFile(const QString& path)
{
    const InputFile file = readInputFile(path);
    if (!file.ok())
        return failed(file.error);
    return pictureFromBytes(file.bytes);
}

Picture pictureFromBytes(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(256);   // MB; the reader's own guard stays on behind ours
    const QByteArray format = reader.format().toLower();
    // Format and size are asked for before read(), so the pixel limit below is checked before the
    // full image is decoded.
    const QSize declared = reader.size();
    if (format.isEmpty() || !declared.isValid() || declared.isEmpty())
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    if (qint64(declared.width()) * declared.height() > kMaxPictureDeclaredPixels)
        return failed(tooLarge(declared));
    const bool fits = std::max(declared.width(), declared.height()) <= kMaxPictureSide;
    if (!fits)
        reader.setScaledSize(declared.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio));
    // With auto-transform on, a picture with an orientation tag is decoded turned. Its stored
    // bytes then no longer match the image, so it has to be encoded again.
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    const QImage image = reader.read();
    if (image.isNull())
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    Picture p;
    p.size = image.size();
    // Reusing the file's bytes avoids a second lossy JPEG pass. Any other format, or a scaled or
    // turned picture, is encoded again from the decoded image.
    if (fits && !turned && format == "png")
        p.src = dataUrl("image/png", bytes);
    else if (fits && !turned && (format == "jpeg" || format == "jpg"))
        p.src = dataUrl("image/jpeg", bytes);
    else
        p.src = encodeDataUrl(image);
    if (p.src.isEmpty())
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    return p;
}

Picture pictureFromImage(const QImage& image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    // The same pixel limit as for declared file sizes, checked before the image is copied and
    // scaled.
    if (qint64(image.width()) * image.height() > kMaxPictureDeclaredPixels)
        return failed(tooLarge(image.size()));
    QImage img = image;
    if (std::max(img.width(), img.height()) > kMaxPictureSide)
        img = img.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Picture p;
    p.size = img.size();
    p.src = encodeDataUrl(img);
    if (p.src.isEmpty())
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    return p;
}

} // namespace brivo::board
