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

double imageDetailFor(QSize full, QSizeF drawn)
{
    if (full.isEmpty() || !(drawn.width() > 0) || !(drawn.height() > 0) || !std::isfinite(drawn.width())
        || !std::isfinite(drawn.height()))
        return 1;
    const double need = std::max(drawn.width() / full.width(), drawn.height() / full.height());
    if (need >= 1)
        return 1;
    // Quarter octaves: a decode serves zooms up to a fifth above the one it was made for.
    const double steps = std::ceil(4 * std::log2(need) - 1e-9);
    return std::min(1.0, std::exp2(steps / 4));
}

QSize imageSizeAt(QSize full, double detail)
{
    if (!(detail < 1))
        return full;
    const auto side = [detail](int n) { return std::max(1, int(std::ceil(n * detail - 1e-6))); };
    return QSize(side(full.width()), side(full.height()));
}

DecodedImage decodeImageSrcFor(const QString& src, QSizeF drawn)
{
    const ImageSrcKind kind = imageSrcKind(src);
    if (kind == ImageSrcKind::Unsupported || src.size() > kMaxImageSrcChars)
        return {};
    const qsizetype start = (kind == ImageSrcKind::Png ? kPngPrefix : kJpegPrefix).size();
    const auto decoded =
        QByteArray::fromBase64Encoding(QStringView(src).mid(start).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    QByteArray bytes = *decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind == ImageSrcKind::Png ? "png" : "jpeg");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(256); // MB; the reader's own guard stays on
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return {};
    if (qint64(declared.width()) * declared.height() > kMaxImagePixels)
        return {};
    DecodedImage out;
    out.full = std::max(declared.width(), declared.height()) > kMaxImageSide
                   ? declared.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio)
                   : declared;
    out.detail = imageDetailFor(out.full, drawn);
    const QSize size = imageSizeAt(out.full, out.detail);
    // JPEG is scaled while it is read (a photo never lies in memory at its own size); the
    // scaling is smooth, so a picture drawn small is no blurrier than its full decode would be.
    if (size != declared)
        reader.setScaledSize(size);
    QImage img = reader.read();
    if (img.isNull())
        return {};
    const bool alpha = img.hasAlphaChannel();
    out.image = std::move(img).convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return out;
}

QImage decodeImageSrc(const QString& src)
{
    return decodeImageSrcFor(src, QSizeF()).image;
}

} // namespace brivo::board
