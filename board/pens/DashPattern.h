// Width-scaled dash patterns of strokes, segments and dynamic shapes, and the step that
// turns canvas lengths into QPen lengths (which count in pen widths).
#pragma once

#include <QPainterPath>
#include <QPen>

class QPainter;
#include <QStringView>

#include <vector>

namespace brivo::board {

// Lengths in world units; empty for solid (and for unknown styles). lw ≤ 0 or NaN reads as absent.
std::vector<double> dashPattern(QStringView style, double lineWidth);

// Sets pen's dash from lengths in world units (divided by the pen width); empty = solid.
void applyDash(QPen& pen, const std::vector<double>& lengths);

QPen roundPen(const QColor& c, double width, const std::vector<double>& dash = {});

// Strokes a path; a dashed pen is turned into its outline first and filled, so the dashes sit
// where the whole path puts them even when only part of it is drawn (tiles, clips).
void strokePath(QPainter& p, const QPainterPath& path, const QPen& pen);

} // namespace brivo::board
