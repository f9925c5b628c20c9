/*
 * Builds a hidden frame of fourteen letter chips in a seven-column grid. Each click emits
 * nameChosen with the chip's letter, and the connecting code stores it and hides the frame.
 */
#include "board/dynamic/ui/PointNamePopover.h"

#include <QGridLayout>
#include <QToolButton>

namespace brivo::board {

QStringList PointNamePopover::chipNames()
{
    return {QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("K"),
            QStringLiteral("I"), QStringLiteral("G"), QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("B"),
            QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("O")};
}

PointNamePopover::PointNamePopover(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("popoverPointLabel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    int n = 0;
    for (const QString& name : chipNames()) {
        auto* chip = new QToolButton(this);
        chip->setObjectName(QStringLiteral("pointChip_") + name);
        chip->setText(name);
        chip->setMinimumSize(34, 30);
        connect(chip, &QToolButton::clicked, this, [this, name] { emit nameChosen(name); });
        // With seven columns, chip n sits at row n/7, column n%7. "A" is the ninth name (n = 8),
        // so it lands at row 1, column 1.
        grid->addWidget(chip, n / 7, n % 7);
        ++n;
    }
    // The frame starts hidden, and the caller decides when to show it.
    hide();
}

} // namespace brivo::board
