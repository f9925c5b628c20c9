// Pictures brought in from outside (files, drops, the clipboard) as PNG or JPEG data URLs of
// bounded size. The declared size is read before anything is decoded, so a file that claims
// an enormous picture is refused without allocating it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace brivo::board {

constexpr qint64 kMaxPictureDeclaredPixels = 100'000'000; // a 100 MP photo is still read, scaled
constexpr int kMaxPictureSide = 4096;                     // larger pictures are stored scaled down
constexpr qint64 kMaxUnscaledDecodePixels = 64'000'000;   // 256 MB decoded, for readers that cannot scale

struct Picture {
    QString src;   // "data:image/png;base64,…" or "data:image/jpeg;base64,…"
    QSize size;    // pixels of the stored picture
    QString error; // Vietnamese, when src is empty
    bool ok() const { return error.isEmpty() && !src.isEmpty(); }
};

// True for the picture file names the board accepts (png, jpg, jpeg, gif, webp, bmp, heic, heif).
bool isPictureFileName(const QString& path);

// A file named from outside: regular files only, size-checked before reading.
Picture readPictureFile(const QString& path);
// Encoded picture bytes of any format Qt's image plugins read (WebP among them); the stored
// source is always PNG or JPEG. PNG and JPEG within the bounds keep their bytes. A format
// this machine has no plugin for (HEIC) is refused with a message that names it.
Picture pictureFromBytes(const QByteArray& bytes);
// A decoded picture (pasted), stored as PNG when it has transparency, else JPEG.
Picture pictureFromImage(const QImage& image);

// The data URL of a picture: PNG when it has transparency, else JPEG of this quality.
QString encodeDataUrl(const QImage& image, int jpegQuality = 90);

} // namespace brivo::board
