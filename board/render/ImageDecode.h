// Pictures of image objects: only "data:image/png;base64," and "data:image/jpeg;base64,"
// sources are read (never a path or an address), with a bounded size.
#pragma once

#include <QImage>
#include <QString>

namespace brivo::board {

constexpr qsizetype kMaxImageSrcChars = 200 * 1024 * 1024;   // base64 text of a picture
constexpr qint64 kMaxImagePixels = 40'000'000;               // declared size beyond which nothing is decoded
constexpr int kMaxImageSide = 8192;                          // larger pictures are read scaled down

enum class ImageSrcKind { Png, Jpeg, Unsupported };

ImageSrcKind imageSrcKind(const QString& src);

// The picture, or a null image when the source is not a usable PNG or JPEG data URL.
QImage decodeImageSrc(const QString& src);

} // namespace brivo::board
