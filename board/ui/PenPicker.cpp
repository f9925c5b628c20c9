/*
 * Fills the pen picker with one card per pen from the pen table, using penThumbnail for each icon,
 * five cards to a row. The first ten pens go in one grid and the rest in a second; only when there
 * are more than ten pens does each grid get a heading above it.
 */
#include "board/ui/PenPicker.h"

#include "board/pens/PenTable.h"
#include "board/ui/PenSample.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {

PenPicker::PenPicker(QWidget* owner)
    : CardPicker(QStringLiteral("popoverPen"), QStringLiteral("Kiểu bút · nét chữ"), QStringLiteral("penCard_"), owner)
{
}

void PenPicker::build()
{
    const auto& pens = allPens();
    QGridLayout* grid = nullptr;
    for (size_t i = 0; i < pens.size(); ++i) {
        // A grid starts at index 0 and, only when there are more than ten pens, at index 10; with
        // ten or fewer every card goes into the single grid.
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
        QToolButton* card = makeCard(id, QIcon(QPixmap::fromImage(penThumbnail(id))), QSize(130, 35), pen.name, 150);
        // The index restarts at 0 in the second grid: pen 13 gives k = 3, row 0, column 3.
        const int k = int(i < 10 ? i : i - 10);
        grid->addWidget(card, k / 5, k % 5);
    }
}

} // namespace brivo::board
