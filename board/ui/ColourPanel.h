// The free colour picker's panel (`colorPanel`): a grid of hues by lightness plus greys;
// every choice applies at once.
#pragma once

#include "board/ui/Popover.h"

#include <functional>

namespace brivo::board {

class ColourPanel : public Popover {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* owner);

    std::function<void(const QString&)> onChosen;
    // The colours offered, row by row (for tests).
    static QStringList colours();
};

} // namespace brivo::board
