// The ink rule shared by every object kind: the main ink follows the paper.
#pragma once

#include <QColor>
#include <QString>

namespace brivo::board {

// The colour string an object's stored colour is drawn in on light or dark paper.
// An absent (empty) colour is the main ink.
QString resolveInkColor(const QString& stored, bool darkPaper);

// resolveInkColor read as a colour; unreadable strings draw as the main ink.
QColor resolveInk(const QString& stored, bool darkPaper);

} // namespace brivo::board
