// Text objects: font by id, size, weight and slant, line pitch 1.42 × size, rotation `trot`.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace brivo::board {

constexpr double kTextLinePitch = 1.42;

// The family stack of a font id; an unknown id is "times".
QStringList textFontFamilies(QStringView fontId);
QFont textFont(const BoardObject& obj);
// The unrotated box of the text's lines, and its bounds after `trot`.
QRectF textBounds(const BoardObject& obj);

void drawTextObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);

} // namespace brivo::board
