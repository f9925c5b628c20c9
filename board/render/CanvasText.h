// Text placed the way a 2D canvas places it: by a baseline mode and an alignment.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

class QPainter;

namespace brivo::board {

enum class Baseline { Alphabetic, Top, Bottom, Middle };
enum class Align { Left, Right, Center };

// A font by pixel size, CSS weight (400, 500, 600, 700) and a family stack.
QFont makeFont(const QStringList& families, double pixelSize, int cssWeight, bool italic = false);
// The page furniture's clean sans-serif.
QFont sansFont(double pixelSize, int cssWeight);

void drawCanvasText(QPainter& p, const QString& text, QPointF at, const QFont& font, const QColor& color,
                    Baseline baseline = Baseline::Alphabetic, Align align = Align::Left);

} // namespace brivo::board
