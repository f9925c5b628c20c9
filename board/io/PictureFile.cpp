/*
 * Turns picture files, encoded bytes or decoded images into PNG or JPEG data URLs with bounded
 * pixel counts. pictureFromBytes reads the format and declared size from the header through
 * QImageReader, refuses oversize claims, and asks the reader to scale large pictures while
 * decoding. It keeps the original bytes only for PNG or JPEG that need no scaling or turning, and
 * re-encodes everything else through encodeDataUrl. Failures go through failed() with a Vietnamese
 * message, and unreadable() names WebP or HEIC/HEIF when their signatures are recognised.
 */
#include "board/io/PictureFile.h"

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

// Formats a teacher's phone or browser often hands over, recognised from their first bytes,
// so that a machine without their image plugin says which format it cannot read.
struct KnownFormat {
    const char* name;
    bool (*matches)(const QByteArray& head);
};

bool isWebp(const QByteArray& head)
{
    // A WebP file is a RIFF container whose form type sits at offset 8. mid() returns fewer bytes
    // on short input, so a truncated header simply fails to match.
    return head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

bool isHeif(const QByteArray& head)
{
    static const char* const kBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"};
    // "ftyp" is expected at offset 4 and the major brand at offset 8. Only the major brand is
    // compared.
    const QByteArray brand = head.mid(8, 4);
    return head.mid(4, 4) == "ftyp"
           && std::any_of(std::begin(kBrands), std::end(kBrands), [&](const char* b) { return brand == b; });
}

const KnownFormat kKnownFormats[] = {{"WebP", isWebp}, {"HEIC/HEIF", isHeif}};

QString unreadable(const QByteArray& bytes)
{
    // Sixteen bytes cover both signatures, which end by offset 12.
    const QByteArray head = bytes.left(16);
    for (const KnownFormat& f : kKnownFormats) {
        if (f.matches(head))
            return QStringLiteral("Máy này chưa đọc được ảnh %1. Hãy lưu ảnh sang JPG hoặc PNG rồi chèn lại")
                .arg(QLatin1String(f.name));
    }
    return QStringLiteral("Không đọc được ảnh (PNG, JPG...)");
}

QString tooLarge(QSize s)
{
    return QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh), không chèn được").arg(s.width()).arg(s.height());
}

} // namespace

bool isPictureFileName(const QString& path)
{
    // suffix() is the text after the last dot, lowercased, so "Anh.JPG" matches and "a.tar.png"
    // matches on "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    return std::any_of(std::begin(kPictureSuffixes), std::end(kPictureSuffixes),
                       [&](const char* s) { return suffix == QLatin1String(s); });
}

QString encodeDataUrl(const QImage& image, int jpegQuality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps transparency; JPEG has none, so opaque images take JPEG. An empty result on a
    // failed save is how callers detect the failure.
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
    // QBuffer needs a non-const QByteArray, so the input is copied.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The orientation stored in the file is applied during read(). A turned picture therefore
    // cannot keep its original bytes below, since those are unturned.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(256); // MB; the reader's own guard stays on behind ours
    // format() and size() come from the header, so nothing has been decoded yet.
    const QByteArray format = reader.format().toLower();
    const QSize declared = reader.size();
    if (format.isEmpty() || !declared.isValid() || declared.isEmpty())
        return failed(unreadable(bytes));
    // The product is taken in qint64, so that for example 50000 × 50000 = 2.5e9 cannot overflow
    // int before being compared with the 100 MP cap.
    if (qint64(declared.width()) * declared.height() > kMaxPictureDeclaredPixels)
        return failed(tooLarge(declared));
    // When fits is false, two more checks apply. A reader without scaled decoding must hold the
    // full picture, so a claim such as 16000 × 4500 = 72 MP is refused against the 64 MP cap.
    // Readers that can scale go on to decode at a reduced size instead.
    const bool fits = std::max(declared.width(), declared.height()) <= kMaxPictureSide;
    // A reader that cannot scale while decoding (WebP, PNG) holds the whole picture first.
    if (!fits && !reader.supportsOption(QImageIOHandler::ScaledSize)
        && qint64(declared.width()) * declared.height() > kMaxUnscaledDecodePixels)
        return failed(tooLarge(declared));
    // KeepAspectRatio brings the longer side to 4096 and shrinks the other in proportion; a 6000 ×
    // 4000 photo becomes about 4096 × 2730.
    if (!fits)
        reader.setScaledSize(declared.scaled(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio));
    // Read from the reader before read(), along with the other header facts that decide whether
    // the original bytes can be reused.
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    const QImage image = reader.read();
    if (image.isNull())
        return failed(QStringLiteral("Không đọc được ảnh (PNG, JPG...)"));
    Picture p;
    p.size = image.size();
    // The original bytes are reused only when nothing changed them: not scaled, not turned, and
    // already PNG or JPEG. p.size then equals the declared size.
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
    // A pasted image uses the same declared-pixel cap as a file, even though it is already
    // decoded.
    if (qint64(image.width()) * image.height() > kMaxPictureDeclaredPixels)
        return failed(tooLarge(image.size()));
    QImage img = image;
    // No reader scaled this image, so it is scaled here, smoothly, before encoding.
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
