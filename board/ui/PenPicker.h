// The pen picker (`popoverPen`): one card per pen with its sample stroke, grouped into the
// writing pens and the art brushes. Thumbnails are drawn on first opening.
#pragma once

#include "board/ui/CardPicker.h"

namespace brivo::board {

class PenPicker : public CardPicker {
    Q_OBJECT
public:
    explicit PenPicker(QWidget* owner);

protected:
    void build() override;
};

} // namespace brivo::board
