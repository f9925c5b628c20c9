// The drawing operations behind the pen dispatcher, one family per file.
#pragma once

#include "board/pens/StrokeGeometry.h"

#include <QColor>
#include <QPainterPath>
#include <QStringView>

#include <utility>
#include <vector>

class QPainter;

namespace brivo::board {

// Fountain and calligraphy: the filled nib ribbon (without the hairline centre stroke).
QPainterPath buildNibRibbon(const StrokeData& s);

// Segments grouped by quantised width: the soft brush and the pressure law of the smooth pen.
WidthBatches buildBrushBatches(const StrokeData& s);
WidthBatches buildPressureBatches(const StrokeData& s);
double brushWidth(double lw, double meanP);
double pressureWidth(double lw, double meanP);
double quantiseWidth(double w); // to the nearest 0.25
// The quantised width a committed stroke's segment is drawn at, from its mean pressure.
double brushBatchWidth(const StrokeData& s, double meanP);
double pressureBatchWidth(const StrokeData& s, double meanP);

// Tilt of a stylus stroke, and (width factor, opacity factor) of a grain pen at that tilt.
double strokeTilt(const StrokeData& s);
std::pair<double, double> tiltFactors(QStringView nib, double tilt);

// Pencil and crayon (≥ 2 points), and chalk.
void drawPencilOrCrayon(QPainter& p, const StrokeData& s, const QColor& c, const QPainterPath& smooth);
void drawChalk(QPainter& p, const StrokeData& s, const QColor& c, const QPainterPath& smooth);

// An art brush; false when the id is not one or when the brush drew nothing.
using ArtBrushFn = bool (*)(QPainter&, const StrokeData&, const QColor&);
ArtBrushFn findArtBrush(QStringView nib);

} // namespace brivo::board
