// Pictures of image objects: only "data:image/png;base64," and "data:image/jpeg;base64,"
// sources are read (never a path or an address), with a bounded size.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace brivo::board {

constexpr qsizetype kMaxImageSrcChars = 200 * 1024 * 1024; // base64 text of a picture
constexpr qint64 kMaxImagePixels = 40'000'000;             // declared size beyond which nothing is decoded
constexpr int kMaxImageSide = 8192;                        // larger pictures are read scaled down

enum class ImageSrcKind { Png, Jpeg, Unsupported };

ImageSrcKind imageSrcKind(const QString& src);

// The picture, or a null image when the source is not a usable PNG or JPEG data URL.
QImage decodeImageSrc(const QString& src);

// The share of its full size (1: all of it) at which a picture of `full` pixels is decoded to be
// drawn over `drawn` device pixels: enough for every device pixel, rounded up to a quarter
// octave so that small zoom steps reuse the same decode; 1 when `drawn` is not a usable size.
double imageDetailFor(QSize full, QSizeF drawn);
// The size of a picture of `full` pixels decoded at `detail` (at least one pixel a side).
QSize imageSizeAt(QSize full, double detail);

struct DecodedImage {
    QImage image;      // null when the source is not usable
    QSize full;        // the picture's size at detail 1 (its own size, within kMaxImageSide)
    double detail = 1; // the share of `full` that `image` holds
};

// The picture decoded with just the detail needed to draw it over `drawn` device pixels (see
// imageDetailFor): a large photo shown small takes the memory of its drawn size, never more
// than its own size.
DecodedImage decodeImageSrcFor(const QString& src, QSizeF drawn);

} // namespace brivo::board
