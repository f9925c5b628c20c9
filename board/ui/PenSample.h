// A short wavy stroke drawn with a pen's own renderer: the pen picker's thumbnails and the
// pen dock's icons.
#pragma once

#include <QImage>
#include <QString>

namespace brivo::board {

// A 260 × 70 picture at scale 2 (130 × 35 logical pixels).
QImage penThumbnail(const QString& penId);
// A small square icon of the pen in the given ink, `side` logical pixels.
QImage penIcon(const QString& penId, const QString& color, int side, double dpr);

} // namespace brivo::board
