/*
 * Lays out a fixed 75 px column of three button groups, each in its own vertical layout, with a 1
 * px rule between neighbouring groups. addButton inserts into its group's layout, then arrange
 * decides which rules show. A rule shows only when some earlier group and the group right after it
 * both have buttons, so empty groups leave no dangling or doubled rule.
 */
#include "board/ui/SideBar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {

SideBar::SideBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sideBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(75);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(6, 10, 6, 10);
    m_column->setSpacing(6);
    // The column order is group 0, rule 0, group 1, rule 1, group 2; rule g-1 sits above group g.
    for (int g = 0; g < 3; ++g) {
        if (g > 0) {
            auto* rule = new QWidget(this);
            rule->setObjectName(QStringLiteral("sideRule"));
            rule->setAttribute(Qt::WA_StyledBackground);
            rule->setFixedHeight(1);
            m_column->addWidget(rule);
            m_rules[size_t(g - 1)] = rule;
        }
        m_groups[size_t(g)] = new QVBoxLayout;
        m_groups[size_t(g)]->setSpacing(4);
        m_column->addLayout(m_groups[size_t(g)]);
    }
    arrange();
}

QToolButton* SideBar::addButton(Group group, const QString& id, const QString& label, const QString& tip,
                                std::function<void()> onClick)
{
    auto* b = new QToolButton(this);
    b->setObjectName(id);
    b->setText(label);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With no handler given, the caller connects the button itself.
    if (onClick) // a caller may connect the button itself (it needs the button to place a popover)
        connect(b, &QToolButton::clicked, this, std::move(onClick));
    QVBoxLayout* layout = m_groups[size_t(group)];
    int at = layout->count();
    // btnSplitPdf goes just before btnStickers when that button is already in the group, and at
    // the end otherwise.
    if (id == u"btnSplitPdf")
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i)->widget() && layout->itemAt(i)->widget()->objectName() == u"btnStickers")
                at = i;
    layout->insertWidget(at, b);
    arrange();
    return b;
}

void SideBar::arrange()
{
    // before tracks whether any earlier group has buttons. With group 0 empty and groups 1 and 2
    // filled, rule 0 stays hidden and rule 1 shows.
    bool before = m_groups[0]->count() > 0;
    for (int g = 1; g < 3; ++g) {
        const bool here = m_groups[size_t(g)]->count() > 0;
        m_rules[size_t(g - 1)]->setVisible(before && here);
        before = before || here;
    }
}

bool SideBar::hasButtons() const
{
    for (const QVBoxLayout* g : m_groups)
        if (g->count() > 0)
            return true;
    return false;
}

} // namespace brivo::board
