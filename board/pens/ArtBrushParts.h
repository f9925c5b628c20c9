// The fifteen art brushes, each a drawing operation of (painter, stroke, colour). Every
// speck, jitter and bristle comes from rnd(index, channel), so a stroke always looks the same.
#pragma once

#include "board/pens/StrokeData.h"

#include <QColor>

class QPainter;

namespace brivo::board::art {

bool gel(QPainter& p, const StrokeData& s, const QColor& c);
bool ink(QPainter& p, const StrokeData& s, const QColor& c);
bool quill(QPainter& p, const StrokeData& s, const QColor& c);
bool flat(QPainter& p, const StrokeData& s, const QColor& c);
bool oil(QPainter& p, const StrokeData& s, const QColor& c);
bool watercolor(QPainter& p, const StrokeData& s, const QColor& c);
bool charcoal(QPainter& p, const StrokeData& s, const QColor& c);
bool sketch(QPainter& p, const StrokeData& s, const QColor& c);
bool airbrush(QPainter& p, const StrokeData& s, const QColor& c);
bool dots(QPainter& p, const StrokeData& s, const QColor& c);
bool doubleLine(QPainter& p, const StrokeData& s, const QColor& c);
bool neon(QPainter& p, const StrokeData& s, const QColor& c);
bool glitter(QPainter& p, const StrokeData& s, const QColor& c);
bool rainbow(QPainter& p, const StrokeData& s, const QColor& c);
bool gradient(QPainter& p, const StrokeData& s, const QColor& c);

} // namespace brivo::board::art
