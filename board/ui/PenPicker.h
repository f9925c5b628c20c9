// The pen picker (`popoverPen`): one card per pen with its sample stroke, grouped into the
// writing pens and the art brushes. Thumbnails are drawn on first opening.
#pragma once

#include "board/ui/Popover.h"

#include <functional>

class QGridLayout;

namespace brivo::board {

class PenPicker : public Popover {
    Q_OBJECT
public:
    explicit PenPicker(QWidget* owner);

    std::function<void(const QString&)> onChosen;
    void lightPen(const QString& id);

protected:
    void prepare() override;

private:
    void build();
    bool m_built = false;
    QString m_lit;
};

} // namespace brivo::board
