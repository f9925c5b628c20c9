// The style sheet of the board window and its popovers, light or dark.
#pragma once

#include "board/render/Theme.h"

#include <QString>

namespace brivo::board {

QString boardStyleSheet(Theme theme);

} // namespace brivo::board
