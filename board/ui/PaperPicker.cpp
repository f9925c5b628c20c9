/*
 * Fills the paper picker with one card per paper from the paper table whose inPicker flag is set,
 * five cards to a row. Each card's icon is a preview of the top of a page, drawn by the same
 * background painter the board uses.
 */
#include "board/ui/PaperPicker.h"

#include "board/render/PaperPainter.h"
#include "board/render/PaperTable.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

namespace brivo::board {
namespace {

// The top of a page, as the card's picture.
QPixmap sheetPreview(const PaperSpec& paper)
{
    // The preview is drawn at twice its logical size with device pixel ratio 2, so it stays sharp
    // on dense screens.
    const QSize logical(96, 64);
    QImage img(logical * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRectF(QPointF(0, 0), logical));
    // k = 96 / 300 = 0.32, so a 300-unit-wide strip of the 900 × 1260 page fills the card, and 64
    // / 0.32 = 200 units of its height show; the clip keeps the rest out.
    const double k = logical.width() / 300.0; // a third of the page width
    p.scale(k, k);
    drawPaperBackground(p, QRectF(0, 0, 900, 1260), paper, false);
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

PaperPicker::PaperPicker(QWidget* owner)
    : CardPicker(QStringLiteral("popoverPaper"), QStringLiteral("Loại trang giấy"), QStringLiteral("paperCard_"), owner)
{
}

void PaperPicker::build()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    body()->addLayout(grid);
    // k counts only the cards shown, so papers left out of the picker leave no gaps: the eighth
    // shown card (k = 7) sits at row 1, column 2.
    int k = 0;
    for (const PaperSpec& paper : allPapers()) {
        if (!paper.inPicker)
            continue;
        QToolButton* card = makeCard(QString::fromLatin1(paper.key), QIcon(sheetPreview(paper)), QSize(96, 64), paper.name, 132);
        grid->addWidget(card, k / 5, k % 5);
        ++k;
    }
}

} // namespace brivo::board
