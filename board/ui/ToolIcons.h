// The pictures of the tool buttons that are not pens, drawn in the interface's ink colour.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace brivo::board {

// "eraser", "select", "lasso", "laser", "pan", "more", "focus", "options", "undo", "redo", "moon", "sun".
QIcon toolIcon(const QString& name, const QColor& ink);

} // namespace brivo::board
