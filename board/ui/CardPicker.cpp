/*
 * A popover base that builds its cards on first opening and checks the card for the current key;
 * makeCard creates each checkable card, whose click hides the popover and passes the card's key to
 * onChosen.
 */
#include "board/ui/CardPicker.h"

#include <QIcon>
#include <QToolButton>

namespace brivo::board {

CardPicker::CardPicker(const QString& objectName, const QString& title, QString cardPrefix, QWidget* owner)
    : Popover(objectName, title, owner), m_prefix(std::move(cardPrefix))
{
}

void CardPicker::prepare()
{
    // Cards are built and the popover sized only once; later openings reuse them.
    if (!m_built) {
        m_built = true;
        build();
        adjustSize();
    }
    // The remembered key is lit on every opening, including a key set before the first build.
    light(m_lit);
}

void CardPicker::light(const QString& key)
{
    m_lit = key;
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setChecked(b->objectName() == m_prefix + key);
}

QToolButton* CardPicker::makeCard(const QString& key, const QIcon& icon, QSize iconSize, const QString& text, int width)
{
    auto* card = new QToolButton(this);
    card->setObjectName(m_prefix + key);
    card->setCheckable(true);
    card->setFocusPolicy(Qt::NoFocus);
    card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    card->setIcon(icon);
    card->setIconSize(iconSize);
    card->setText(text);
    card->setFixedWidth(width);
    connect(card, &QToolButton::clicked, this, [this, key] {
        // The popover hides before onChosen runs.
        hide();
        if (onChosen)
            onChosen(key);
    });
    return card;
}

} // namespace brivo::board
