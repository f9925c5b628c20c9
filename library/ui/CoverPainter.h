// Draws notebook covers: a designed book face with its label plate, a page-1 picture,
// a blank tile with the first letter, or the locked tile that never shows the name.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace brivo::library {

struct CoverSpec {
    enum class Kind { Designed, Picture, Blank, Locked } kind = Kind::Blank;
    QString design; // Designed: the cover key
    QString name;
    QString subject;
    QImage picture; // Picture
    QColor blank;   // Blank and Locked
};

void paintCover(QPainter& p, const QRectF& r, const CoverSpec& cover);
void paintFolderFace(QPainter& p, const QRectF& r, const QString& design, const QString& note, const QString& countText);

} // namespace brivo::library
