// The ruling of each paper, drawn in a page rectangle (usually 900 × 1260 world units).
#pragma once

#include <QRectF>

class QPainter;

namespace brivo::board::rulings {

// Each function has the RulingFn signature, so the paper table can store it by pointer. r is the
// page rectangle, and every offset inside is taken from its edges.
void ruledMargin(QPainter& p, const QRectF& r);
void ruledPlain(QPainter& p, const QRectF& r);
void ruledNarrow(QPainter& p, const QRectF& r);
void ruledWide(QPainter& p, const QRectF& r);
void vintage(QPainter& p, const QRectF& r);
void pastelPink(QPainter& p, const QRectF& r);
void kraft(QPainter& p, const QRectF& r);
void mathGrid(QPainter& p, const QRectF& r);
void gridSq(QPainter& p, const QRectF& r);
// Puts its axes at fixed offsets from the top (x-axis at 318, a rule at 648) rather than scaling
// them with r.
void oxy(QPainter& p, const QRectF& r);
void gridSmall(QPainter& p, const QRectF& r);
void pastelMint(QPainter& p, const QRectF& r);
void gridNight(QPainter& p, const QRectF& r);
// The grid is cut to whole 8-unit cells, so it may stop short of the right and bottom insets.
void graphMm(QPainter& p, const QRectF& r);
void dots(QPainter& p, const QRectF& r);
void isometric(QPainter& p, const QRectF& r);
void english4(QPainter& p, const QRectF& r);
void hex(QPainter& p, const QRectF& r);
void music(QPainter& p, const QRectF& r);
void todo(QPainter& p, const QRectF& r);
void planner(QPainter& p, const QRectF& r);
void twoCol(QPainter& p, const QRectF& r);
void cornell(QPainter& p, const QRectF& r);
// Shared by all three board papers: chalk_dark, chalk_green and chalk_blue.
void chalk(QPainter& p, const QRectF& r);
// Draws nothing.
void blank(QPainter& p, const QRectF& r);

} // namespace brivo::board::rulings
