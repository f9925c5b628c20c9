// The paper picker (`popoverPaper`): one card per paper with a small sheet; the current one lit.
#pragma once

#include "board/ui/Popover.h"

#include <functional>

namespace brivo::board {

class PaperPicker : public Popover {
    Q_OBJECT
public:
    explicit PaperPicker(QWidget* owner);

    std::function<void(const QString&)> onChosen;
    void lightPaper(const QString& key);

protected:
    void prepare() override;

private:
    void build();
    bool m_built = false;
    QString m_lit;
};

} // namespace brivo::board
