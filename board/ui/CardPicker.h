// A popover of cards, one per kind (papers, pens): built on first opening, the current card lit,
// a click closes it and reports the card's key.
#pragma once

#include "board/ui/Popover.h"

#include <functional>

class QIcon;
class QToolButton;

namespace brivo::board {

class CardPicker : public Popover {
    Q_OBJECT
public:
    CardPicker(const QString& objectName, const QString& title, QString cardPrefix, QWidget* owner);

    std::function<void(const QString&)> onChosen;
    void light(const QString& key);

protected:
    void prepare() final;
    virtual void build() = 0;
    // A checkable card named cardPrefix + key, wired to onChosen.
    QToolButton* makeCard(const QString& key, const QIcon& icon, QSize iconSize, const QString& text, int width);

private:
    QString m_prefix;
    bool m_built = false;
    QString m_lit;
};

} // namespace brivo::board
