#include "board/render/ImageDecode.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace brivo::board {
namespace {

const QString kPngPrefix = QStringLiteral("data:image/png;base64,");
const QString kJpegPrefix = QStringLiteral("data:image/jpeg;base64,");

} // namespace

ImageSrcKind imageSrcKind(const QString& src)
{
    if (src.startsWith(kPngPrefix, Qt::CaseInsensitive))
        return ImageSrcKind::Png;
    if (src.startsWith(kJpegPrefix, Qt::CaseInsensitive))
        return ImageSrcKind::Jpeg;
    return ImageSrcKind::Unsupported;
}

QImage decodeImageSrc(const QString& src)
{
    const ImageSrcKind kind = imageSrcKind(src);
    if (kind == ImageSrcKind::Unsupported || src.size() > kMaxImageSrcChars)
        return {};
    const qsizetype start = (kind == ImageSrcKind::Png ? kPngPrefix : kJpegPrefix).size();
    const auto decoded = QByteArray::fromBase64Encoding(QStringView(src).mid(start).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray bytes = *decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == ImageSrcKind::Png ? "png" : "jpeg");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(256);   // MB; the reader's own guard stays on
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    if (qint64(declared.width()) * declared.height() > kMaxImagePixels)
        return {};
    if (std::max(declared.width(), declared.height()) > kMaxImageSide)
        reader.setScaledSize(declared.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio));
    QImage img = reader.read();
    if (img.isNull())
        return {};
    return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace brivo::board
