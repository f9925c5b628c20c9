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
    const QSize logical(96, 64);
    QImage img(logical * 2, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRectF(QPointF(0, 0), logical));
    const double k = logical.width() / 300.0;     // a third of the page width
    p.scale(k, k);
    drawPaperBackground(p, QRectF(0, 0, 900, 1260), paper, false);
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

PaperPicker::PaperPicker(QWidget* owner) : Popover(QStringLiteral("popoverPaper"), QStringLiteral("Loại trang giấy"), owner)
{
}

void PaperPicker::prepare()
{
    if (!m_built)
        build();
    lightPaper(m_lit);
}

void PaperPicker::build()
{
    m_built = true;
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    body()->addLayout(grid);
    int k = 0;
    for (const PaperSpec& paper : allPapers()) {
        if (!paper.inPicker)
            continue;
        const QString key = QString::fromLatin1(paper.key);
        auto* card = new QToolButton(this);
        card->setObjectName(QStringLiteral("paperCard_") + key);
        card->setCheckable(true);
        card->setFocusPolicy(Qt::NoFocus);
        card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        card->setIcon(QIcon(sheetPreview(paper)));
        card->setIconSize(QSize(96, 64));
        card->setText(paper.name);
        card->setFixedWidth(132);
        connect(card, &QToolButton::clicked, this, [this, key] {
            hide();
            if (onChosen)
                onChosen(key);
        });
        grid->addWidget(card, k / 5, k % 5);
        ++k;
    }
    adjustSize();
}

void PaperPicker::lightPaper(const QString& key)
{
    m_lit = key;
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setChecked(b->objectName() == QStringLiteral("paperCard_") + key);
}

} // namespace brivo::board
