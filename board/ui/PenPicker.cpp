#include "board/ui/PenPicker.h"

#include "board/pens/PenTable.h"
#include "board/ui/PenSample.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {

PenPicker::PenPicker(QWidget* owner) : Popover(QStringLiteral("popoverPen"), QStringLiteral("Kiểu bút · nét chữ"), owner)
{
}

void PenPicker::prepare()
{
    if (!m_built)
        build();
    lightPen(m_lit);
}

void PenPicker::build()
{
    m_built = true;
    const auto& pens = allPens();
    QGridLayout* grid = nullptr;
    for (size_t i = 0; i < pens.size(); ++i) {
        if (i == 0 || (i == 10 && pens.size() > 10)) {
            if (pens.size() > 10) {
                auto* heading = new QLabel(i == 0 ? QStringLiteral("Bút viết") : QStringLiteral("Cọ và bút nghệ thuật"), this);
                heading->setObjectName(QStringLiteral("popoverHint"));
                body()->addWidget(heading);
            }
            grid = new QGridLayout;
            grid->setSpacing(4);
            body()->addLayout(grid);
        }
        const PenSpec& pen = pens[i];
        const QString id = QString::fromLatin1(pen.id);
        auto* card = new QToolButton(this);
        card->setObjectName(QStringLiteral("penCard_") + id);
        card->setCheckable(true);
        card->setFocusPolicy(Qt::NoFocus);
        card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        card->setIcon(QIcon(QPixmap::fromImage(penThumbnail(id))));
        card->setIconSize(QSize(130, 35));
        card->setText(pen.name);
        card->setFixedWidth(150);
        connect(card, &QToolButton::clicked, this, [this, id] {
            hide();
            if (onChosen)
                onChosen(id);
        });
        const int k = int(i < 10 ? i : i - 10);
        grid->addWidget(card, k / 5, k % 5);
    }
    adjustSize();
}

void PenPicker::lightPen(const QString& id)
{
    m_lit = id;
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setChecked(b->objectName() == QStringLiteral("penCard_") + id);
}

} // namespace brivo::board
