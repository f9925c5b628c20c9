// The paper picker (`popoverPaper`): one card per paper with a small sheet; the current one lit.
#pragma once

#include "board/ui/CardPicker.h"

namespace brivo::board {

class PaperPicker : public CardPicker {
    Q_OBJECT
public:
    explicit PaperPicker(QWidget* owner);

protected:
    void build() override;
};

} // namespace brivo::board
